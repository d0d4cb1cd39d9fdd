// The level lifecycle on the booted game: starting, replacing and restarting levels, the missing-level
// outcome, hints for energy, the markers, the one-result latch, the level's own timers, the win panel
// with its counter rule and "next", and the full-screen video rule.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "game/levels/level_fixture.h"
#include "levels/UIPanelWin.h"
#include "shell/Events.h"
#include "shell/UserData.h"

// A level that does on request what real levels do in their handlers.
class GameProbe : public GameBase {
 public:
  // Static because the level that starts a timer may be gone when the count is read. It outlives a
  // test too, so SetUp sets it back to 0.
  static inline int sTimerFired = 0;
  bool refuse = false;
  void Win() { ShowWin(node(), 0.8f); }
  void Error() { ShowError(node()); }
  void Restart() { ShowErrorAndRestart(node()); }
  // Starts two timers due at the same moment, 2 s on: one through the level's After, one as a
  // tween. A level that stays adds 2 to sTimerFired, and one that is replaced earlier must add 0.
  void StartTimers() {
    After(2.0f, [] { ++sTimerFired; });
    // The owner ties the tween to this level. Without it nothing here would link the tween to the
    // level, and RestartReloadsAndTheOldLevelsTimersDie expects it to end with the level.
    engine::Tween::Float(0, 1, 2.0f, [](float) {}).OnComplete([] { ++sTimerFired; }).SetOwner(this);
  }
  // `why` is written only on a refusal, and MissingLevelsCloseThePanelWithTheToast looks for that
  // text in the log.
  bool CheckLevel(std::string& why) const override {
    if (refuse) why = "probe refuses";
    return !refuse;
  }
};
REGISTER_COMPONENT(GameProbe) { r.Base<GameBase>().Field("refuse", &GameProbe::refuse); }

namespace {

// The root is named "Game" + name, matching the file name BootWithLevels writes. `refuse` is
// pasted in as a bare JSON true or false, and textQuestion names the child "Q", whose Text
// receives the question.
std::string ProbeTemplate(const std::string& name, bool refuse = false) {
  return R"({"name": "Game)" + name + R"(", "rect": {"stretch": true},
    "components": [{"type": "GameProbe", "textQuestion": "Q", "refuse": )" +
         (refuse ? "true" : "false") + R"(}],
    "children": [{"name": "Q", "components": [{"type": "Text", "text": ""}]}]})";
}

class LevelLifecycleTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    GameProbe::sTimerFired = 0;
    // The order entries are chosen for what they lack: "Absent" has no template, "ProbeNoText" no
    // text line and "ProbeNoHint" an empty hint field. "Probe" stands in the order twice so that
    // "ProbeNoHint" has a playable level after it for the "next" test.
    BootWithLevels({{"Probe", ProbeTemplate("Probe")},
                    {"ProbeNoText", ProbeTemplate("ProbeNoText")},
                    {"ProbeRefuses", ProbeTemplate("ProbeRefuses", true)},
                    {"ProbeNoHint", ProbeTemplate("ProbeNoHint")}},
                   {"Probe", "ProbeNoText", "ProbeRefuses", "ProbeNoHint", "Probe", "Absent"},
                   "level_info_Probe^探针问题^甲@乙^探针过关\n"
                   "level_info_ProbeRefuses^问^提示^赢\n"
                   "level_info_ProbeNoHint^问^^赢\n");
    // LevelOf returns the first match, so this is the earlier of the two "Probe" entries. It can
    // only be looked up after the boot, and 0 would mean the order was not extended.
    probeLevel_ = LevelOf("Probe");
    ASSERT_GT(probeLevel_, 0);
  }
  GameProbe* Probe() { return Level<GameProbe>(); }
  int probeLevel_ = 0;
};

TEST_F(LevelLifecycleTest, StartShowsNumberAndQuestionAndReplacesThePreviousTemplate) {
  Start(1);
  ASSERT_NE(Level(), nullptr);
  EXPECT_EQ(Level()->node()->name(), "Game3");
  Start(probeLevel_);
  ASSERT_NE(Probe(), nullptr);
  EXPECT_EQ(Game()->textLevel->GetText(), "No." + std::to_string(probeLevel_));
  EXPECT_EQ(Probe()->textQuestion->GetText(), "探针问题");
  EXPECT_EQ(Probe()->curLevel, probeLevel_);
  EXPECT_EQ(Probe()->levelInfo.messageWin, "探针过关");
  // Relies on the frame that Start runs after StartLevel. Until that frame ends the replaced level
  // can still be among the children.
  ASSERT_EQ(Game()->transGameContent->childCount(), 1u);  // the old level went at the frame's end
  EXPECT_EQ(Game()->transGameContent->child(0)->name(), "GameProbe");
  EXPECT_EQ(Game()->transGameContent->child(0)->LocalPosition().x, 0);
}

TEST_F(LevelLifecycleTest, MissingLevelsCloseThePanelWithTheToast) {
  struct Case {
    int level;
    const char* why;
  } cases[] = {
      {LevelOf("Absent"), "no template Level/GameAbsent"},             // in the order, no template
      {999, "no template Level/Game未找到"},                           // outside the order
      {LevelOf("ProbeNoText"), "no texts for Level/GameProbeNoText"},  // a name without a text line
      {LevelOf("ProbeRefuses"), "probe refuses"},                      // fails its load-time check
  };
  for (const Case& c : cases) {
    // The toast is the same in all four cases, so only the log text tells which check stopped the
    // level. The mark taken before Start keeps an earlier case's message from counting.
    size_t mark = engine::Log::Count();
    Start(c.level);
    EXPECT_EQ(ToastText(), "正在拼命开发中...") << c.why;
    EXPECT_TRUE(engine::Log::ContainsSince(mark, c.why)) << c.why;
    Wait(0.6f);  // the close slides out
    EXPECT_FALSE(Shown("PanelGame")) << c.why;
    // Closing hides the play panel but does not destroy it, so Game() can still be dereferenced
    // here. Only the level inside must be gone.
    EXPECT_EQ(Game()->_gameBase.get(), nullptr) << c.why;
    EXPECT_EQ(Game()->transGameContent->childCount(), 0u) << c.why;
    Wait(1.0f);
  }
}

TEST_F(LevelLifecycleTest, HintCostsOneEnergyAndOpensTheShopWithoutEnergy) {
  Watch({Events::SHOW_HINT_MESSAGE});
  int hintLevel = -1;
  // Watch only counts events, so a second subscription reads the level number they carry. The data
  // must hold exactly an int, or any_cast throws. The -1 set before is no level number, so it
  // shows whether the handler ran.
  engine::EventBus::Subscribe(Events::SHOW_HINT_MESSAGE, nullptr, "hint-level",
                              [&](const engine::EventData& e) { hintLevel = std::any_cast<int>(e.data); });
  Start(probeLevel_);
  while (UserData::GetEnergy() > 1) UserData::RemoveEnergy(1);
  // The loop stops at 1 or below, and this adds what is missing: 1 from 0, or 0 from 1.
  UserData::AddEnergy(1 - UserData::GetEnergy());
  ASSERT_EQ(UserData::GetEnergy(), 1);
  Do("wait 0.5");  // the panel has slid in

  Do("tap PanelGame@ClickHint");
  EXPECT_EQ(UserData::GetEnergy(), 0);
  ASSERT_TRUE(Top("PanelMessageMiddle")->activeSelf());
  // The hint field "甲@乙" is split at the @ and its pieces are numbered from 1, one on each line.
  EXPECT_EQ(Top("PanelMessageMiddle/Body/Msg")->GetComponent<engine::Text>()->GetText(), "1:甲\n2:乙");
  EXPECT_EQ(events_[Events::SHOW_HINT_MESSAGE], 1);
  EXPECT_EQ(hintLevel, probeLevel_);
  Do("wait 0.5");
  Do("tap PanelMessageMiddle@ClickOk");

  // The same click with no energy left takes the other branch: the shop opens, the energy stays at
  // 0 instead of going negative, and no second hint event is sent.
  Game()->ClickHint();
  EXPECT_TRUE(Shown("PanelShop"));
  EXPECT_EQ(UserData::GetEnergy(), 0);
  EXPECT_EQ(events_[Events::SHOW_HINT_MESSAGE], 1);
}

TEST_F(LevelLifecycleTest, EmptyHintIsPaidForButShowsNoBox) {
  Watch({Events::SHOW_HINT_MESSAGE});
  Start(LevelOf("ProbeNoHint"));
  UserData::AddEnergy(2);
  int before = UserData::GetEnergy();
  // Energy was added first so that the click takes the paying branch and not the shop. Payment and
  // event do not depend on the hint having text; only the box does.
  Game()->ClickHint();
  EXPECT_EQ(UserData::GetEnergy(), before - 1);
  EXPECT_FALSE(Top("PanelMessageMiddle")->activeSelf());
  EXPECT_EQ(events_[Events::SHOW_HINT_MESSAGE], 1);
}

TEST_F(LevelLifecycleTest, WinShowsTheMarkerThenTheWinPanelOnceAndLatches) {
  Watch({Events::LEVEL_CHANGED});
  Start(probeLevel_);
  Probe()->Win();
  EXPECT_TRUE(Probe()->bWin);
  EXPECT_TRUE(MarkerOK());
  EXPECT_FALSE(MarkerError());
  // Read after the win, so a vibration of the win itself would not disturb the comparison below.
  int vibrations = Vibrations();
  Probe()->Error();  // after the result: nothing
  Probe()->Win();
  EXPECT_FALSE(MarkerError());
  EXPECT_EQ(Vibrations(), vibrations);
  // The win was asked for with a delay of 0.8 s. At 0.72 s the marker is already hidden and the
  // panel is not yet open; the next wait brings the time to 0.82 s, just past the delay.
  Wait(0.72f);
  EXPECT_FALSE(MarkerOK());
  EXPECT_FALSE(Shown("PanelWin"));
  Wait(0.1f);
  ASSERT_TRUE(Shown("PanelWin"));
  EXPECT_EQ(Panel("PanelWin")->GetComponent<UIPanelWin>()->textWinTalk->GetText(), "探针过关");
  // Leaves time for a second win to come through if the latch had let one in. It would show as a
  // second LEVEL_CHANGED.
  Wait(2);
  EXPECT_EQ(events_[Events::LEVEL_CHANGED], 1);
}

TEST_F(LevelLifecycleTest, ErrorShowsTheWrongMarkerAndVibratesAndTheLevelGoesOn) {
  Start(probeLevel_);
  int vibrations = Vibrations();
  Probe()->Error();
  EXPECT_TRUE(MarkerError());
  EXPECT_FALSE(MarkerOK());
  EXPECT_EQ(Vibrations(), vibrations + 1);
  Wait(1.02f);
  EXPECT_FALSE(MarkerError());
  EXPECT_FALSE(Probe()->HasResult());

  UserData::SetShock(false);  // the vibration switch is obeyed
  Probe()->Error();
  EXPECT_EQ(Vibrations(), vibrations + 1);
  // An error does not set the result latch, so the win after two errors is still accepted.
  Probe()->Win();
  Wait(0.9f);
  EXPECT_TRUE(Shown("PanelWin"));
}

TEST_F(LevelLifecycleTest, RestartReloadsAndTheOldLevelsTimersDie) {
  Start(probeLevel_);
  GameProbe* first = Probe();
  // A Ref turns false when its object is destroyed, which the plain pointer `first` cannot show.
  // After the Step below only `old` may be asked.
  engine::Ref<GameProbe> old(first);
  first->StartTimers();
  first->Restart();  // error, then "RESTART_GAME"
  EXPECT_TRUE(MarkerError());
  EXPECT_TRUE(first->HasResult());
  // `first` can still be called because the old level is removed during the Step that follows, not
  // inside Restart.
  first->Restart();  // latched: no second reload
  engine_->Step();
  EXPECT_FALSE(old);
  ASSERT_NE(Probe(), nullptr);
  EXPECT_FALSE(Probe()->HasResult());
  EXPECT_EQ(Game()->transGameContent->childCount(), 1u);

  // These timers are due at 2 s. The reset comes at about 0.5 s and the next wait runs to about
  // 2.5 s, past the due time of both sets started so far, so a count of 0 shows that neither set
  // outlived its level.
  Probe()->StartTimers();
  Wait(0.5f);  // the panel has slid in (the timers have 1.5 s to go)
  Do("tap PanelGame@ClickReset");
  Wait(2.0f);
  EXPECT_EQ(GameProbe::sTimerFired, 0);
  Probe()->StartTimers();
  Wait(2.1f);
  EXPECT_EQ(GameProbe::sTimerFired, 2);  // a level that stays keeps its timers
}

TEST_F(LevelLifecycleTest, WinPanelStillOpensAfterARestartWithTheWonLevelsValues) {
  Start(probeLevel_);
  UserData::SetCurrentLevel(probeLevel_);
  Probe()->Win();
  // The reset replaces the level while its win is still waiting out the 0.8 s. The panel must
  // therefore work from values taken at the win and not from the level that asked for it.
  Game()->ClickReset();
  Wait(0.9f);
  ASSERT_TRUE(Shown("PanelWin"));
  EXPECT_EQ(Panel("PanelWin")->GetComponent<UIPanelWin>()->mLevel, probeLevel_);
  EXPECT_EQ(UserData::GetCurrentLevel(), probeLevel_ + 1);
}

TEST_F(LevelLifecycleTest, LevelCounterAdvancesOnlyFromTheNewestLevel) {
  struct Case {
    int won, before, after;
  } cases[] = {{7, 7, 8}, {3, 8, 8}, {7, 8, 8}, {1, 1, 2}};
  // In these rows the counter becomes the larger of its old value and won + 1: 7 at 7 gives 8,
  // while 3 at 8 stays 8. The event follows a slightly wider rule: 7 at 8 leaves the counter alone
  // but still sends it, because 7 + 1 reaches 8.
  for (const Case& c : cases) {
    UserData::SetCurrentLevel(c.before);
    events_.clear();
    Watch({Events::LEVEL_CHANGED});
    UIPanelWin::Show(LevelInfo{}, c.won);
    EXPECT_EQ(UserData::GetCurrentLevel(), c.after) << c.won << " at " << c.before;
    EXPECT_EQ(events_[Events::LEVEL_CHANGED], c.won + 1 >= c.before ? 1 : 0) << c.won << " at " << c.before;
    // The next row calls Watch again, so this subscription goes first. Two at once could count one
    // event twice.
    engine::EventBus::Unsubscribe(Events::LEVEL_CHANGED, nullptr, "shell-test");
    Panel("PanelWin")->SetActive(false);
  }
}

TEST_F(LevelLifecycleTest, NextStartsTheFollowingLevel) {
  int level = LevelOf("ProbeNoHint");  // followed by a second "Probe"
  Start(level);
  Probe()->Win();
  Wait(0.9f);
  ASSERT_TRUE(Shown("PanelWin"));
  Do("tap PanelWin@ClickNextLevel");
  Wait(0.6f);
  EXPECT_FALSE(Shown("PanelWin"));
  EXPECT_TRUE(Shown("PanelGame"));
  // Both "Probe" entries use the same template, so the node's name could not tell them apart. The
  // number proves that the second one was started.
  EXPECT_EQ(Game()->curLevel, level + 1);
  EXPECT_EQ(Game()->textLevel->GetText(), "No." + std::to_string(level + 1));
  ASSERT_NE(Probe(), nullptr);
  EXPECT_FALSE(Probe()->HasResult());
}

TEST_F(LevelLifecycleTest, AWinAtLevel24PlaysTwoFullScreenVideosOneAfterTheOther) {
  // The panel is shown directly, with empty texts and no level played, because the number of
  // videos depends on the level number alone.
  UIPanelWin::Show(LevelInfo{}, 24);
  Wait(0.9f);
  Do("tap PanelWin@ClickNextLevel");
  engine::Node* video = Top("AdStage/Video");
  ASSERT_NE(video, nullptr);
  for (int played = 0; played < 2; ++played) {
    SCOPED_TRACE(played);
    // The same node serves both videos, so the second round waits for it to become active again
    // after the first has ended.
    ASSERT_TRUE(StepUntil([video] { return video->activeSelf(); }));
    EXPECT_FALSE(Top("AdStage/Video/BtnSkip")->activeSelf());  // a full-screen video cannot be skipped
    WatchAdToTheEnd();
  }
  Wait(0.1f);
  EXPECT_FALSE(video->activeSelf());
  EXPECT_EQ(AnalyticsCount("EVENT_AD_FULL_SHOW_CSJ_COMPLETE"), 2);  // each played to its end
}

TEST(FullVideoRule, RequestsByLevelWon) {
  struct Case {
    int level, videos;
  } cases[] = {{1, 0},  {11, 0}, {13, 0}, {20, 0}, {23, 0}, {25, 0}, {12, 1},
               {15, 1}, {18, 1}, {21, 1}, {27, 1}, {22, 1}, {26, 1}, {52, 1},
               {53, 1}, {24, 2}, {30, 2}, {48, 2}, {51, 2}, {54, 2}, {60, 2}};
  // The rows fit a sum of two parts: one video for a multiple of 3 from 12 on, and one for an even
  // level from 22 on or any level from 51 on. So 24 gives 1 + 1, 27 gives 1 + 0, 53 gives 0 + 1
  // and 23 gives 0.
  for (const Case& c : cases) EXPECT_EQ(UIPanelWin::FullVideoCount(c.level), c.videos) << c.level;
}

}  // namespace
