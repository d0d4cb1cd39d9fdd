// The show and hide animation components: slide, pop, pulse, fade and scrollbar sweep.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "game/ui_anim/ui_anim_fixture.h"
#include "ui_anim/ScaleAnimatoion.h"
#include "ui_anim/ScrollbarAnimation.h"
#include "ui_anim/UIFadeAnimation.h"
#include "ui_anim/UIMoveXAnimation.h"
#include "ui_anim/UIScaleAnimatoion.h"

namespace {

using engine::Vec3;

// Tests set the component's fields between Attach and SetActive(true), so that the first showing
// already uses them.
class ShowHideTest : public UIAnimTest {
 protected:
  // Hidden first, so the component sees its element being shown.
  template <class T>
  T* Attach() {
    element_->SetActive(false);
    return element_->AddComponent<T>();
  }
  float X() { return element_->LocalPosition().x; }
};

TEST_F(ShowHideTest, SlideInOvershootsThenRestsAndCloseSlidesOutHidesAndResets) {
  auto* slide = Attach<UIMoveXAnimation>();
  slide->srcX = 800;
  // The y of 40 is there to show that sliding in changes x alone.
  element_->SetLocalPosition({0, 40, 0});
  element_->SetActive(true);
  engine_->Step();
  // After one frame the element must still be near srcX; the tolerance covers the distance moved
  // in that frame.
  EXPECT_NEAR(X(), 800, 40);
  float lowest = X();
  for (int i = 0; i < 40; ++i) {
    engine_->Step();
    lowest = std::min(lowest, X());
  }
  EXPECT_LT(lowest, -1);  // the ease-out-back overshoot
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FLOAT_EQ(element_->LocalPosition().y, 40);
  EXPECT_FALSE(slide->_descr.IsRunning());

  int ended = 0;
  // The callback hides the element itself, as a caller would, and the count shows that it runs
  // once, even though frames go on after the slide has ended.
  slide->Close([&] {
    ++ended;
    element_->SetActive(false);
  });
  float highest = X();
  for (int i = 0; i < 40; ++i) {
    engine_->Step();
    if (element_->activeSelf()) highest = std::max(highest, X());
  }
  // The closing slide goes past srcX, 800, before it ends, so the highest x seen while shown must
  // exceed it.
  EXPECT_GT(highest, 801);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(element_->activeSelf());
  // Hiding after the close resets the whole position: y, which was 40 through the slide-in, is 0
  // as well.
  EXPECT_EQ(element_->LocalPosition(), Vec3(0, 0, 0));
}

TEST_F(ShowHideTest, HidingMidSlideRestsTheElementSoTheNextShowingOpensInPlace) {
  auto* slide = Attach<UIMoveXAnimation>();
  slide->srcX = 800;
  // The first pass hides the element part of the way in, the second without any engine time after
  // showing. The second pass also starts from an element that was hidden during its closing slide.
  for (float hiddenAfter : {0.15f, 0.0f}) {
    SCOPED_TRACE(hiddenAfter);
    element_->SetActive(true);
    Wait(hiddenAfter);
    element_->SetActive(false);  // mid slide-in
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FALSE(slide->_descr.IsRunning());
    element_->SetActive(true);
    Wait(1.0f);
    // A component that took the interrupted x as its resting place would stop somewhere between 0
    // and 800 here.
    EXPECT_FLOAT_EQ(X(), 0);  // its home, not the half-way x
    // Close accepts an empty callback; here the test hides the element before the slide can end.
    slide->Close(nullptr);
    Wait(0.1f);
    element_->SetActive(false);  // mid closing slide
    EXPECT_FLOAT_EQ(X(), 0);
  }
}

TEST_F(ShowHideTest, WorldSlideUsesWorldX) {
  auto* slide = Attach<UIMoveXAnimation>();
  slide->bLocal = false;
  slide->srcX = -3;  // world units
  element_->SetActive(true);
  engine_->Step();
  // The start is read as a world x, so the check uses the world position and not the helper X(),
  // which is local.
  EXPECT_NEAR(element_->WorldPosition().x, -3, 0.2f);
  Wait(0.6f);
  EXPECT_NEAR(element_->WorldPosition().x, 0, 1e-4f);
}

TEST_F(ShowHideTest, PopInRestartsFromItsStartWhenShownAgain) {
  auto* pop = Attach<UIScaleAnimatoion>();
  element_->SetActive(true);
  engine_->Step();
  EXPECT_NEAR(element_->LocalScale().x, 0.1f, 0.05f);
  // The pop scales z along with x, so z is small at the start too.
  EXPECT_LT(element_->LocalScale().z, 0.2f);
  Wait(0.2f);
  element_->SetActive(false);
  float stood = element_->LocalScale().x;
  // Hiding leaves the scale where the pop had brought it. The value near 0.1 after the next
  // showing therefore comes from the restart and not from the hiding.
  EXPECT_GT(stood, 0.3f);
  element_->SetActive(true);
  engine_->Step();
  EXPECT_NEAR(element_->LocalScale().x, 0.1f, 0.05f);
  Wait(0.6f);
  EXPECT_EQ(element_->LocalScale(), Vec3(1, 1, 1));
  EXPECT_FALSE(pop->_descr.IsRunning());
}

TEST_F(ShowHideTest, PulseSwingsAndStopsBackAtTheOwnScale) {
  element_->SetLocalScale({2, 2, 1});
  auto* pulse = Attach<ScaleAnimatoion>();
  pulse->targetScale = 3;
  element_->SetActive(true);
  Wait(0.5f);
  // One swing takes half a second: from the element's own 2 up to 3, and back to 2 at one second.
  EXPECT_NEAR(element_->LocalScale().x, 3, 0.05f);
  Wait(0.5f);
  EXPECT_NEAR(element_->LocalScale().x, 2, 0.1f);  // within a frame of the steep end of the ease
  // This stops the pulse in the middle of a swing, so the exact own scale afterwards must have
  // been put back by StopAnimation.
  Wait(0.25f);
  pulse->StopAnimation();
  EXPECT_EQ(element_->LocalScale(), Vec3(2, 2, 1));
  EXPECT_FALSE(pulse->_descr.IsRunning());

  pulse->StartAnimation();
  Wait(0.2f);
  element_->SetActive(false);  // hiding stops it too
  EXPECT_EQ(element_->LocalScale(), Vec3(2, 2, 1));

  // With autoPlay off, showing the element does not start the pulse.
  pulse->autoPlay = false;
  element_->SetActive(true);
  Wait(0.3f);
  EXPECT_FALSE(pulse->_descr.IsRunning());
}

TEST_F(ShowHideTest, FadeReadsValuesOnBothScales) {
  struct Case {
    float from, to, startAlpha, endAlpha;
  };
  // Values above 1 are read on the 0 to 255 scale: 216 ends at 216 / 255, about 0.847, and 128 at
  // about 0.502. Values up to 1 are taken as they are, so a target of 1 is full alpha and not 1 /
  // 255.
  for (const Case& c :
       {Case{255, 216, 1.0f, 216 / 255.0f}, Case{0.25f, 1, 0.25f, 1.0f}, Case{0, 128, 0, 128 / 255.0f}}) {
    SCOPED_TRACE(c.to);
    element_->SetActive(false);
    // Components of the previous case are destroyed at once, so each case runs with exactly one
    // fade and one image and no earlier fade writes to the new image.
    for (auto* old : element_->GetComponents<UIFadeAnimation>()) engine::DestroyImmediate(old);
    for (auto* old : element_->GetComponents<engine::Image>()) engine::DestroyImmediate(old);
    auto* image = element_->AddComponent<engine::Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1};
    auto* fade = element_->AddComponent<UIFadeAnimation>();
    fade->fromAlpha = c.from;
    fade->targetAlpha = c.to;
    // The mark limits the search to lines logged in this case; otherwise a line from an earlier
    // case would satisfy it.
    size_t mark = engine::Log::Count();
    element_->SetActive(true);
    engine_->Step();
    EXPECT_NEAR(image->color.a, c.startAlpha, 0.05f);
    Wait(0.6f);
    EXPECT_NEAR(image->color.a, c.endAlpha, 1e-4f);
    // The fade must leave the colour channels alone and write alpha only.
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
    EXPECT_TRUE(engine::Log::ContainsSince(mark, "bgcolor on last:"));
  }
}

TEST_F(ShowHideTest, ScrollbarSweepsTenSecondsEachWay) {
  engine::Node* handle = engine::Node::Create("Handle", element_);
  auto* bar = element_->AddComponent<engine::Scrollbar>();
  bar->handleRect = handle;
  auto* sweep = element_->AddComponent<ScrollbarAnimation>();
  sweep->mScrollbar = bar;
  Wait(5);
  EXPECT_NEAR(bar->value, 0.5f, 0.01f);
  // The value rises by 0.1 a second, so 1 is reached at ten seconds. The extra 0.05 s carries the
  // sweep past the end, where bAdd turns false.
  Wait(5.05f);
  EXPECT_NEAR(bar->value, 1, 0.01f);
  EXPECT_FALSE(sweep->bAdd);
  Wait(2);
  // Two seconds down from 1 at 0.1 a second gives 0.8; the tolerance covers the small surplus of
  // the wait before.
  EXPECT_NEAR(bar->value, 0.8f, 0.01f);
  sweep->mScrollbar.reset();  // without a scrollbar it does nothing
  Wait(1);
  EXPECT_NEAR(bar->value, 0.8f, 0.01f);
}

}  // namespace
