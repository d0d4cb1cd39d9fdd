/*
 * Keeps one JSON object in memory and answers typed reads from it. Init fetches the packed text
 * and passes it to Load, which replaces the whole object; the typed getters look members up
 * through Find, and the named getters build on those. An absent member gives the default quietly,
 * while one of the wrong type also logs an error. Reads made before a successful load see an empty
 * object and so get their defaults.
 */
#include "shell/Config.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/services/http_client.h"
#include "shell/JsonImporterExt.h"

namespace {

// Built on first use, so static initialisers elsewhere can read it in any order. It always holds a
// JSON object, which the lookup by key relies on.
nlohmann::json& configDict() {
  static nlohmann::json dict = nlohmann::json::object();
  return dict;
}

// A member that is JSON null counts as absent. The pointer leads into the stored document and is
// good only until the next Load or Clear.
const nlohmann::json* Find(std::string_view key) {
  auto& d = configDict();
  auto it = d.find(key);
  return it == d.end() || it->is_null() ? nullptr : &*it;
}

// The document the values came from, for messages.
std::string& configSource() {
  static std::string source = "Config.json";
  return source;
}

// Values are never part of the message: some members are secrets.
void TypeError(std::string_view key, const char* wanted) {
  // For a text under "release" this reads "Config.json release is not a boolean, using the
  // default".
  engine::Log::Error("Config type error:",
                     configSource() + " " + std::string(key) + " is not " + wanted + ", using the default");
}

}  // namespace

bool Config::Init() {
  std::string text;
  if (!engine::Templates::ReadText("Config.json", text)) {
    engine::Log::Error("Config missing:", "Config.json");
    Clear();
    return false;
  }
  return Load(text, "Config.json");
}

bool Config::Load(std::string_view text, std::string_view source) {
  // The last argument turns exceptions off: bad text yields a discarded value, tested next. A
  // valid array or bare number is refused too, as it has no keys.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Error("Config parse error:", std::string(source) + " is not a JSON object");
    // A failed load also drops the earlier document, so old values never stay in use.
    Clear();
    return false;
  }
  // Replaces rather than merges: keys found only in the earlier document are gone.
  configDict() = std::move(doc);
  configSource() = std::string(source);
  return true;
}

void Config::Clear() { configDict() = nlohmann::json::object(); }

bool Config::HasKey(std::string_view key) { return Find(key) != nullptr; }

int Config::GetConfig(std::string_view key, int def) {
  const nlohmann::json* v = Find(key);
  if (!v) return def;
  int64_t n = 0;
  // Tested before the signed read, where 18446744073709551615 would wrap to -1 and pass the range
  // check below.
  if (v->is_number_unsigned() && v->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
    TypeError(key, "a 32-bit integer");
    return def;
  }
  if (v->is_number_integer())
    n = v->get<int64_t>();
  else if (v->is_string() && JsonImporterExt::TryParseLong(v->get_ref<const std::string&>(), n)) {
  } else {
    TypeError(key, "an integer");
    return def;
  }
  // Covers numbers and texts alike: 3000000000 fits 64 bits but not an int, so it gives the
  // default.
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
    TypeError(key, "a 32-bit integer");
    return def;
  }
  return static_cast<int>(n);
}

std::string Config::GetConfig(std::string_view key, const std::string& def) {
  const nlohmann::json* v = Find(key);
  if (!v) return def;
  if (v->is_string()) return v->get<std::string>();
  // Unsigned comes first because is_number_integer is also true for unsigned values, and the
  // largest would print as negative.
  if (v->is_number_unsigned()) return std::to_string(v->get<uint64_t>());
  if (v->is_number_integer()) return JsonImporterExt::ImporterIntToString(v->get<int64_t>());
  TypeError(key, "a text");
  return def;
}

// Needed because C++ prefers converting a pointer to bool over building a std::string. A null
// default counts as "".
std::string Config::GetConfig(std::string_view key, const char* def) {
  return GetConfig(key, std::string(def ? def : ""));
}

bool Config::GetConfig(std::string_view key, bool def) {
  const nlohmann::json* v = Find(key);
  if (!v) return def;
  // Only JSON true and false are taken; 1 or "true" is a type error.
  if (v->is_boolean()) return v->get<bool>();
  TypeError(key, "a boolean");
  return def;
}

std::string Config::GetChannelId() { return GetConfig(ChannelId, "NONE"); }

std::string Config::GetConfigUrl() { return GetConfig(configUrl, "NONE"); }

std::string Config::GetSwitchUrl() { return GetConfig(switchUrl, "NONE"); }

std::string Config::GetTdGAAppId() {
  std::string id = GetConfig(tdGAAppId, "");
  if (id.empty()) engine::Log::Error("Config missing:", tdGAAppId);
  return id;
}

// The log lines name the key, never the address. An empty result means the request must not be
// sent.
std::string Config::GetPrivateAddress(std::string_view key) {
  std::string address = GetConfig(key, "");
  if (address.empty()) {
    engine::Log::Error("Config missing:", key);
    return address;
  }
  if (!engine::HttpClient::IsPrivateChannel(address)) {
    engine::Log::Error("Config refused:", std::string(key) + " needs https or a loopback address");
    return {};
  }
  return address;
}

std::string Config::GetSignSalt() {
  std::string salt = GetConfig(signSalt, "");
  if (salt.empty()) engine::Log::Error("Config missing:", signSalt);
  return salt;
}
