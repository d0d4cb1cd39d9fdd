#include "engine/tween/tween_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/tween/tween.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class SequenceOwner : public Component {};

// Timing as in the tween tests: after n Steps a sequence made before them has run (n - 1) / 60 s.
class Sequences : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    node = Node::Create("n");
  }
  void Steps(int n) { engine().StepFrames(n); }
  float X() const { return node->LocalPosition().x; }
  TweenHandle MoveX(float x, float seconds) {
    return Tween::MoveLocalX(node, x, seconds).SetEase(Ease::Linear);
  }
  Node* node = nullptr;
  std::vector<std::string> journal;
};

}  // namespace

TEST_F(Sequences, AppendJoinIntervalAndCallbackTiming) {
  double calledAt = -1;
  const double t0 = engine().time().time;
  TweenSequence s = Tween::Sequence()
                        .Append(MoveX(100, 0.5f))
                        .AppendInterval(0.25f)
                        .AppendCallback([&] { calledAt = engine().time().time; })
                        .Append(MoveX(0, 0.5f))
                        .Join(Tween::ScaleX(node, 2, 0.25f).SetEase(Ease::Linear));
  s.OnComplete([&] { journal.push_back("done"); });
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  Steps(31);  // 0.5 s
  EXPECT_EQ(X(), 100);
  Steps(15);  // 0.75 s: the callback, and the second move starts from where the first ended
  EXPECT_NEAR(calledAt - t0, 46 / 60.0, 1e-4);
  EXPECT_NEAR(X(), 100, 1e-3f);
  Steps(15);  // 1.0 s
  EXPECT_NEAR(X(), 50, 1e-2f);
  EXPECT_EQ(node->LocalScale().x, 2);
  EXPECT_TRUE(s.IsRunning());
  Steps(15);  // 1.25 s
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(journal, std::vector<std::string>{"done"});
  EXPECT_FALSE(s.IsRunning());
}

TEST_F(Sequences, InsertAndPartDelays) {
  float value = -1;
  Tween::Sequence()
      .Insert(0.3f, Tween::Float(0, 1, 0.2f, [&](float v) { value = v; }).SetEase(Ease::Linear))
      .Append(MoveX(100, 0.2f).SetDelay(0.1f));  // at 0.5, moving from 0.6
  Steps(18);                                     // 0.283 s
  EXPECT_EQ(value, -1);
  Steps(1);  // 0.3 s
  EXPECT_NEAR(value, 0, 1e-4f);
  Steps(6);  // 0.4 s
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  Steps(12);  // 0.6 s
  EXPECT_EQ(value, 1);
  EXPECT_NEAR(X(), 0, 1e-2f);
  Steps(6);  // 0.7 s
  EXPECT_NEAR(X(), 50, 1e-2f);
}

TEST_F(Sequences, RestartLoopsRewindAndRunCallbacksEachPass) {
  int calls = 0, completes = 0;
  Tween::Sequence()
      .Append(MoveX(100, 0.5f))
      .Append(MoveX(200, 0.5f))
      .AppendCallback([&] { ++calls; })
      .SetLoops(2)
      .OnComplete([&] { ++completes; });
  Steps(60);  // 0.983 s
  EXPECT_NEAR(X(), 196.67f, 1e-2f);
  EXPECT_EQ(calls, 0);
  Steps(1);  // 1.0 s: the first pass ends (callback) and the second begins from the rewound start
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(X(), 0, 1e-2f);
  Steps(15);  // 1.25 s: half way through the first move again
  EXPECT_NEAR(X(), 50, 1e-2f);
  Steps(45);  // 2.0 s
  EXPECT_EQ(X(), 200);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(completes, 1);
}

TEST_F(Sequences, YoyoRunsTheTimelineBack) {
  int calls = 0;
  Tween::Sequence()
      .Append(MoveX(100, 0.5f))
      .Append(MoveX(200, 0.5f))
      .AppendCallback([&] { ++calls; })
      .SetLoops(2, LoopType::Yoyo);
  Steps(76);  // 1.25 s: 0.75 s into the timeline, going back
  EXPECT_NEAR(X(), 150, 1e-2f);
  Steps(30);  // 1.75 s: 0.25 s into it
  EXPECT_NEAR(X(), 50, 1e-2f);
  Steps(15);
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(calls, 1);  // going back runs no callbacks
}

TEST_F(Sequences, KillingPartsTargetsAndOwners) {
  Node* other = Node::Create("other");
  int calls = 0;
  TweenSequence s = Tween::Sequence()
                        .Append(Tween::MoveLocalX(other, 100, 0.5f))
                        .Join(MoveX(100, 0.5f))
                        .AppendCallback([&] { ++calls; });
  Steps(10);
  EXPECT_TRUE(Tween::IsTweening(other));
  EXPECT_EQ(Tween::KillTarget(other), 1);  // that part stops; the sequence goes on
  const float otherX = other->LocalPosition().x;
  Steps(30);
  EXPECT_EQ(other->LocalPosition().x, otherX);
  EXPECT_EQ(X(), 100);
  EXPECT_EQ(calls, 1);

  auto* owner = other->AddComponent<SequenceOwner>();
  TweenSequence owned = Tween::Sequence().AppendInterval(0.2f).AppendCallback([&] { ++calls; });
  owned.SetOwner(owner);
  Destroy(other);
  Steps(30);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(owned.IsRunning());

  // Completing jumps to the end, running the callbacks on the way in order.
  TweenSequence jump = Tween::Sequence()
                           .AppendCallback([&] { journal.push_back("a"); })
                           .Append(MoveX(0, 1))
                           .AppendCallback([&] { journal.push_back("b"); });
  jump.OnComplete([&] { journal.push_back("done"); });
  Steps(2);
  jump.Kill(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "done"}));
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(s.IsRunning(), false);
}

TEST_F(Sequences, MisuseIsLoggedAndIgnored) {
  const size_t mark = Log::Count();
  TweenHandle running = MoveX(100, 1);
  TweenSequence s = Tween::Sequence().Append(MoveX(50, 0.5f));
  Steps(1);
  s.Append(MoveX(10, 0.5f));          // already started
  Tween::Sequence().Append(running);  // already running on its own
  Tween::Sequence().Append(s);
  EXPECT_TRUE(Log::ContainsSince(mark, "tween sequence already started:"));
  EXPECT_TRUE(Log::ContainsSince(mark, "tween sequence part in use:"));
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
  EXPECT_TRUE(running.IsRunning());
  // An empty sequence ends at once.
  bool done = false;
  Tween::Sequence().OnComplete([&] { done = true; });
  Steps(1);
  EXPECT_TRUE(done);
}
