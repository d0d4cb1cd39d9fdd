// The remote switch list: per distribution channel, the versions running as audit builds (and the
// unused ad and more-games switches). Fetched once at start-up by the start panel; empty until then
// and after any failure, which means "not an audit build, ads and more-games allowed".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ads/AdwSwitchEntity.h"

class AdwSwitchListEntity {
 public:
  std::vector<AdwSwitchEntity> listSwitchEntity;  ///< entries in document order

  /// The process-wide list, created empty on first use.
  static AdwSwitchListEntity& GetInstance();

  /// Resets to the empty list.
  void Init();
  /// Replaces the list by the switch list document `jsonValue` (a JSON array of entries). A document
  /// that does not read leaves the empty list and returns false with the reason in `error`.
  bool Init(std::string_view jsonValue, std::string* error = nullptr);
  /// Applies the start-up fetch's reply (error text, body): the parsed list on success, else the
  /// empty list with the error log "获取文件错误"; a body that does not read gives the empty list and
  /// the error log "解析错误". Returns true when the document was taken.
  bool ApplyReply(const std::string& ret, const std::string& response);

  /// The first entry for `channelId`, or null.
  const AdwSwitchEntity* GetSwitchEntity(std::string_view channelId) const;
  /// Ads allowed for the configured channel and the running version (true without an entry).
  bool IsShowAD() const;
  /// More-games entry allowed (true without an entry).
  bool IsShowMoreGame() const;
  /// The running version is an audit build of the configured channel (false without an entry).
  bool IsAuditVersion() const;
};
