/*
 * Finds a landing page in two steps: a key is chosen, by the host or else by a local weighted
 * draw, and the page with that key is then looked up in the configured list. Both steps get their
 * JSON from GetList, which prefers the plugged-in reader over the built-in setting.
 */
#include "ads/WeightConfig.h"

#include <cstdint>
#include <vector>

#include "ads/ConfigEntity.h"
#include "engine/core/log.h"
#include "platform/HostBridge.h"
#include "shell/Config.h"
#include "shell/JsonImporterExt.h"
#include "shell/JsonReader.h"

namespace {

// A function-local static is built on first use, so a reader can be plugged in even during static
// initialisation.
WeightConfig::CustomProperty& customProperty() {
  static WeightConfig::CustomProperty fn;
  return fn;
}

bool ReadList(const std::string& text, std::vector<H5ConfigEntity>& out) {
  JsonReader reader("IAD_DEFAULT");
  if (reader.Read(text, out)) return true;
  engine::Log::Error("解析错误", reader.error());
  return false;
}

}  // namespace

std::string WeightConfig::GetList(const std::string& key) {
  const std::string def = Config::GetConfig(Config::iadDefault, "[]");
  if (auto& fn = customProperty()) return fn(key, def);
  return def;
}

int WeightConfig::getTypeByWeight(const std::string& key) {
  // Any number from the host is final, 0 included; only an empty optional leads to the local draw.
  if (std::optional<int> chosen = HostBridge::Current().GetTypeByWeight(key)) return *chosen;
  std::vector<H5ConfigEntity> pages;
  if (!ReadList(GetList(key), pages)) return 1;
  std::vector<WeightEntity> pairs;
  for (const auto& p : pages) pairs.emplace_back(p.key, p.weight);
  return ConfigEntity::getWeightedRandom(pairs);
}

std::optional<H5ConfigEntity> WeightConfig::getH5ConfigEntityByWeight() {
  const int type = getTypeByWeight("IAD_DEFAULT");
  std::vector<H5ConfigEntity> pages;
  if (!ReadList(GetList("IAD_DEFAULT"), pages)) return std::nullopt;
  // With duplicate keys the first page in list order wins.
  for (const auto& p : pages)
    if (p.key == type) return p;
  return std::nullopt;
}

void WeightConfig::SetCustomPropertyReader(CustomProperty fn) { customProperty() = std::move(fn); }
