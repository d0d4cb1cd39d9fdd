/*
 * Drives an Animator built from a template and reads the sprite path on the Image beside it to see
 * which frame is shown. Engine steps advance the clip, while Play and PlayFromStart switch the
 * sprite at once. Frame times follow from the rates in the template: 0.5 s a frame for idle, 0.1 s
 * for walk and die.
 */
#include "engine/ui/animator.h"

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/render/offscreen_fixture.h"
#include "engine/ui/image.h"

namespace engine::testing {
namespace {

class AnimatorTest : public OffscreenTest {
 protected:
  Animator* Load() {
    size_t mark = Log::Count();
    Node* proto = Templates::Parse(R"({"name": "Walker", "components": [
        {"type": "Image"},
        {"type": "Animator", "defaultState": "idle", "states": [
          {"name": "idle", "frames": ["A/idle0", "A/idle1"], "frameRate": 2, "loop": true},
          {"name": "walk", "frames": ["A/walk0", "A/walk1", "A/walk2"], "frameRate": 10, "loop": true},
          {"name": "die", "frames": ["A/die0", "A/die1"], "frameRate": 10, "loop": false}]}]})",
                                   "inline");
    // Not an ASSERT, because those return without a value and this function returns a pointer.
    // Callers check for null instead.
    EXPECT_NE(proto, nullptr) << ::testing::PrintToString(Log::Since(mark));
    if (!proto) return nullptr;
    Node* n = Instantiate(proto, canvas);
    // The instance does not depend on the prototype, which the caller of Parse has to delete.
    delete proto;
    return n->GetComponent<Animator>();
  }
  std::string Shown(Animator* a) { return a->node()->GetComponent<Image>()->sprite.path; }
};

TEST_F(AnimatorTest, PlaysFramesAtTheirRateInEngineTime) {
  Animator* a = Load();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->currentState(), "idle");
  EXPECT_EQ(Shown(a), "A/idle0");
  engine_->StepSeconds(0.4f);
  EXPECT_EQ(Shown(a), "A/idle0");
  engine_->StepSeconds(0.2f);
  EXPECT_EQ(Shown(a), "A/idle1");
  // 1.1 s in all; the two idle frames last 1 s together, so the clip is 0.1 s into its second
  // pass.
  engine_->StepSeconds(0.5f);
  EXPECT_EQ(Shown(a), "A/idle0") << "looped";

  a->Play("walk");
  EXPECT_EQ(Shown(a), "A/walk0");
  engine_->StepFrames(7);  // 0.117 s
  EXPECT_EQ(Shown(a), "A/walk1");
  a->Play("walk");  // the current state again: no restart
  EXPECT_EQ(Shown(a), "A/walk1");
  engine_->StepFrames(6);  // 0.217 s in all
  EXPECT_EQ(Shown(a), "A/walk2");
  a->PlayFromStart("walk");
  EXPECT_EQ(Shown(a), "A/walk0");

  // Paused engine time does not advance the clip.
  engine_->SetPaused(true);
  engine_->StepSeconds(1);
  EXPECT_EQ(Shown(a), "A/walk0");
  engine_->SetPaused(false);
}

TEST_F(AnimatorTest, OneShotHoldsItsLastFrame) {
  Animator* a = Load();
  ASSERT_NE(a, nullptr);
  a->Play("die");
  EXPECT_TRUE(a->isPlaying());
  // Far past the 0.2 s that the two frames last.
  engine_->StepSeconds(1);
  EXPECT_EQ(Shown(a), "A/die1");
  EXPECT_FALSE(a->isPlaying());
  a->Play("die");
  EXPECT_EQ(Shown(a), "A/die1") << "replaying the finished current state does not restart it";
}

TEST_F(AnimatorTest, DisabledAnimatorAndUnknownStatesChangeNothing) {
  Animator* a = Load();
  ASSERT_NE(a, nullptr);
  a->Play("walk");
  a->SetEnabled(false);
  engine_->StepSeconds(1);
  // Play had already set the first frame; a second of disabled time moves it no further.
  EXPECT_EQ(Shown(a), "A/walk0");
  size_t mark = Log::Count();
  a->Play("fly");
  EXPECT_EQ(a->currentState(), "walk");
  EXPECT_TRUE(Log::ContainsSince(mark, "fly"));
}

}  // namespace
}  // namespace engine::testing
