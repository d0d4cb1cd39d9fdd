#include "energy/SettingTimer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "shell/DateUtil.h"
#include "shell/Events.h"
#include "shell/SettingsData.h"
#include "shell/UserData.h"

engine::Ref<SettingTimer> SettingTimer::Instance;

namespace {

double Now() { return engine::Engine::Get().time().time; }

bool BelowCeiling() { return UserData::GetEnergy() < SettingsData::GetMaxEnergyCount(); }

}  // namespace

SettingTimer* SettingTimer::getInstance() {
  if (SettingTimer* live = Instance.get()) return live;
  engine::Node* n = engine::Node::Create("SettingTimer");
  return n->AddComponent<SettingTimer>();
}

void SettingTimer::Awake() {
  if (SettingTimer* live = Instance.get(); live && live != this) {
    engine::Destroy(node());
    return;
  }
  Instance = this;
  node()->dontDestroyOnLoad = true;
}

void SettingTimer::Start() {
  if (Instance.get() != this) return;
  lastTime = Now();
  engine::EventBus::Subscribe(Events::ENERGY_CHANGED_ADD, this, "CheckTimer",
                              [this](const engine::EventData& e) { CheckTimer(e); });
  if (BelowCeiling()) StartTimer();
  PayBackgroundTime();
}

void SettingTimer::OnDestroy() {
  engine::EventBus::UnsubscribeAll(this);
  if (Instance.get() == this) Instance.reset();
}

void SettingTimer::StartTimer() {
  const int period = SettingsData::GetRestoreTimePerEnergy();
  int stored = UserData::GetLastEnergyTime(period);
  if (stored < 0 || stored > period) {
    // A damaged value would stall or race the bar: count a fresh period instead.
    engine::Log::Error("LAST_ENERGY_TIME out of range:", std::to_string(stored));
    stored = period;
  }
  remainTime = stored;
  lastTime = Now();
  bCounting = true;
}

void SettingTimer::CheckTimer(const engine::EventData&) {
  if (BelowCeiling()) StartTimer();
}

void SettingTimer::Update() {
  if (Instance.id() != id()) return;
  // While nothing was stored since the last frame looked, the bar is where that frame left it: full,
  // or counting with the seconds left stored, which only need writing again when they move.
  if (UserData::ChangeCount() == seenChanges_) {
    if (!bCounting) return;
    const double elapsed = Now() - lastTime;
    if (elapsed <= remainTime && remainTime - static_cast<int>(std::floor(elapsed)) == storedSeconds_) return;
  }
  if (!BelowCeiling()) {
    bCounting = false;
    storedSeconds_ = -1;
    seenChanges_ = UserData::ChangeCount();
    return;
  }
  // Spending from a full bar starts a new period; the one before ended when the bar filled.
  if (!bCounting) StartTimer();
  const double elapsed = Now() - lastTime;
  if (elapsed > remainTime) {
    // The next period starts from the restarted timer (CheckTimer) with a full period.
    UserData::DeleteLastEnergyTime();
    UserData::AddEnergy(1);
    return;
  }
  storedSeconds_ = remainTime - static_cast<int>(std::floor(elapsed));
  UserData::SetLastEnergyTime(storedSeconds_);
  seenChanges_ = UserData::ChangeCount();
}

void SettingTimer::OnApplicationPause(bool paused) {
  if (Instance.get() != this) return;
  if (paused) {
    std::string now = DateUtil::GetNowFormat();
    engine::Log::Debug("暂停时间:", now);
    UserData::SetLastPauseTime(now);
    return;
  }
  PayBackgroundTime();
}

void SettingTimer::PayBackgroundTime() {
  std::string stored = UserData::GetLastPauseTime();
  engine::Log::Debug("恢复以后 最后暂停时间:", stored);
  const int64_t seconds = DateUtil::SecondsDiff(stored, DateUtil::GetNowFormat());
  if (seconds <= 0) return;  // no time passed, or the clock was set back
  const int period = SettingsData::GetRestoreTimePerEnergy();
  const int points = static_cast<int>(std::min<int64_t>(seconds / period, INT_MAX));
  engine::Log::Debug("时间过去:", std::to_string(seconds));
  engine::Log::Debug("增加体力个数:", std::to_string(points));
  UserData::AddEnergy(points);
  // The leftover background seconds; while counting, the next frame writes the running period over it.
  UserData::SetLastEnergyTime(static_cast<int>(seconds % period));
}

void SettingTimer::OnApplicationQuit() {
  if (Instance.get() != this) return;
  std::string now = DateUtil::GetNowFormat();
  engine::Log::Debug("退出时间:", now);
  UserData::SetLastPauseTime(now);
}

REGISTER_COMPONENT(SettingTimer) {
  r.Field("lastTime", &SettingTimer::lastTime)
      .Field("remainTime", &SettingTimer::remainTime)
      .Method("StartTimer", &SettingTimer::StartTimer);
}
