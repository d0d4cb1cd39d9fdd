// The composable animation actions: leaves, sequences, spawns and repeats, their end reports and
// their lifetimes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/ui_anim/ui_anim_fixture.h"
#include "ui_anim/LTActions.h"
#include "ui_anim/LTComposites.h"

namespace {

using engine::Vec3;

// Actions that finish append to log_ through Note, so the tests read both order and timing from
// its contents.
class LTActionsTest : public UIAnimTest {
 protected:
  std::shared_ptr<LTCallbackAnimation> Note(const std::string& what) {
    return std::make_shared<LTCallbackAnimation>([this, what] { log_.push_back(what); });
  }
  // The delay gives the action a duration, which an endless repeat needs, and ties it to element_,
  // so that cancelling element_ stops the note as well.
  std::shared_ptr<LTSequenceAnimation> WaitThenNote(float seconds, const std::string& what) {
    auto seq = std::make_shared<LTSequenceAnimation>();
    seq->addAnim(std::make_shared<LTDelayAnimation>(element_, seconds));
    seq->addAnim(Note(what));
    return seq;
  }
  std::vector<std::string> log_;
};

TEST_F(LTActionsTest, RepeatPlaysItsActionCountTimesAndFinishesOnce) {
  struct Case {
    int count;
    int runs;
  };
  // A count of 0 still plays the action once, the same as a count of 1.
  for (const Case& c : {Case{3, 3}, Case{0, 1}, Case{1, 1}}) {
    SCOPED_TRACE(c.count);
    log_.clear();
    int finished = 0;
    auto repeat = std::make_shared<LTRepeatAnimation>(WaitThenNote(0.1f, "run"), c.count);
    repeat->_finishCallBackForUser = [&] { ++finished; };
    repeat->play();
    repeat.reset();  // playing actions keep themselves
    // 0.05 s falls inside the first 0.1 s delay, so nothing has run yet. The further second is far
    // more than three runs need, so a surplus run would be counted too.
    Wait(0.05f);
    EXPECT_TRUE(log_.empty());
    Wait(1);
    EXPECT_EQ(log_.size(), static_cast<size_t>(c.runs));
    EXPECT_EQ(finished, 1);
  }
}

TEST_F(LTActionsTest, EndlessRepeatRunsOnAndRefusesAnInstantAction) {
  auto repeat = std::make_shared<LTRepeatAnimation>(WaitThenNote(0.1f, "run"), -1);
  repeat->play();
  Wait(1.05f);
  // 1.05 s holds about ten runs of 0.1 s; asking for nine leaves room for time lost to whole
  // frames.
  EXPECT_GE(log_.size(), 9u);
  LTBaseAnimation::cancel(element_);
  size_t runs = log_.size();
  Wait(0.5f);
  EXPECT_EQ(log_.size(), runs);

  size_t mark = engine::Log::Count();
  log_.clear();
  // An instant action uses no time, so repeating it endlessly would never hand control back to the
  // frame loop. It runs once, then the repeat stops itself with a log line.
  std::make_shared<LTRepeatAnimation>(Note("instant"), -1)->play();
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "endless repeat of an instant action stopped"));
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(LTActionsTest, SequencePlaysInOrderAndReportsCompositeThenUser) {
  auto seq = std::make_shared<LTSequenceAnimation>();
  seq->addAnim(std::make_shared<LTMoveToAnimation>(element_, Vec3(100, 0, 0), 0.2f));
  seq->addAnim(Note("moved"));
  seq->addAnim(std::make_shared<LTScaleToAnimation>(element_, Vec3(2, 2, 1), 0.2f));
  seq->addAnim(Note("scaled"));
  seq->_finishCallback = [this] { log_.push_back("composite"); };
  seq->_finishCallBackForUser = [this] { log_.push_back("user"); };
  seq->play();
  // The checks fall at 0.1 s, within the move; at 0.25 s, after the move's 0.2 s but during the
  // scale; and at 0.55 s, past the total of 0.4 s.
  Wait(0.1f);
  EXPECT_TRUE(log_.empty());
  Wait(0.15f);
  EXPECT_EQ(log_, std::vector<std::string>{"moved"});
  EXPECT_EQ(element_->LocalPosition(), Vec3(100, 0, 0));
  Wait(0.3f);
  EXPECT_EQ(log_, (std::vector<std::string>{"moved", "scaled", "composite", "user"}));
  EXPECT_EQ(element_->LocalScale(), Vec3(2, 2, 1));
}

TEST_F(LTActionsTest, SpawnFinishesWhenItsLongestActionDoes) {
  auto spawn = std::make_shared<LTSpawnAnimation>();
  spawn->addAnim(WaitThenNote(0.3f, "long"));
  spawn->addAnim(WaitThenNote(0.1f, "short"));
  spawn->addAnim(Note("instant"));
  int finished = 0;
  spawn->_finishCallBackForUser = [&] { ++finished; };
  spawn->play();
  // No frame has run yet, so the instant action must have fired inside play() itself, while the
  // spawn still waits for the other two.
  EXPECT_EQ(log_, std::vector<std::string>{"instant"});
  Wait(0.2f);
  EXPECT_EQ(finished, 0);
  Wait(0.2f);
  EXPECT_EQ(log_, (std::vector<std::string>{"instant", "short", "long"}));
  EXPECT_EQ(finished, 1);

  // One report too many is logged and not passed on.
  size_t mark = engine::Log::Count();
  // _finishCallback is the slot through which a child reports to its composite. All three children
  // have reported, so calling it by hand makes a fourth report, which must not finish the spawn
  // again.
  spawn->mAnims[0]->_finishCallback();
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "Spawn : playing anim count < 0"));
  EXPECT_EQ(finished, 1);
}

TEST_F(LTActionsTest, EmptyCompositesFinishAtOnce) {
  int finished = 0;
  auto seq = std::make_shared<LTSequenceAnimation>();
  auto spawn = std::make_shared<LTSpawnAnimation>();
  seq->_finishCallBackForUser = [&] { ++finished; };
  spawn->_finishCallBackForUser = [&] { ++finished; };
  // With no children there is nobody to report an end, so play() must do it itself; no frame is
  // stepped before the count is checked.
  seq->play();
  spawn->play();
  EXPECT_EQ(finished, 2);
}

TEST_F(LTActionsTest, SplineDoublesItsEndsAndEndsOnTheLastPoint) {
  std::vector<Vec3> path = {{0, 0, 0}, {100, 100, 0}, {200, 0, 0}};
  auto controls = LTMoveToSplineAnimation::ControlPoints(path);
  // Three path points become five controls, because the first and the last are each repeated.
  ASSERT_EQ(controls.size(), 5u);
  EXPECT_EQ(controls.front(), path.front());
  EXPECT_EQ(controls.back(), path.back());
  int finished = 0;
  auto spline = std::make_shared<LTMoveToSplineAnimation>(element_, path, 0.5f);
  spline->_finishCallBackForUser = [&] { ++finished; };
  spline->play();
  Wait(0.25f);
  // Halfway through the 0.5 s the element should be near the middle point, whose y is 100; a
  // straight line between the ends would keep y at 0.
  EXPECT_GT(element_->LocalPosition().y, 50);
  Wait(0.35f);
  EXPECT_EQ(element_->LocalPosition(), Vec3(200, 0, 0));
  EXPECT_EQ(finished, 1);
}

TEST_F(LTActionsTest, ActionWithoutElementAnimatesOneOfItsOwn) {
  std::vector<float> values;
  engine::Ref<engine::Node> own;
  {
    auto rotate = std::make_shared<LTRotateToAnimation>(nullptr, Vec3(0, 0, 90));
    rotate->play();
    // Given no element, the action makes a node and exposes it as target. The reference kept here
    // does not hold the node alive, so it can show when the node is gone.
    own = rotate->target;
    ASSERT_TRUE(own);
    Wait(0.6f);
    EXPECT_NEAR(own->LocalEuler().z, 90, 1e-3f);
  }
  engine_->Step();
  EXPECT_FALSE(own);  // gone with its action

  auto value = std::make_shared<LTValueAnimation>(
      element_, [&](float v) { values.push_back(v); }, 0, 10, 0.2f);
  value->play();
  Wait(0.3f);
  ASSERT_FALSE(values.empty());
  // The wait overshoots the 0.2 s duration, yet the last value delivered must be the end value 10,
  // not something beyond or just short of it.
  EXPECT_FLOAT_EQ(values.back(), 10);
}

TEST_F(LTActionsTest, CancelledMoveNeverReportsItsEnd) {
  int finished = 0;
  auto move = std::make_shared<LTMoveToAnimation>(element_, Vec3(300, 0, 0), 0.5f, true);
  move->_finishCallBackForUser = [&] { ++finished; };
  move->play();
  Wait(0.2f);
  LTBaseAnimation::cancel(element_);
  // Cancelling leaves the element where it stood, part of the way to 300; it neither jumps to the
  // target nor returns to the start.
  float stood = element_->LocalPosition().x;
  Wait(0.5f);
  EXPECT_EQ(finished, 0);
  EXPECT_FLOAT_EQ(element_->LocalPosition().x, stood);
}

}  // namespace
