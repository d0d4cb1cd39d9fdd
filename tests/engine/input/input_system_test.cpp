#include "engine/input/input_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "pointer_fixture.h"

namespace engine::testing {
namespace {

using InputSystemTest = PointerTest;

TEST_F(InputSystemTest, MainPointerIsPolledPerFrame) {
  struct Frame {
    const char* name;
    void (*feed)(InputSystem&);
    bool held, pressed, released;
  };
  const Frame frames[] = {
      {"idle", [](InputSystem&) {}, false, false, false},
      {"press",
       [](InputSystem& in) {
         in.PressFinger(0, {10, 20});
       },
       true, true, false},
      {"hold",
       [](InputSystem& in) {
         in.MoveFinger(0, {30, 40});
       },
       true, false, false},
      {"another finger is not the main pointer",
       [](InputSystem& in) {
         in.PressFinger(1, {5, 5});
       },
       true, false, false},
      {"release", [](InputSystem& in) { in.ReleaseFinger(0); }, false, false, true},
      {"after", [](InputSystem&) {}, false, false, false},
      {"tap within one frame",
       [](InputSystem& in) {
         in.PressFinger(0, {1, 1});
         in.ReleaseFinger(0);
       },
       false, true, true},
  };
  for (const Frame& f : frames) {
    f.feed(input());
    engine().Step();
    EXPECT_EQ(input().IsPointerHeld(), f.held) << f.name;
    EXPECT_EQ(input().WasPointerPressed(), f.pressed) << f.name;
    EXPECT_EQ(input().WasPointerReleased(), f.released) << f.name;
  }
  EXPECT_EQ(input().pointerPosition(), (Vec2{1, 1}));
}

TEST_F(InputSystemTest, TouchesKeepPressOrderPositionsAndPhases) {
  input().PressFinger(3, {100, 100});
  engine().Step();
  input().PressFinger(0, {200, 200});
  input().MoveFinger(3, {110, 90});
  input().MoveFinger(3, {120, 80});  // several moves in a frame add up
  engine().Step();
  ASSERT_EQ(input().touchCount(), 2);
  const Touch& first = input().GetTouch(0);
  EXPECT_EQ(first.fingerId, 3);
  EXPECT_EQ(first.phase, TouchPhase::Moved);
  EXPECT_EQ(first.position, (Vec2{120, 80}));
  EXPECT_EQ(first.deltaPosition, (Vec2{20, -20}));
  EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Began);
  engine().Step();
  EXPECT_EQ(input().FindTouch(3)->phase, TouchPhase::Stationary);
  EXPECT_EQ(input().FindTouch(3)->deltaPosition, (Vec2{0, 0}));
  EXPECT_EQ(input().FindTouch(7), nullptr);
  input().ReleaseFinger(3);
  engine().Step();
  EXPECT_EQ(input().FindTouch(3)->phase, TouchPhase::Ended);
  engine().Step();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).fingerId, 0);
}

TEST_F(InputSystemTest, BackKeyIsPressedForOneFrame) {
  input().PressBack();
  EXPECT_FALSE(input().WasBackPressed());  // queued until the next frame
  engine().Step();
  EXPECT_TRUE(input().WasBackPressed());
  EXPECT_TRUE(input().WasKeyPressed(KeyCode::Escape));
  EXPECT_FALSE(input().WasKeyPressed(KeyCode::Return));
  engine().Step();
  EXPECT_FALSE(input().WasBackPressed());
}

TEST_F(InputSystemTest, ShakeIsOneRiseOfYByMoreThanTwo) {
  engine().Step();
  EXPECT_EQ(input().acceleration(), (Vec3{0, -1, 0}));  // upright portrait
  float previous = input().acceleration().y;
  int rises = 0;
  bool upsideDown = false;
  input().Shake();
  for (int i = 0; i < 10; ++i) {
    engine().Step();
    float y = input().acceleration().y;
    if (y - previous > 2) ++rises;
    upsideDown = upsideDown || y > 0.9f;
    previous = y;
  }
  EXPECT_EQ(rises, 1);
  EXPECT_FALSE(upsideDown);  // a shake is not a flip
  EXPECT_EQ(input().acceleration(), (Vec3{0, -1, 0}));
}

// The desktop keys: arrows tilt while held, F turns the phone over, S shakes, Escape is back.
TEST_F(InputSystemTest, DesktopKeysTiltFlipAndShakeThePhone) {
  auto key = [&](SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    input().HandleSdlEvent(e);
    engine().Step();
  };
  key(SDLK_RIGHT, true);
  EXPECT_GT(input().acceleration().x, 0.9f);
  EXPECT_TRUE(input().WasKeyPressed(KeyCode::Right));
  key(SDLK_RIGHT, false);
  EXPECT_EQ(input().acceleration(), (Vec3{0, -1, 0}));
  key(SDLK_LEFT, true);
  EXPECT_LT(input().acceleration().x, -0.9f);
  key(SDLK_LEFT, false);
  key(SDLK_f, true);
  EXPECT_GT(input().acceleration().y, 0.9f);
  key(SDLK_f, false);
  key(SDLK_f, true);
  EXPECT_EQ(input().acceleration(), (Vec3{0, -1, 0}));
  key(SDLK_s, true);  // the drop frame
  float low = input().acceleration().y;
  engine().Step();
  EXPECT_GT(input().acceleration().y - low, 2);
  key(SDLK_ESCAPE, true);
  EXPECT_TRUE(input().WasBackPressed());
}

}  // namespace
}  // namespace engine::testing
