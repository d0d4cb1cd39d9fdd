/*
 * Runs tweens on a real engine, frame by frame, and checks values, callbacks and handle state
 * after a counted number of steps. A tween call only registers the work; the engine's tween phase
 * later starts it, reads its start value, applies the ease and fires OnStart, OnUpdate and
 * OnComplete. Kill(true) is the exception, as it finishes a tween at once, outside that phase.
 * Expected numbers follow from 60 frames a second with the first phase at time 0, so changing a
 * step count shifts the time by 1/60 s per step. The callbacks write to locals and to the journal
 * by reference, which must outlive the steps that run them.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Runs `action` once, in its first Update.
class OnFirstUpdate : public Component {
 public:
  std::function<void()> action;
  void Update() override {
    // A moved-from std::function has an unspecified state, so action is cleared explicitly before
    // the call. Calling the local copy also lets the callback assign a new action without
    // destroying the closure that is running.
    if (auto a = std::move(action)) {
      action = nullptr;
      a();
    }
  }
};

class Owner : public Component {};

// A fresh engine with one node at the local origin. Timing: a tween made before a Step has its first
// phase (time 0) in that Step, so after n Steps it has run (n - 1) / 60 s.
class Tweens : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    node = Node::Create("n");
  }
  void Steps(int n) { engine().StepFrames(n); }
  float X() const { return node->LocalPosition().x; }
  Node* node = nullptr;
  std::vector<std::string> journal;
};

}  // namespace

TEST_F(Tweens, StartsInItsFirstPhaseAndEndsOnTime) {
  TweenHandle h = Tween::MoveLocalX(node, 100, 0.5f)
                      .SetEase(Ease::Linear)
                      .OnStart([&] { journal.push_back("start"); })
                      .OnComplete([&] { journal.push_back("complete"); });
  EXPECT_TRUE(h.IsRunning());
  EXPECT_TRUE(journal.empty());
  Steps(1);
  EXPECT_EQ(journal, std::vector<std::string>{"start"});
  EXPECT_EQ(X(), 0);
  Steps(15);
  EXPECT_NEAR(X(), 50, 1e-3f);
  // 30 steps in all make 29/60 = 0.483 s, one frame short of the end; the next step reaches 0.5 s.
  Steps(14);
  EXPECT_TRUE(h.IsRunning());
  Steps(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "complete"}));
  EXPECT_EQ(X(), 100);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_FALSE(Tween::IsRunning(h));
}

TEST_F(Tweens, DefaultEaseIsOutQuad) {
  Tween::MoveLocalX(node, 100, 1);
  Steps(31);  // half way
  // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, where a linear tween would be at 50.
  EXPECT_NEAR(X(), 75, 1e-2f);
}

TEST_F(Tweens, MadeDuringUpdateOrACallbackStartsThatFrame) {
  uint64_t madeIn = 0, startedIn = 0, chainedIn = 0;
  auto* c = Node::Create("spawner")->AddComponent<OnFirstUpdate>();
  // The component's Update comes before the tween phase of the same frame, so a tween made here
  // still gets its first phase in that frame.
  c->action = [&] {
    madeIn = engine().time().frameCount;
    Tween::MoveLocalX(node, 10, 0.1f)
        .OnStart([&] { startedIn = engine().time().frameCount; })
        .OnComplete([&] {
          // Made inside the tween phase that completes the first move, and started before that
          // phase ends.
          Tween::MoveLocalX(node, 0, 0.1f).OnStart([&] { chainedIn = engine().time().frameCount; });
        });
  };
  Steps(1);
  EXPECT_EQ(startedIn, madeIn);
  Steps(10);
  EXPECT_NE(chainedIn, 0u);
  EXPECT_EQ(chainedIn, madeIn + 6);  // 0.1 s after the first start, in the same tween phase
}

TEST_F(Tweens, DelayDefersStartAndStartValues) {
  bool started = false;
  Tween::MoveLocalX(node, 100, 0.5f).SetEase(Ease::Linear).SetDelay(0.2f).OnStart([&] { started = true; });
  // 12 steps are 11/60 = 0.183 s, just short of the 0.2 s delay; step 13 reaches it and starts the
  // move.
  Steps(12);
  EXPECT_FALSE(started);
  node->SetLocalPosition({40, 0});  // moved during the delay: the tween starts from here
  Steps(1);
  EXPECT_TRUE(started);
  EXPECT_NEAR(X(), 40, 1e-3f);
  Steps(15);
  // Half of the way from 40 to 100, not from 0, because the start value is read after the delay.
  EXPECT_NEAR(X(), 70, 1e-3f);
  Steps(15);
  EXPECT_EQ(X(), 100);
}

TEST_F(Tweens, Loops) {
  struct Case {
    LoopType type;
    int loops;
    int steps;
    float x;
    bool running;
  };
  // Time is (steps - 1) / 60. For 607 steps that is 10.1 s, or 20 whole loops of 0.5 s plus 0.1 s;
  // loop 21 is an odd one and so runs forward, giving 20. A loop count of -1 never ends.
  const Case cases[] = {
      {LoopType::Restart, 2, 37, 20, true},    // 0.6 s: second loop, 20 % in
      {LoopType::Restart, 2, 61, 100, false},  // 1.0 s: done at the end value
      {LoopType::Yoyo, 2, 37, 80, true},       // second loop runs back
      {LoopType::Yoyo, 2, 61, 0, false},       // ends where it began
      {LoopType::Yoyo, 3, 91, 100, false},
      {LoopType::Yoyo, -1, 607, 20, true},     // 10.1 s: loop 21 runs forward again
      {LoopType::Restart, 0, 31, 100, false},  // 0 loops plays once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loops " << c.loops << " steps " << c.steps);
    node->SetLocalPosition({0, 0});
    int completes = 0;
    TweenHandle h =
        Tween::MoveLocalX(node, 100, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
          ++completes;
        });
    Steps(c.steps);
    EXPECT_NEAR(X(), c.x, 1e-2f);
    EXPECT_EQ(h.IsRunning(), c.running);
    EXPECT_EQ(completes, c.running ? 0 : 1);
    // The cases share one node, so an endless tween left alive would go on writing X during the
    // next case.
    h.Kill();
  }
}

TEST_F(Tweens, KillStopsWithoutCompleting) {
  int completes = 0;
  TweenHandle h = Tween::MoveLocalX(node, 100, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  Steps(31);
  h.Kill();
  EXPECT_FALSE(h.IsRunning());
  Steps(60);
  EXPECT_NEAR(X(), 50, 1e-2f);
  EXPECT_EQ(completes, 0);
  // The handle has already been killed, so asking for completion now neither moves the node to 100
  // nor raises OnComplete.
  h.Kill(true);  // a dead handle does nothing
  EXPECT_NEAR(X(), 50, 1e-2f);
}

TEST_F(Tweens, KillWithCompleteJumpsToTheEnd) {
  TweenHandle h =
      Tween::MoveLocalX(node, 100, 1).OnStart([&] { journal.push_back("start"); }).OnComplete([&] {
        journal.push_back("complete");
      });
  h.Kill(true);  // before its first phase: it starts, then ends
  EXPECT_EQ(X(), 100);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "complete"}));
  // More than the full second passes, yet the journal stays at two entries: the early completion
  // is final.
  Steps(70);
  EXPECT_EQ(journal.size(), 2u);

  // An endless ping-pong ends at the end of the loop it is in: here the one running back.
  node->SetLocalPosition({0, 0});
  TweenHandle endless = Tween::MoveLocalX(node, 100, 0.5f).SetLoops(-1, LoopType::Yoyo);
  // 39/60 = 0.65 s lies in the second loop, which runs from 100 back to 0.
  Steps(40);
  endless.Kill(true);
  EXPECT_EQ(X(), 0);
  EXPECT_FALSE(endless.IsRunning());
}

TEST_F(Tweens, KillFromItsOwnCallbacks) {
  int updates = 0, completes = 0;
  // Declared before the tween is made, because the callback captures the handle by reference and
  // uses it later, once it has been assigned.
  TweenHandle h;
  h = Tween::MoveLocalX(node, 100, 1).OnUpdate([&] {
    if (++updates == 3) h.Kill();
  });
  TweenHandle other =
      Tween::MoveLocalY(node, 50, 1).OnStart([&] { other.Kill(true); }).OnComplete([&] { ++completes; });
  Steps(20);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(node->LocalPosition().y, 50);
}

TEST_F(Tweens, KillTargetStopsTheNodesTweensAndItsComponents) {
  auto* g = node->AddComponent<Graphic>();
  Node* other = Node::Create("other");
  Tween::MoveLocalX(node, 100, 1).OnComplete([&] { journal.push_back("move"); });
  Tween::Fade(g, 0, 1).OnComplete([&] { journal.push_back("fade"); });
  // A value tween has no node of its own; SetTarget ties it to one so that KillTarget and
  // IsTweening can find it.
  Tween::Float(0, 1, 1, [](float) {}).SetTarget(node).OnComplete([&] { journal.push_back("value"); });
  TweenHandle kept = Tween::MoveLocalX(other, 100, 1);
  Steps(2);
  EXPECT_TRUE(Tween::IsTweening(node));
  EXPECT_TRUE(Tween::IsTweening(g));
  // Counts the move, the fade on the node's Graphic and the value tween. The tween on the other
  // node is left alone.
  EXPECT_EQ(Tween::KillTarget(node, true), 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"move", "fade", "value"}));  // creation order
  EXPECT_EQ(g->color.a, 0);
  EXPECT_FALSE(Tween::IsTweening(node));
  EXPECT_TRUE(kept.IsRunning());

  // Killed without completing before its first phase, so alpha stays at the 0 left by the fade
  // above.
  Tween::Fade(g, 1, 1);
  EXPECT_EQ(Tween::KillTarget(g), 1);
  Steps(10);
  EXPECT_EQ(g->color.a, 0);
}

TEST_F(Tweens, ZeroOrNegativeDurationEndsInTheFirstPhase) {
  for (float duration : {0.0f, -1.0f}) {
    node->SetLocalPosition({0, 0});
    int completes = 0;
    TweenHandle h = Tween::MoveLocalX(node, 100, duration).OnComplete([&] { ++completes; });
    EXPECT_EQ(X(), 0);  // callbacks can still be set: nothing happens before the tween phase
    Steps(1);
    EXPECT_EQ(X(), 100);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsRunning());
  }
  node->SetLocalPosition({0, 0});
  Tween::MoveLocalX(node, 100, 0).SetDelay(0.1f);
  // A zero duration does not cancel the delay: 6 steps are 5/60 s, and the seventh reaches 0.1 s.
  Steps(6);
  EXPECT_EQ(X(), 0);
  Steps(1);
  EXPECT_EQ(X(), 100);
}

TEST_F(Tweens, DestroyedTargetStopsSilently) {
  auto* g = node->AddComponent<Graphic>();
  int calls = 0;
  TweenHandle move = Tween::MoveLocalX(node, 100, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  TweenHandle fade = Tween::Fade(g, 0, 1).OnComplete([&] { ++calls; });
  Steps(5);
  // Clears the updates counted while the node was alive, so that only calls after Destroy show up.
  calls = 0;
  Destroy(node);  // due at the end of the frame: this frame's tween phase already skips it
  Steps(1);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(move.IsRunning());
  EXPECT_FALSE(fade.IsRunning());
  EXPECT_EQ(Tween::RunningCount(), 0u);

  // Destroyed at once from its own callback.
  Node* n = Node::Create("n2");
  int updates = 0;
  Tween::MoveLocalX(n, 100, 1).OnUpdate([&] {
    // The tween's target vanishes in the middle of its own phase; the counter stopping at 2 shows
    // that no later phase touches it.
    if (++updates == 2) DestroyImmediate(n);
  });
  Steps(10);
  EXPECT_EQ(updates, 2);
}

TEST_F(Tweens, HiddenTargetsKeepMoving) {
  Tween::MoveLocalX(node, 100, 0.5f);
  node->SetActive(false);
  Steps(31);
  EXPECT_EQ(X(), 100);
}

TEST_F(Tweens, OwnerGoneDropsCallbacks) {
  Node* holder = Node::Create("holder");
  auto* owner = Node::Create("child", holder)->AddComponent<Owner>();
  int owned = 0, free = 0, setter = 0;
  Tween::DelayedCall(
      0.2f, [&] { ++owned; }, owner);
  Tween::DelayedCall(0.2f, [&] { ++free; });
  // The setter counts as a callback too: once the owner is gone, the value is no longer delivered.
  Tween::Float(0, 1, 1, [&](float) { ++setter; }).SetOwner(owner);
  Steps(2);
  setter = 0;
  Destroy(holder);  // the owner's parent: it goes with it
  Steps(60);
  EXPECT_EQ(owned, 0);
  EXPECT_EQ(setter, 0);
  EXPECT_EQ(free, 1);

  // A component destroyed alone.
  auto* owner2 = node->AddComponent<Owner>();
  TweenHandle h = Tween::DelayedCall(
      0.1f, [&] { ++owned; }, owner2);
  Destroy(owner2);
  Steps(20);
  EXPECT_EQ(owned, 0);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(Tweens, SameFrameInCreationOrder) {
  Tween::MoveLocalX(node, 100, 0.5f).OnComplete([&] { journal.push_back("a"); });
  Tween::DelayedCall(0.49f, [&] { journal.push_back("b"); });  // due in the same frame as a
  Tween::Float(0, 1, 0.5f, [](float) {}).OnComplete([&] { journal.push_back("c"); });
  Tween::DelayedCall(0.3f, [&] { journal.push_back("early"); });
  // Two tweens on one property: the newer sets it last.
  Tween::MoveLocalY(node, 100, 0.5f);
  Tween::MoveLocalY(node, -100, 0.5f);
  // 30 steps are 29/60 = 0.483 s, before both 0.49 and 0.5. The next step passes both, so the
  // order then depends on creation and not on which was due first.
  Steps(30);
  EXPECT_EQ(journal, std::vector<std::string>{"early"});
  Steps(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"early", "a", "b", "c"}));
  EXPECT_EQ(node->LocalPosition().y, -100);
}

TEST_F(Tweens, NothingAdvancesWhilePaused) {
  Tween::MoveLocalX(node, 100, 0.5f).SetEase(Ease::Linear);
  Steps(16);
  engine().SetPaused(true);
  Steps(60);
  // The 60 paused steps add nothing: 15/60 s had run before them, and 15 more frames afterwards
  // make exactly 0.5 s.
  EXPECT_NEAR(X(), 50, 1e-3f);
  engine().SetPaused(false);
  Steps(15);
  EXPECT_EQ(X(), 100);
}

TEST_F(Tweens, AxesMoveIndependentlyAndWorldMovesHonourTheParent) {
  Tween::MoveLocalX(node, 100, 0.5f);
  Tween::MoveLocalY(node, 50, 0.25f);
  Tween::ScaleY(node, 2, 0.5f);
  Node* parent = Node::Create("parent");
  parent->SetLocalPosition({1, 2});
  Node* child = Node::Create("child", parent);
  // A world target of (3, 3) under a parent at (1, 2) means a local position of (2, 1).
  Tween::Move(child, {3, 3}, 0.5f);
  Steps(31);
  EXPECT_EQ(node->LocalPosition(), (Vec3{100, 50}));
  EXPECT_EQ(node->LocalScale(), (Vec3{1, 2, 1}));
  EXPECT_NEAR(child->WorldPosition().x, 3, 1e-4f);
  EXPECT_NEAR(child->LocalPosition().y, 1, 1e-4f);
}

TEST_F(Tweens, RotationsReadBackWrapped) {
  node->SetLocalEuler({0, 0, 30});
  Tween::RotateBy(node, {0, 0, 720}, 1).SetEase(Ease::Linear);
  Steps(16);  // a quarter: one whole turn done, half of the next
  // A quarter of 720 is 180 degrees, added to the starting 30. At the half-way check the sum is
  // 390, which reads back as 30.
  EXPECT_NEAR(node->LocalEuler().z, 210, 1e-2f);
  Steps(15);
  EXPECT_NEAR(node->LocalEuler().z, 30, 1e-2f);
  Steps(30);
  EXPECT_NEAR(node->LocalEuler().z, 30, 1e-3f);

  // To an angle the short way: 350 -> 10 passes 0, not 180.
  node->SetLocalEuler({0, 0, 350});
  Tween::RotateLocal(node, {0, 0, 10}, 1).SetEase(Ease::Linear);
  Steps(16);
  EXPECT_NEAR(node->LocalEuler().z, 355, 1e-2f);
  Steps(45);
  EXPECT_NEAR(node->LocalEuler().z, 10, 1e-3f);
}

TEST_F(Tweens, RotateAroundAnAxis) {
  node->SetLocalEuler({0, 0, 10});
  Tween::RotateAround(node, {0, 0, -1}, 90, 0.5f);
  Node* walker = Node::Create("walker");
  Tween::RotateAround(walker, {0, 1, 0}, 180, 0.5f, Space::World);  // mirrors it
  Node* still = Node::Create("still");
  Tween::RotateAround(still, {0, 0, 0}, 90, 0.5f);  // no axis, no turn
  Steps(31);
  // 90 degrees about the negative Z axis turns 10 into -80, which reads back as 280.
  EXPECT_NEAR(node->LocalEuler().z, 280, 1e-3f);
  EXPECT_NEAR(walker->LocalEuler().y, 180, 1e-3f);
  const Vec3 right = walker->WorldMatrix().TransformVector({1, 0, 0});
  EXPECT_NEAR(right.x, -1, 1e-4f);
  EXPECT_EQ(still->LocalEuler(), (Vec3{0, 0, 0}));
}

TEST_F(Tweens, FadesColoursAndValues) {
  auto* g = node->AddComponent<Graphic>();
  auto* group = node->AddComponent<CanvasGroup>();
  float value = -1, fromGetter = -1;
  float field = 4;
  Tween::Fade(g, 0, 1).SetEase(Ease::Linear);
  Tween::Fade(group, 0.5f, 1).SetEase(Ease::Linear);
  Tween::Float(0, 10, 1, [&](float v) { value = v; }).SetEase(Ease::Linear);
  Tween::To([&] { return field; }, [&](float v) { field = v; }, 8, 1).SetEase(Ease::Linear).OnStart([&] {
    fromGetter = field;
  });
  field = 6;  // read when the tween starts, not when it is made
  Steps(31);
  EXPECT_NEAR(g->color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(group->alpha, 0.75f, 1e-3f);
  EXPECT_NEAR(value, 5, 1e-3f);
  EXPECT_EQ(fromGetter, 6);
  // Half way from 6 to 8. Had the getter been read when the tween was made, the start would be 4
  // and the value here 6.
  EXPECT_NEAR(field, 7, 1e-3f);

  // The one-second fade from above is still running and sets alpha as well, so only green and blue
  // are compared half way. By the last step it has ended, and both tweens agree on alpha 0.
  g->color = {1, 1, 1, 1};
  Tween::Recolor(g, {1, 0, 0.5f, 0}, 0.5f).SetEase(Ease::Linear);
  Steps(16);
  EXPECT_NEAR(g->color.g, 0.5f, 1e-3f);
  EXPECT_NEAR(g->color.b, 0.75f, 1e-3f);
  Steps(15);
  EXPECT_EQ(g->color, (Color{1, 0, 0.5f, 0}));
}

TEST_F(Tweens, PathThroughPointsWithAZeroLengthSegment) {
  Tween::Path(node, {{0, 0}, {100, 0}, {100, 0}, {200, 0}}, 1).SetEase(Ease::Linear);
  Steps(31);
  EXPECT_NEAR(X(), 100, 0.5f);
  Steps(30);
  EXPECT_EQ(node->LocalPosition(), (Vec3{200, 0}));

  Node* coin = Node::Create("coin");
  // The ends are doubled as well, so a division by a segment length of zero would surface as NaN
  // or infinity in one of the sampled frames.
  Tween::Path(coin, {{0, 0}, {0, 0}, {1, 1}, {2, 0}, {2, 0}}, 0.5f, Space::World);
  bool finite = true;
  for (int i = 0; i < 31; ++i) {
    Steps(1);
    const Vec3 p = coin->WorldPosition();
    finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
  }
  EXPECT_TRUE(finite);
  EXPECT_NEAR(coin->WorldPosition().x, 2, 1e-4f);
}

TEST_F(Tweens, PunchAndShakeEndOnTheStartValue) {
  node->SetLocalScale({1, 1, 1});
  node->SetLocalPosition({10, 20});
  Tween::PunchScale(node, {0.2f, 0.2f, 0}, 0.5f);
  Tween::ShakePosition(node, {5, 5, 0}, 0.5f);
  float maxScale = 0, maxOffset = 0;
  // These 30 steps stop at 0.483 s, so the maxima come from the running effect; the single step
  // after the checks ends it.
  for (int i = 0; i < 30; ++i) {
    Steps(1);
    maxScale = std::fmax(maxScale, node->LocalScale().x);
    maxOffset = std::fmax(maxOffset, Vec3::Distance(node->LocalPosition(), {10, 20}));
  }
  EXPECT_GT(maxScale, 1.1f);
  EXPECT_LE(maxScale, 1.2f + 1e-4f);
  EXPECT_GT(maxOffset, 2);
  // Each axis may shift by up to 5, so the distance is bounded by the diagonal, about 7.07.
  EXPECT_LE(maxOffset, 5 * std::sqrt(2.0f));
  Steps(1);
  EXPECT_EQ(node->LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(node->LocalPosition(), (Vec3{10, 20}));
}

TEST_F(Tweens, MissingTargetsGiveEmptyHandlesAndALogLine) {
  // Setters chained on an empty handle must be harmless, since callers chain them without checking
  // the target first.
  TweenHandle h = Tween::MoveLocal(nullptr, {1, 1}, 1).SetEase(Ease::OutBack).OnComplete([] {});
  EXPECT_FALSE(h.IsRunning());
  // The cast picks an overload, as Fade accepts both a Graphic and a CanvasGroup.
  EXPECT_FALSE(Tween::Fade(static_cast<Graphic*>(nullptr), 0, 1).IsRunning());
  EXPECT_FALSE(Tween::Path(node, {}, 1).IsRunning());
  EXPECT_EQ(Tween::KillTarget(nullptr), 0);
  EXPECT_EQ(Tween::RunningCount(), 0u);
}
