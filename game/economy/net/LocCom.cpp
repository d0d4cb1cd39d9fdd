/*
 * Asks a web service for the player's location and stores province, city and district in UserData.
 * Start and the AGREE_PRIVACY event both lead to RequestLocation, which checks consent itself and
 * goes ahead at most once per component. OnReply then tests the reply in layers: transport error
 * and HTTP status, empty body, JSON, and finally the service's own status.
 */
#include "economy/net/LocCom.h"

#include "engine/core/engine.h"
#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/services/http_client.h"
#include "engine/services/random.h"
#include "shell/Config.h"
#include "shell/Events.h"
#include "shell/JsonReader.h"
#include "shell/UserData.h"

void AddressDetail::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "province", province);
  r.Member(j, "city", city);
  r.Member(j, "district", district);
  r.Member(j, "street", street);
  r.Member(j, "street_number", street_number);
  r.Member(j, "city_code", city_code);
}

void LocationContent::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "address", address);
  r.Member(j, "address_detail", address_detail);
}

void LocationPlain::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "status", status);
  r.Member(j, "address", address);
  r.Member(j, "content", content);
}

// Reads into a local record and moves it out only on success, so a failed read leaves the caller's
// record untouched.
bool LocationPlain::Parse(const std::string& body, LocationPlain& out) {
  JsonReader reader("location");
  LocationPlain read;
  if (!reader.Read(body, read)) {
    engine::Log::Error("解析错误", reader.error());
    return false;
  }
  out = std::move(read);
  return true;
}

std::vector<std::string> LocCom::ConfiguredKeys() {
  std::vector<std::string> keys;
  // Unset and empty keys are skipped, so with one of the three filled in the list has one entry
  // and that key is always picked.
  for (const char* name : {Config::locKey1, Config::locKey2, Config::locKey3}) {
    std::string key = Config::GetConfig(name, "");
    if (!key.empty()) keys.push_back(std::move(key));
  }
  return keys;
}

void LocCom::Awake() {
  // Covers consent given while the component is alive; Start covers consent given earlier.
  engine::EventBus::Subscribe(Events::AGREE_PRIVACY, this, "RequestLocation",
                              [this](const engine::EventData&) { RequestLocation(); });
}

void LocCom::Start() {
  if (UserData::HasAgreePrivacyForThisVersion()) RequestLocation();
}

// Must name the same event, owner and method as the subscription in Awake, whose handler captures
// this.
void LocCom::OnDestroy() { engine::EventBus::Unsubscribe(Events::AGREE_PRIVACY, this, "RequestLocation"); }

void LocCom::RequestLocation() {
  // A call made before consent returns without setting requested_, so it does not use up the
  // single attempt.
  if (requested_ || !UserData::HasAgreePrivacyForThisVersion()) return;
  // Set ahead of the configuration checks, so a missing address or key, or a failed request, is
  // not tried again by this component.
  requested_ = true;
  // "NONE" is the default that marks an unset address, and it is tested before the channel check.
  const std::string base = Config::GetConfig(Config::locUrl, "NONE");
  if (base == "NONE" || !engine::HttpClient::IsPrivateChannel(base)) {
    // The key travels in the query: only over https (or to this machine).
    engine::Log::Debug("location lookup off:", base == "NONE" ? "no address" : "address not https");
    return;
  }
  std::vector<std::string> keys = ConfiguredKeys();
  if (keys.empty()) {
    engine::Log::Debug("location lookup off:", "no key");
    return;
  }
  // The list is known to be non-empty here, so there is an index to pick. The reference points
  // into the local list and is used only within this call.
  const std::string& key =
      keys[static_cast<size_t>(engine::Engine::Get().Get<engine::Random>().PickIndex(keys.size()))];
  engine::HttpRequest request;
  // Encoding keeps characters such as "&" in a key from splitting the query.
  request.url = base + kPath + "?ak=" + engine::HttpClient::PercentEncode(key);
  // Verified https or loopback, no redirect: the key goes nowhere else.
  request.carriesSecret = true;
  request.owner = id();
  // Logs the address without the query, which keeps the key out of the log.
  engine::Log::Debug("location lookup:", base + kPath);
  engine::Engine::Get().Get<engine::HttpClient>().Send(
      std::move(request), [this](const std::string& error, const engine::HttpResponse& response) {
        OnReply(error, response.status, response.body);
      });
}

void LocCom::OnReply(const std::string& error, int status, const std::string& body) {
  if (!error.empty() || status < 200 || status > 299) {
    engine::Log::Error("location lookup failed:", error.empty() ? "status " + std::to_string(status) : error);
    return;
  }
  if (body.empty()) {
    engine::Log::Error("location lookup failed:", "empty reply");
    return;
  }
  LocationPlain plain;
  if (!LocationPlain::Parse(body, plain)) return;
  // This status comes from the reply's JSON and is separate from the HTTP one: a reply with HTTP
  // 200 can still carry a non-zero value, and then the stored location is left alone.
  if (plain.status != 0) {
    engine::Log::Debug("location not found:", "status " + std::to_string(plain.status));
    return;
  }
  const AddressDetail& place = plain.content.address_detail;
  UserData::SetLocation(place.province, place.city, place.district);
}

REGISTER_COMPONENT(LocCom) { r.Method("RequestLocation", &LocCom::RequestLocation); }
