// The real main menu in a window (SDL's dummy video driver): frame after frame of its animations,
// under the privacy dialog and after it, the window redraws only what changed and shows what a full
// redraw shows.
#include <stdlib.h>

#include "engine/render/composed_picture.h"
#include "engine/render/offscreen_fixture.h"
#include "engine/render/renderer.h"
#include "game_scene_fixture.h"

namespace {

class MainMenuWindowTest : public GameSceneTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GameSceneTest::SetUp();
    headless_ = false;
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    unsetenv("SDL_VIDEODRIVER");
  }
  engine::Renderer& renderer() { return engine_->Get<engine::Renderer>(); }

  // Runs `frames` frames, each drawn in the window and checked against a full redraw; counts the
  // frames drawn only in part and those not drawn at all.
  void PlayFrames(int frames, int& partial, int& skipped) {
    partial = skipped = 0;
    for (int i = 0; i < frames; ++i) {
      engine_->Step();
      uint64_t before = renderer().framesSkipped();
      renderer().DrawFrame();
      ASSERT_TRUE(engine::testing::WindowMatchesFullRedraw(renderer())) << "frame " << i;
      long long area = engine::testing::RedrawnArea(renderer());
      if (renderer().framesSkipped() > before) ++skipped;
      if (area > 0 && area < engine::testing::WindowPictureArea(renderer())) ++partial;
    }
  }
};

TEST_F(MainMenuWindowTest, AnimatedMenuRedrawsOnlyWhatChangedAndLooksLikeAFullRedraw) {
  BootToMainMenu();
  ASSERT_TRUE(renderer().windowed());
  ASSERT_TRUE(Shown("PanelPrivacy"));
  engine_->StepSeconds(1);
  int partial = 0, skipped = 0;
  // The menu animates under the privacy dialog: hidden changes are not drawn.
  PlayFrames(40, partial, skipped);
  EXPECT_GT(skipped, 30) << "the logo and the start button animate under the dialog's opaque body";
  // Agreeing closes the dialog (a full redraw or large boxes), then the menu's own animations.
  Do("tap PanelPrivacy/Body/SelectRow");
  Do("tap PanelPrivacy/Body/Buttons/BtnAgree");
  PlayFrames(20, partial, skipped);
  ASSERT_FALSE(Shown("PanelPrivacy"));
  const uint64_t composed = engine::ComposedPicture::compositions();
  PlayFrames(60, partial, skipped);
  EXPECT_EQ(partial + skipped, 60) << "the animated logo and start button never draw the whole screen";
  // At the window's resolution a step of the animations can land on the pixels shown: not drawn.
  EXPECT_GT(partial, 30) << "the animated logo and start button are drawn again";
  EXPECT_LT(engine::ComposedPicture::compositions() - composed, 5u)
      << "the start button's panel, its size changing with its scale, is not composed every frame";
}

}  // namespace
