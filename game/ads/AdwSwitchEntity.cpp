/*
 * Answers the per-version switches by looking the version up in three optional lists read from
 * JSON. An absent list counts as an empty one, so ads and more-games stay on and the audit flag
 * stays off.
 */
#include "ads/AdwSwitchEntity.h"

#include <algorithm>

#include "shell/JsonReader.h"

namespace {
// Whole-text comparison: with "1.2" listed, "1.2.0" is not found.
bool Lists(const std::optional<std::vector<std::string>>& list, std::string_view version) {
  return list && std::find(list->begin(), list->end(), version) != list->end();
}
}  // namespace

bool AdwSwitchEntity::IsShowAD(std::string_view version) const { return !Lists(vers_ad_off, version); }

bool AdwSwitchEntity::IsShowMoreGame(std::string_view version) const {
  return !Lists(vers_games_off, version);
}

bool AdwSwitchEntity::IsAuditVersion(std::string_view version) const { return Lists(vers_audit, version); }

void AdwSwitchEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "channelId", channelId);
  r.Member(j, "vers_ad_off", vers_ad_off);
  r.Member(j, "vers_games_off", vers_games_off);
  r.Member(j, "vers_audit", vers_audit);
}
