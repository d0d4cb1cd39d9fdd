// One channel's entry of the remote switch list: the application versions that run without ads,
// without the more-games entry, or as an audit build.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonReader;

class AdwSwitchEntity {
 public:
  std::string channelId;                                   ///< channel the entry applies to (exact match)
  std::optional<std::vector<std::string>> vers_ad_off;     ///< versions with ads off; may be absent
  std::optional<std::vector<std::string>> vers_games_off;  ///< versions with the more-games entry off
  std::optional<std::vector<std::string>> vers_audit;      ///< versions that run as an audit build

  /// False only when `vers_ad_off` lists `version` (exact text).
  bool IsShowAD(std::string_view version) const;
  /// False only when `vers_games_off` lists `version`.
  bool IsShowMoreGame(std::string_view version) const;
  /// True only when `vers_audit` lists `version`.
  bool IsAuditVersion(std::string_view version) const;

  /// Fills the entry from one object of the switch list document.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};
