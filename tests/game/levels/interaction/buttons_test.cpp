// ButtonLongPress, ButtonMultiTouch, ButtonCom and CircleCom.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/services/sound.h"
#include "interaction_fixture.h"
#include "levels/interaction/ButtonCom.h"
#include "levels/interaction/ButtonLongPress.h"
#include "levels/interaction/ButtonMultiTouch.h"
#include "levels/interaction/CircleCom.h"
#include "shell/SoundBase.h"

namespace {

// Fixture with a single long-press button covering x 100..300 and y 100..200. Its five events go
// to the shared log under short names, so a test compares what was raised, and in what order, with
// one Take().
class InteractionLongPressTest : public InteractionTest {
 protected:
  void SetUp() override {
    InteractionTest::SetUp();
    button = Element("Button", {100, 100, 200, 100})->AddComponent<ButtonLongPress>();
    Hook(button->onPointDown, "pointDown");
    Hook(button->onPointUp, "pointUp");
    Hook(button->onClick, "click");
    Hook(button->onDoubleClick, "double");
    Hook(button->onPress, "press");
  }
  // Counts exact matches, for logs where "press" repeats each frame and the whole log cannot be
  // spelled out.
  int Count(const Log& l, const std::string& what) {
    return static_cast<int>(std::count(l.begin(), l.end(), what));
  }
  // Centre of the button: 100 + 200 / 2 and 100 + 100 / 2.
  static constexpr Vec2 kOn{200, 150};
  ButtonLongPress* button = nullptr;
};

TEST_F(InteractionLongPressTest, AClickIsReportedHalfASecondLaterAndTwoMakeADoubleClick) {
  Tap(kOn);
  EXPECT_EQ(Take(), Log{"pointUp"});
  // The click is still pending at 0.4 s; the next 0.1 s completes the half second.
  engine().StepSeconds(0.4f);
  EXPECT_EQ(Take(), Log{});
  engine().StepSeconds(0.1f);
  EXPECT_EQ(Take(), Log{"click"});

  Tap(kOn);
  // A second tap inside the window replaces the pending click: the log gets one "double" and no
  // "click".
  engine().StepSeconds(0.2f);
  Tap(kOn);
  engine().StepSeconds(1);
  EXPECT_EQ(Take(), (Log{"pointUp", "pointUp", "double"}));
  // Three taps in the window are still one double click.
  Tap(kOn);
  Tap(kOn);
  Tap(kOn);
  engine().StepSeconds(1);
  EXPECT_EQ(Count(Take(), "double"), 1);
}

TEST_F(InteractionLongPressTest, AHoldFiresPointDownOnceAndPressEveryFrameAndItsClickIsNotCounted) {
  Press(kOn);
  engine().StepSeconds(1.5f);
  // Taken once into a local because taking empties the log, and two counts are read from it.
  Log held = Take();
  EXPECT_EQ(Count(held, "pointDown"), 1);
  // About 60 frames a second for 0.5 s gives 30, so the hold begins about 1 s after the press; the
  // margin of 2 covers frame rounding.
  EXPECT_NEAR(Count(held, "press"), 30, 2);  // every frame of the last half second
  EXPECT_TRUE(button->isPress);
  Lift();
  // Longer than the click delay, so a click wrongly left pending would show up here.
  engine().StepSeconds(1);
  EXPECT_EQ(Take(), Log{"pointUp"});
  // The next tap is a plain click again.
  Tap(kOn);
  engine().StepSeconds(0.6f);
  EXPECT_EQ(Take(), (Log{"pointUp", "click"}));
}

TEST_F(InteractionLongPressTest, ResponseOnceByPressFiresPressOncePerHold) {
  button->responseOnceByPress = true;
  // The second hold shows that the once-only limit starts afresh with each press.
  for (int hold = 0; hold < 2; ++hold) {
    Press(kOn);
    engine().StepSeconds(2);
    Lift();
  }
  Log l = Take();
  EXPECT_EQ(Count(l, "press"), 2);
  EXPECT_EQ(Count(l, "pointDown"), 2);
  EXPECT_EQ(Count(l, "click"), 0);
}

TEST_F(InteractionLongPressTest, SlidingOffTheButtonStopsTheHold) {
  Press(kOn);
  engine().StepSeconds(0.5f);
  // Leaves at 0.5 s, before a hold begins. Without the cancel, the 1.5 s total would log
  // "pointDown" and "press".
  MoveTo({600, 1000});  // pointer exit
  engine().StepSeconds(1);
  Lift();
  engine().StepSeconds(1);
  EXPECT_EQ(Take(), Log{"pointUp"});
}

class InteractionButtonsTest : public InteractionTest {};

TEST_F(InteractionButtonsTest, MultiTouchButtonsAreHeldByTheirOwnFingers) {
  auto* a = Element("A", {0, 0, 200, 200})->AddComponent<ButtonMultiTouch>();
  auto* b = Element("B", {400, 0, 200, 200})->AddComponent<ButtonMultiTouch>();
  Hook(a->onEventPointDown, "A down");
  Hook(a->onEventPointUp, "A up");
  Hook(b->onEventPointDown, "B down");
  Hook(b->onEventPointUp, "B up");
  Press({100, 100}, 0);
  Press({500, 100}, 1);
  EXPECT_EQ(Take(), (Log{"A down", "B down"}));
  Lift(0);
  EXPECT_EQ(Take(), Log{"A up"});
  Press({100, 100}, 0);
  // Lift() would step the engine between the two releases, so the input is driven directly.
  input().ReleaseFinger(0);  // both fingers lift in one frame
  input().ReleaseFinger(1);
  engine().Step();
  EXPECT_EQ(Take(), (Log{"A down", "A up", "B up"}));
}

TEST_F(InteractionButtonsTest, ButtonComPlaysTheClickAndCircleComGoesBack) {
  Node* player = Node::Create("SoundBase");
  player->AddComponent<SoundBase>()->click = {"click"};
  engine().Step();
  auto& sound = engine().Get<engine::SoundSystem>();
  // Only sounds played after this mark are looked at.
  size_t mark = sound.Mark();
  Element("Button", {0, 0, 100, 100})->AddComponent<ButtonCom>()->PlayClickSound();
  ASSERT_EQ(sound.PlayedSince(mark).size(), 1u);
  EXPECT_EQ(sound.PlayedSince(mark)[0].name, "click");
  engine::DestroyImmediate(player);
  Element("Another", {0, 0, 100, 100})->AddComponent<ButtonCom>()->PlayClickSound();  // no player: nothing

  Node* ball = Element("Ball", {50, 60, 10, 10});
  auto* circle = ball->AddComponent<CircleCom>();
  ball->SetLocalPosition({300, 400, 5});
  // Undoes both the move and the depth: back to the position the ball had when the component was
  // added, with z 0.
  circle->ResetState();
  ExpectAt(ball->rect().anchoredPosition, {50, 60});
  EXPECT_EQ(ball->LocalPosition().z, 0);
}

}  // namespace
