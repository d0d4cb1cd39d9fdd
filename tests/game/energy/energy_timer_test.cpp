// The restore timer and the energy counter on the booted game: a point every period of play, the
// countdown text, the full bar, background time paid on return (and after a quit), and the
// energy-empty panel with its rewarded video.
#include <gtest/gtest.h>

#include <string>

#include "energy/SettingTimer.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/energy/energy_fixture.h"

namespace {

constexpr int64_t kNoon = 1717214400;  // 2024-06-01 04:00:00 UTC, a fixed wall clock

class EnergyTimerTest : public EnergyGameTest {
 protected:
  void SetUp() override {
    EnergyGameTest::SetUp();
    engine::WallClock::SetFixed(kNoon);
    BootPastPrivacy();
  }

  /// Restarts the running period with `seconds` left at `energy` points.
  void SetPeriod(int energy, int seconds) {
    UserData::SetLastEnergyTime(seconds);
    UserData::AddEnergy(energy - UserData::GetEnergy());
    ASSERT_EQ(UserData::GetEnergy(), energy);
  }

  std::string Label(const std::string& path) { return EnergyGameTest::Label("PanelMain", path); }
  bool AddShown() { return Panel("PanelMain")->Find("TopBar/EnergyBtn/BtnAdd")->activeSelf(); }
  static int Stored() { return UserData::GetLastEnergyTime(-1); }  // -1: absent
};

TEST_F(EnergyTimerTest, TheTimerRunsFromTheMainMenu) {
  ASSERT_NE(SettingTimer::Instance.get(), nullptr);
  EXPECT_EQ(SettingTimer::getInstance(), SettingTimer::Instance.get());
  EXPECT_TRUE(SettingTimer::Instance->node()->activeInHierarchy());
}

TEST_F(EnergyTimerTest, LastSecondOfAPeriodFillsTheBar) {
  SetPeriod(98, 1);
  Do("wait 0.5");
  EXPECT_EQ(UserData::GetEnergy(), 98);
  EXPECT_EQ(Label("TopBar/EnergyBtn/Hint"), "00:01");
  EXPECT_TRUE(AddShown());
  Do("wait 0.6");
  EXPECT_EQ(UserData::GetEnergy(), 99);
  EXPECT_EQ(Label("TopBar/EnergyBtn/Count"), "99");
  EXPECT_EQ(Label("TopBar/EnergyBtn/Hint"), "已满");
  EXPECT_FALSE(AddShown());
  EXPECT_EQ(Stored(), -1);
  // A full bar counts nothing.
  Do("wait 2");
  EXPECT_EQ(Stored(), -1);
}

TEST_F(EnergyTimerTest, APointComesBackEveryPeriodAndTheNextPeriodIsFull) {
  SetPeriod(5, 2);
  Do("wait 2.1");
  EXPECT_EQ(UserData::GetEnergy(), 6);
  Do("frames 1");
  EXPECT_EQ(Stored(), 600);
  EXPECT_EQ(Label("TopBar/EnergyBtn/Hint"), "10:00");
  Do("wait 1.5");
  EXPECT_EQ(Stored(), 599);
  EXPECT_EQ(UserData::GetEnergy(), 6);
}

TEST_F(EnergyTimerTest, CountdownShowsMinutesAndSecondsOfTwoDigits) {
  struct Case {
    int seconds;
    const char* text;
  };
  for (const Case& c : {Case{65, "01:05"}, Case{600, "10:00"}, Case{9, "00:09"}, Case{1, "00:01"}}) {
    SCOPED_TRACE(c.seconds);
    SetPeriod(10, c.seconds);
    Do("frames 1");
    EXPECT_EQ(Label("TopBar/EnergyBtn/Hint"), c.text);
    EXPECT_EQ(Label("TopBar/EnergyBtn/Count"), std::to_string(UserData::GetEnergy()));
  }
}

TEST_F(EnergyTimerTest, SpendingGoesOnCountingWithoutRestartingThePeriod) {
  SetPeriod(20, 300);
  Do("wait 10");
  EXPECT_EQ(Stored(), 290);
  UserData::RemoveEnergy(1);
  Do("wait 1");
  EXPECT_EQ(Stored(), 289);
  EXPECT_EQ(UserData::GetEnergy(), 19);
}

TEST_F(EnergyTimerTest, SpendingFromAFullBarStartsAFreshPeriod) {
  UserData::AddEnergy(99);
  Do("wait 700");  // far longer than a period since the timer last started
  UserData::RemoveEnergy(1);
  Do("wait 1.5");
  EXPECT_EQ(UserData::GetEnergy(), 98);
  EXPECT_EQ(Stored(), 599);
  EXPECT_EQ(Label("TopBar/EnergyBtn/Hint"), "09:59");
  EXPECT_TRUE(AddShown());
}

TEST_F(EnergyTimerTest, DamagedPeriodIsCountedAsAFreshOne) {
  for (int damaged : {100000, -40}) {
    SCOPED_TRACE(damaged);
    size_t mark = engine::Log::Count();
    SetPeriod(30, damaged);
    Do("frames 1");
    EXPECT_TRUE(
        engine::Log::ContainsSince(mark, "LAST_ENERGY_TIME out of range: " + std::to_string(damaged)));
    EXPECT_EQ(Stored(), 600);
    EXPECT_EQ(UserData::GetEnergy(), 30);
  }
}

TEST_F(EnergyTimerTest, BackgroundTimeIsPaidInWholePeriodsOnReturn) {
  struct Case {
    const char* name;
    int energy;
    int periodLeft;
    double away;  // wall-clock seconds in the background (negative: the clock was set back)
    int energyAfter;
    int storedAfter;  // -1: the running period's seconds, unchanged
  };
  const Case cases[] = {
      {"three periods", 10, 400, 1850, 13, -1},         {"fills the bar", 97, 400, 1800, 99, 0},
      {"just short of a period", 10, 400, 599, 10, -1}, {"clock set back", 10, 400, -3600, 10, -1},
      {"clock unchanged", 10, 400, 0, 10, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetPeriod(c.energy, c.periodLeft);
    Do("frames 1");
    size_t mark = engine::Log::Count();
    Do("pause");
    EXPECT_TRUE(engine::Log::ContainsSince(mark, "暂停时间:"));
    engine::WallClock::Advance(c.away);
    Do("resume 0");
    EXPECT_TRUE(engine::Log::ContainsSince(mark, "恢复以后 最后暂停时间:"));
    EXPECT_EQ(UserData::GetEnergy(), c.energyAfter);
    Do("frames 1");
    EXPECT_EQ(Stored(), c.storedAfter == -1 ? c.periodLeft : c.storedAfter);
    EXPECT_EQ(engine::Log::ContainsSince(mark, "时间过去:"), c.away > 0);
  }
}

TEST_F(EnergyTimerTest, ScriptedPauseAndResumeShowTheBackgroundRule) {
  SetPeriod(10, 300);
  ASSERT_TRUE(driver_->RunLines({
      "frames 1",
      "pause",
      "resume 1850",
      "frames 1",
      "expect text PanelMain/TopBar/EnergyBtn/Count 13",
      "expect text PanelMain/TopBar/EnergyBtn/Hint 05:00",
      "expect log 时间过去: 1850",
      "expect log 增加体力个数: 3",
  })) << driver_->error();
}

TEST_F(EnergyTimerTest, TimeBetweenAQuitAndTheNextStartIsPaid) {
  SetPeriod(10, 250);
  Do("frames 1");
  size_t mark = engine::Log::Count();
  engine_->Quit();
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "退出时间:"));
  driver_.reset();
  engine_.reset();
  engine::WallClock::Advance(1250);
  BootToMainMenu();
  Do("frames 1");
  EXPECT_EQ(UserData::GetEnergy(), 12);
  EXPECT_EQ(Stored(), 250);  // the period left at the quit goes on
}

TEST_F(EnergyTimerTest, MenuDisplaysFollowChangesMadeElsewhereTheNextFrame) {
  SetPeriod(20, 300);
  Do("frames 2");
  ASSERT_EQ(Label("TopBar/EnergyBtn/Count"), "20");
  // The start button spends a point: the counter shows it after the tap's own frame.
  Do("tap PanelMain/BtnStart");
  EXPECT_EQ(Label("TopBar/EnergyBtn/Count"), "19");
  Do("wait 0.6");
  Do("key back");
  Do("wait 0.2");
  // Spending raises no event the counter listens to; a new level is stored by the level's end.
  UserData::RemoveEnergy(3);
  UserData::SetCurrentLevel(27);
  Do("frames 1");
  EXPECT_EQ(Label("TopBar/EnergyBtn/Count"), "16");
  EXPECT_EQ(Label("RedBag/Progress"), "<color=yellow>现金</color> 7/10");
  // Filling the bar from another panel hides the countdown and the plus button.
  UserData::AddEnergy(99);
  Do("frames 1");
  EXPECT_EQ(Label("TopBar/EnergyBtn/Hint"), "已满");
  EXPECT_FALSE(AddShown());
  // A countdown second still shows while nothing else changes.
  SetPeriod(40, 120);
  Do("frames 1");
  EXPECT_EQ(Label("TopBar/EnergyBtn/Hint"), "02:00");
  Do("wait 1.1");
  EXPECT_EQ(Label("TopBar/EnergyBtn/Hint"), "01:59");
  EXPECT_EQ(Stored(), 119);
}

TEST_F(EnergyTimerTest, AFirstStartPaysNothing) {
  // The fixture booted on a fresh store: no pause or quit time was ever stored.
  EXPECT_EQ(UserData::GetEnergy(), 1);
  EXPECT_FALSE(engine::Log::ContainsSince(bootMark_, "时间过去:"));
}

}  // namespace
