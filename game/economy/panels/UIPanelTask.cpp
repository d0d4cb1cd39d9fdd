/*
 * Keeps a sign-in series in UserData and pays energy for it after a rewarded video. Refresh copies
 * the stored series into the panel and draws the button and the cells, while PayToday checks, pays
 * and advances the stored series. PayToday is static and reads no panel fields, so a video
 * callback can use it after the panel has gone. Both run ResetCheck first and read the series only
 * afterwards.
 */
#include "economy/panels/UIPanelTask.h"

#include <cstdlib>
#include <string>

#include "ads/ADManager.h"
#include "economy/panels/UIPanelTaskSignItem.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "shell/UIManager.h"
#include "shell/UserData.h"

namespace {

// Refresh and PayToday both take the time from here, so they judge the day by the same clock.
DateTime TaskNow() { return DateUtil::FromUnix(engine::WallClock::Now()); }

// The stored sign-in time; unreadable text counts as never.
DateTime StoredSignData() {
  const std::string text = UserData::GetSignData();
  if (text.empty()) return DateTime{};
  return DateUtil::DateTimeSecondStringToDateTime(text).value_or(DateTime{});
}

// Compares calendar dates, not elapsed time: 23:50 and 00:10 the next morning are different days,
// though only 20 minutes apart.
bool SameDay(const DateTime& a, const DateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

constexpr int64_t kTwoDays = 2 * 86400;

}  // namespace

void UIPanelTask::OnEnable() {
  Refresh();
  ADManager::ShowBanner();
}

void UIPanelTask::OnDisable() { ADManager::HideBanner(); }

void UIPanelTask::OnApplicationPause(bool paused) {
  if (!paused) Refresh();
}

void UIPanelTask::ResetCheck(const DateTime& now) {
  const DateTime last = StoredSignData();
  // The gap is measured in seconds and without sign, so a clock set back counts like one set
  // forward. Signed Monday 20:00, opened Wednesday 19:00: 169200 s is below 172800 and the series
  // goes on; from 20:00 it is reset. With no stored time the gap runs from year 1 and also resets.
  const int64_t apart = std::llabs(now.TotalSeconds() - last.TotalSeconds());
  if (UserData::GetSignNum() > 6 || apart >= kTwoDays) {
    UserData::DeleteSignState();
  }
}

void UIPanelTask::Refresh() {
  const DateTime now = TaskNow();
  // Has to run before the reads below, or they would show a series that has just been deleted.
  ResetCheck(now);
  today = now;
  signNum = UserData::GetSignNum();
  signData = StoredSignData();
  if (engine::Node* button = btnSign.get()) button->SetActive(!SameDay(signData, today));
  // Index 0 is day 1, hence the + 1: with signNum 3 the cells 0 to 2 are done and those from 3 on
  // are locked.
  for (size_t i = 0; i < itemArraySevenDays.size(); ++i)
    if (UIPanelTaskSignItem* item = itemArraySevenDays[i].get())
      item->SetState(signNum >= static_cast<int>(i) + 1 ? UIPanelTaskSignItem::STATE_DONE
                                                        : UIPanelTaskSignItem::STATE_LOCKED);
}

bool UIPanelTask::PayToday(const std::vector<int>& rewards) {
  const DateTime now = TaskNow();
  // Checked again at payout, because time has passed since the last Refresh while the video
  // played.
  ResetCheck(now);
  const int day = UserData::GetSignNum();
  if (SameDay(StoredSignData(), now)) {
    engine::Log::Debug("task reward refused:", "already paid today");
    return false;
  }
  // The number of days signed is also the index of today's reward: with {1, 1, 1, 2, 2, 2, 3} and
  // 3 days signed, rewards[3] pays 2 and the count becomes 4. The test keeps a negative stored
  // number or a short list from reading outside the vector.
  if (day < 0 || day > 6 || day >= static_cast<int>(rewards.size())) {
    engine::Log::Error("task reward refused:", "series day " + std::to_string(day));
    return false;
  }
  UserData::AddEnergy(rewards[static_cast<size_t>(day)]);
  UserData::SetSignNum(day + 1);
  UserData::SetSignData(DateUtil::Format(now));  // the time of this payout
  return true;
}

void UIPanelTask::OnBtnGetRewordClick() {
  engine::Ref<UIPanelTask> self(this);
  // Copied now, since arrayDayReard goes with the panel and the callback may outlive it.
  std::vector<int> rewards = arrayDayReard;
  ADManager::ShowRewardVideo("", 0, "", [self, rewards](int, const std::string&) {
    // The reward is the player's even if the panel has gone meanwhile.
    if (!PayToday(rewards)) return;
    if (UIPanelTask* panel = self.get()) panel->Refresh();
  });
}

void UIPanelTask::ClickGetRewordOnce() {
  engine::Ref<UIPanelTask> self(this);
  ADManager::ShowRewardVideo("", 0, "", [self](int, const std::string&) {
    // Added directly and not through PayToday, so this reward does not use up a day of the series.
    UserData::AddEnergy(1);
    if (UIPanelTask* panel = self.get()) panel->Refresh();
  });
}

void UIPanelTask::ClickClose() { UIManager::CloseUI(node()); }

REGISTER_COMPONENT(UIPanelTask) {
  r.Field("btnSign", &UIPanelTask::btnSign)
      .Field("itemArraySevenDays", &UIPanelTask::itemArraySevenDays)
      .Field("arrayDayReard", &UIPanelTask::arrayDayReard)
      .Method("OnBtnGetRewordClick", &UIPanelTask::OnBtnGetRewordClick)
      .Method("ClickGetRewordOnce", &UIPanelTask::ClickGetRewordOnce)
      .Method("ClickClose", &UIPanelTask::ClickClose);
}
