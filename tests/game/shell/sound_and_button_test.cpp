// The sound players and the multi-click button, on a small scene built in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/script_driver.h"
#include "engine/core/node.h"
#include "engine/services/sound.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/support/shell_fixture.h"
#include "shell/SoundBG.h"
#include "shell/SoundBase.h"
#include "shell/UIButton.h"
#include "shell/UserData.h"

namespace {

// Puts one SoundBase with three named clips into the scene. The tests observe it through the
// engine's SoundSystem, by taking a mark and listing what was played after it.
class SoundTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::Node* n = engine::Node::Create("SoundBase");
    sound_ = n->AddComponent<SoundBase>();
    sound_->click = {"click"};
    sound_->coin = {"coin"};
    sound_->right = {"right"};
    engine_->Step();
  }
  // Keeps only the clip names, in playing order, so a test can compare them with a plain list.
  std::vector<std::string> PlayedSince(size_t mark) {
    std::vector<std::string> names;
    for (const auto& p : engine_->Get<engine::SoundSystem>().PlayedSince(mark)) names.push_back(p.name);
    return names;
  }
  size_t Mark() { return engine_->Get<engine::SoundSystem>().Mark(); }
  SoundBase* sound_ = nullptr;
};

TEST_F(SoundTest, LaterDuplicateIsDestroyedAndTheFirstStays) {
  EXPECT_EQ(SoundBase::Instance.get(), sound_);
  EXPECT_TRUE(sound_->node()->dontDestroyOnLoad);
  engine::Node* second = engine::Node::Create("SoundBase2");
  second->AddComponent<SoundBase>();
  // The Ref turns false once its node is destroyed. The raw pointer could not be tested after the
  // step, because it would then dangle.
  engine::Ref<engine::Node> ref(second);
  engine_->Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(SoundBase::Instance.get(), sound_);
}

TEST_F(SoundTest, LimitedSoundPlaysOncePerFrame) {
  size_t mark = Mark();
  // The limit is counted per clip, not per player: the second coin in this frame is dropped while
  // click still plays.
  sound_->PlayLimitSound(sound_->coin);
  sound_->PlayLimitSound(sound_->coin);
  sound_->PlayLimitSound(sound_->click);
  EXPECT_EQ(PlayedSince(mark), (std::vector<std::string>{"coin", "click"}));
  // Time has to advance before the same clip is accepted again.
  engine_->StepSeconds(0.1f);
  sound_->PlayLimitSound(sound_->coin);
  EXPECT_EQ(PlayedSince(mark), (std::vector<std::string>{"coin", "click", "coin"}));
}

TEST_F(SoundTest, SwitchedOffPlayersAcceptCallsSilently) {
  UserData::SetSound(false);
  // The player takes over the stored setting when CheckSoundSwitch is called, so each change
  // through UserData is followed by that call.
  sound_->CheckSoundSwitch();
  size_t mark = Mark();
  sound_->PlaySoundClick();
  sound_->PlaySoundsRandom({sound_->coin, sound_->right});
  EXPECT_TRUE(PlayedSince(mark).empty());
  UserData::SetSound(true);
  sound_->CheckSoundSwitch();
  sound_->PlaySoundClick();
  // Only the click made after switching on appears; the calls made while off are not queued and
  // played later.
  EXPECT_EQ(PlayedSince(mark), std::vector<std::string>{"click"});
}

TEST_F(SoundTest, RandomPickIsOneOfTheClips) {
  size_t mark = Mark();
  for (int i = 0; i < 20; ++i) sound_->PlaySoundsRandom({sound_->coin, sound_->right});
  auto played = PlayedSince(mark);
  ASSERT_EQ(played.size(), 20u);
  int coins = 0;
  for (const auto& p : played) {
    EXPECT_TRUE(p == "coin" || p == "right") << p;
    coins += p == "coin";
  }
  // With two equally likely clips, twenty picks of the same one happen about once in 520,000 runs,
  // so both are expected to occur.
  EXPECT_GT(coins, 0);
  EXPECT_LT(coins, 20);
  sound_->PlaySoundsRandom({});  // nothing to pick: nothing plays
  EXPECT_EQ(PlayedSince(mark).size(), 20u);
}

TEST_F(SoundTest, MusicFollowsItsSwitch) {
  engine::Node* n = engine::Node::Create("SoundBG");
  auto* music = n->AddComponent<SoundBG>();
  music->bgMain = {"bgMain"};
  music->bgGame = {"bgGame"};
  engine_->Step();
  auto& out = engine_->Get<engine::SoundSystem>();
  music->PlaySound(music->bgMain);
  EXPECT_EQ(out.currentMusic(), "bgMain");
  EXPECT_TRUE(out.IsMusicPlaying());
  EXPECT_TRUE(out.IsLooping("bgMain"));
  UserData::SetMusic(false);
  music->CheckMusicSwitch();
  EXPECT_FALSE(out.IsMusicPlaying());
  // Choosing a track while music is off still makes it the current one without starting it.
  // Turning the switch on then plays bgGame without another PlaySound.
  music->PlaySound(music->bgGame);
  EXPECT_EQ(out.currentMusic(), "bgGame");
  EXPECT_FALSE(out.IsMusicPlaying());
  UserData::SetMusic(true);
  music->CheckMusicSwitch();
  EXPECT_TRUE(out.IsMusicPlaying());
  music->StopSound();
  EXPECT_FALSE(out.IsMusicPlaying());
}

// A button on a canvas whose four events append to one shared list, so the tests can check both
// which events were raised and in what order.
class UIButtonTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::Node* canvas = engine::Node::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Parenting the button to the canvas gives it the path Canvas/Btn, which the driver commands
    // use to find it.
    engine::Node* n = engine::Node::Create("Btn", canvas);
    n->SetSize({200, 100});
    n->AddComponent<engine::Image>();
    button_ = n->AddComponent<UIButton>();
    button_->onClick.AddListener([this] { events_.push_back("click"); });
    button_->OnDoubleClick().AddListener([this] { events_.push_back("double"); });
    button_->OnThreeClick().AddListener([this] { events_.push_back("three"); });
    button_->OnLongPress().AddListener([this] { events_.push_back("long"); });
    driver_ = std::make_unique<engine::ScriptDriver>(*engine_);
    engine_->Step();
  }
  // A failed assertion here leaves only this helper; the test body continues with its next line.
  void Do(const std::string& line) { ASSERT_TRUE(driver_->Run(line)) << driver_->error(); }
  UIButton* button_ = nullptr;
  std::vector<std::string> events_;
  std::unique_ptr<engine::ScriptDriver> driver_;
};

TEST_F(UIButtonTest, ClickSeriesRaiseClickDoubleAndThree) {
  Do("tap Canvas/Btn");
  EXPECT_EQ(events_, std::vector<std::string>{"click"});
  Do("tap Canvas/Btn");
  Do("tap Canvas/Btn");
  Do("tap Canvas/Btn");  // a fourth click of the series raises nothing
  // Each click of the series raises one event of its own: the second gives only "double" and the
  // third only "three", with no extra "click" beside them.
  EXPECT_EQ(events_, (std::vector<std::string>{"click", "double", "three"}));
  // The pause ends the series; without it the next tap would still count as a later click of the
  // old one.
  Do("wait 0.5");
  Do("tap Canvas/Btn");  // a new series
  EXPECT_EQ(events_.back(), "click");
}

TEST_F(UIButtonTest, HoldingRaisesOnlyTheLongPress) {
  Do("press Canvas/Btn");
  // Holding for 1.5 seconds is long enough for the long press, and the release that follows must
  // not add a click.
  Do("wait 1.5");
  Do("release");
  Do("frames 1");
  EXPECT_EQ(events_, std::vector<std::string>{"long"});
  // The trigger flag outlives the release, while the flag for a press in progress is already
  // cleared.
  EXPECT_TRUE(button_->m_longPressTrigger);
  EXPECT_FALSE(button_->m_isStartPress);

  // A short press afterwards clicks again, and the flag is cleared by the press.
  Do("wait 0.5");
  Do("tap Canvas/Btn");
  EXPECT_EQ(events_, (std::vector<std::string>{"long", "click"}));
  EXPECT_FALSE(button_->m_longPressTrigger);
}

TEST_F(UIButtonTest, NotPressableButtonRaisesNothing) {
  // The listeners stay attached, so the empty list shows that the button itself ignores the taps.
  button_->SetInteractable(false);
  Do("tap Canvas/Btn");
  Do("tap Canvas/Btn");
  EXPECT_TRUE(events_.empty());
}

}  // namespace
