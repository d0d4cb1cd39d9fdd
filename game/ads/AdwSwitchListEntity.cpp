/*
 * Holds the switch list for the process and answers for the configured channel and the running
 * version. ApplyReply hands a fetched body to Init; the queries then find the channel's entry and
 * ask it about the version, with fixed defaults when there is no entry. A failed reply empties the
 * list, so older switches do not outlive it.
 */
#include "ads/AdwSwitchListEntity.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/device.h"
#include "shell/Config.h"
#include "shell/JsonReader.h"

namespace {
std::string RunningVersion() { return engine::Engine::Get().Get<engine::Device>().versionName(); }
}  // namespace

AdwSwitchListEntity& AdwSwitchListEntity::GetInstance() {
  static AdwSwitchListEntity instance;
  return instance;
}

void AdwSwitchListEntity::Init() { listSwitchEntity.clear(); }

bool AdwSwitchListEntity::Init(std::string_view jsonValue, std::string* error) {
  // Parsed aside and moved in only on success, so a document that fails halfway leaves no partial
  // entries.
  std::vector<AdwSwitchEntity> parsed;
  JsonReader reader("switch list");
  if (!reader.Read(jsonValue, parsed)) {
    listSwitchEntity.clear();
    if (error) *error = reader.error();
    return false;
  }
  listSwitchEntity = std::move(parsed);
  return true;
}

bool AdwSwitchListEntity::ApplyReply(const std::string& ret, const std::string& response) {
  if (!ret.empty()) {
    Init();
    engine::Log::Error("获取文件错误", ret);
    return false;
  }
  std::string why;
  if (!Init(response, &why)) {
    engine::Log::Error("解析错误", why);
    return false;
  }
  return true;
}

// The pointer leads into the vector, so either Init makes it stale; use it at once and do not keep
// it.
const AdwSwitchEntity* AdwSwitchListEntity::GetSwitchEntity(std::string_view channelId) const {
  for (const auto& e : listSwitchEntity)
    if (e.channelId == channelId) return &e;
  return nullptr;
}

bool AdwSwitchListEntity::IsShowAD() const {
  const AdwSwitchEntity* e = GetSwitchEntity(Config::GetChannelId());
  return e ? e->IsShowAD(RunningVersion()) : true;
}

bool AdwSwitchListEntity::IsShowMoreGame() const {
  const AdwSwitchEntity* e = GetSwitchEntity(Config::GetChannelId());
  return e ? e->IsShowMoreGame(RunningVersion()) : true;
}

bool AdwSwitchListEntity::IsAuditVersion() const {
  const AdwSwitchEntity* e = GetSwitchEntity(Config::GetChannelId());
  return e ? e->IsAuditVersion(RunningVersion()) : false;
}
