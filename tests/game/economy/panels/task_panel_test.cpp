// The task panel on the booted game, reached from the main menu's task button: seven locked days, a
// video pays the day's energy once, the day turns with the wall clock, 48 hours end the series, and
// the stored time reads back (or counts as never when it does not).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/panels/UIPanelTask.h"
#include "economy/panels/UIPanelTaskSignItem.h"
#include "engine/automation/readability_check.h"
#include "engine/core/time.h"
#include "game/shell/game_scene_fixture.h"
#include "shell/DateUtil.h"
#include "shell/UserData.h"

namespace {

// 2024-03-05 09:00:00 UTC.
constexpr int64_t kMorning = 1709629200;

// The local date-time text `seconds` after kMorning, as the store keeps it.
std::string TaskTimeText(int64_t seconds) { return DateUtil::Format(DateUtil::FromUnix(kMorning + seconds)); }

class TaskPanelTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    engine::WallClock::SetFixed(kMorning);
    AgreePrivacyBeforeBoot();
    BootToMainMenu();
  }
  void TearDown() override {
    engine::WallClock::Release();
    GameSceneTest::TearDown();
  }

  void OpenTask() {
    Do("tap PanelMain@ClickTask");
    Do("wait 0.5");
    ASSERT_TRUE(Shown("PanelTask"));
  }
  UIPanelTask* Task() { return Panel("PanelTask")->GetComponent<UIPanelTask>(); }
  std::string States() {
    std::string s;
    for (auto& item : Task()->itemArraySevenDays) s += std::to_string(item->state);
    return s;
  }
  bool ButtonShown() { return Task()->btnSign->activeSelf(); }
};

TEST_F(TaskPanelTest, AVideoPaysTheDayOnceAndTheNextDayBringsTheButtonBack) {
  OpenTask();
  EXPECT_EQ(States(), "0000000");
  EXPECT_TRUE(ButtonShown());
  const int energy = UserData::GetEnergy();

  Do("tap PanelTask@OnBtnGetRewordClick");
  WatchAdToTheEnd();
  EXPECT_EQ(UserData::GetEnergy(), energy + 1);
  EXPECT_EQ(States(), "1000000");
  EXPECT_FALSE(ButtonShown());
  Do("expect store signNum 1");
  Do("expect store signData " + TaskTimeText(0));

  // A reward notice that comes again the same day pays nothing.
  EXPECT_FALSE(UIPanelTask::PayToday(Task()->arrayDayReard));
  EXPECT_EQ(UserData::GetEnergy(), energy + 1);

  // The extra video pays one point, as often as it is watched.
  Do("tap PanelTask@ClickGetRewordOnce");
  WatchAdToTheEnd();
  Do("tap PanelTask@ClickGetRewordOnce");
  WatchAdToTheEnd();
  EXPECT_EQ(UserData::GetEnergy(), energy + 3);
  EXPECT_EQ(States(), "1000000");

  Do("pause");
  Do("resume 86400");
  EXPECT_TRUE(ButtonShown());
  Do("tap PanelTask@OnBtnGetRewordClick");
  WatchAdToTheEnd();
  EXPECT_EQ(States(), "1100000");
  EXPECT_EQ(engine::FindReadabilityFaults(), std::vector<std::string>{}) << "task days";
  // The payout's own time is stored, not the time the panel was last refreshed.
  Do("expect store signData " + TaskTimeText(86400));
}

TEST_F(TaskPanelTest, SeriesPaysItsTableEndsAfterSevenDaysAndRestartsAfter48Hours) {
  OpenTask();
  // Each day's energy (the restore timer refills energy across the days).
  // Videos of no length: the restore timer has no time to pay a point while one plays.
  Do("ad complete 0");
  auto payFromNone = [this] {
    UserData::RemoveEnergy(UserData::GetEnergy());
    // The frames a video takes let the restore timer pay what the time away left due: count from
    // after that.
    Do("frames 3");
    const int before = UserData::GetEnergy();
    Do("tap PanelTask@OnBtnGetRewordClick");
    WatchAdToTheEnd();
    return UserData::GetEnergy() - before;
  };
  std::vector<int> paid;
  for (int day = 1; day <= 7; ++day) {
    if (day > 1) {
      Do("pause");
      Do("resume 86400");
    }
    ASSERT_TRUE(ButtonShown()) << day;
    paid.push_back(payFromNone());
  }
  EXPECT_EQ(paid, (std::vector<int>{1, 1, 1, 2, 2, 2, 3}));
  // Past day 7 the next refresh starts over, and the day can be taken again.
  Do("tap PanelTask@ClickClose");
  OpenTask();
  EXPECT_EQ(States(), "0000000");
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(payFromNone(), 1);

  // 49 hours later the series is over: day 1 again.
  Do("pause");
  Do("resume 176400");
  EXPECT_EQ(States(), "0000000");
  Do("expect store signNum absent");
  Do("tap PanelTask@OnBtnGetRewordClick");
  WatchAdToTheEnd();
  EXPECT_EQ(States(), "1000000");
}

TEST_F(TaskPanelTest, StoredStateOutsideTheRulesNeverPaysPastTheTable) {
  struct Case {
    int signNum;
    std::string signData;
    std::string states;  // after the refresh
    bool pays;
  };
  const Case cases[] = {
      {3, TaskTimeText(-13 * 3600), "1110000", true},      // yesterday evening: the series goes on
      {3, TaskTimeText(-3600), "1110000", false},          // today already
      {7, TaskTimeText(-13 * 3600), "0000000", true},      // a finished series starts again
      {3, "not a date", "0000000", true},                  // unreadable: never signed
      {3, TaskTimeText(-2 * 86400 - 1), "0000000", true},  // 48 hours and a second
  };
  for (const Case& c : cases) {
    UserData::SetSignNum(c.signNum);
    UserData::SetSignData(c.signData);
    Task()->Refresh();
    EXPECT_EQ(States(), c.states) << c.signData;
    EXPECT_EQ(ButtonShown(), c.pays) << c.signData;
    EXPECT_EQ(UIPanelTask::PayToday(Task()->arrayDayReard), c.pays) << c.signData;
    EXPECT_LE(UserData::GetSignNum(), 7);
  }
}

}  // namespace
