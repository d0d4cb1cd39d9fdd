/*
 * Ties the host activity to a component that outlives scene changes. Awake publishes the instance,
 * creates the listener and registers with the current host bridge; the Show methods pass the
 * bridge's success flag through ReportActivityCall, which logs a failure and returns the flag
 * unchanged.
 */
#include "platform/android/AndroidGameBridge.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "platform/HostBridge.h"

engine::Ref<AndroidGameBridge> AndroidGameBridge::Instance;

namespace {

bool ReportActivityCall(bool ok, const char* method) {
  if (!ok) engine::Log::Error("AndroidGameBridge call failed:", method);
  return ok;
}

}  // namespace

void AndroidGameBridge::Awake() {
  node()->dontDestroyOnLoad = true;
  Instance = this;
  _androidSdkListener = std::make_unique<AndroidSDKListener>();
  gamePlayerActivity = HostBridge::Current().RegisterCallback();
  if (!gamePlayerActivity) engine::Log::Error("host activity missing:", hostclass::kGamePlayerActivity);
}

void AndroidGameBridge::OnDestroy() {
  // Clears the pointer only if it still names this object, so destroying an older bridge does not
  // drop a newer one that has replaced it.
  if (Instance.get() == this) Instance = nullptr;
}

bool AndroidGameBridge::ShowReward() {
  return ReportActivityCall(HostBridge::Current().ShowActivityRewardVideo(), "showRewardVideo");
}

bool AndroidGameBridge::ShowFull() {
  return ReportActivityCall(HostBridge::Current().ShowActivityFullscreenVideo(), "showFullscreenVideo");
}

bool AndroidGameBridge::ShowGameMore() {
  return ReportActivityCall(HostBridge::Current().ShowActivityGameMore(), "showGameMore");
}

REGISTER_COMPONENT(AndroidGameBridge) {}
