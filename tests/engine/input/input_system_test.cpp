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

// The mouse is finger 0; a held Ctrl pins finger 1 where the mouse first went down.
TEST_F(InputSystemTest, DesktopMouseDrivesFingersAndCtrlPinsASecondOne) {
  bool ownVideo = SDL_WasInit(SDL_INIT_VIDEO) == 0;
  if (ownVideo) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  }
  // Half the reference size: window pixels map to reference pixels times two, y flipped.
  SDL_Window* w = SDL_CreateWindow("t", 0, 0, 360, 640, SDL_WINDOW_HIDDEN);
  if (!w) GTEST_SKIP() << SDL_GetError();
  Uint32 id = SDL_GetWindowID(w);
  auto mouse = [&](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = id;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = id;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    input().HandleSdlEvent(e);
  };
  auto key = [&](Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    input().HandleSdlEvent(e);
  };
  mouse(SDL_MOUSEBUTTONDOWN, 50, 600);
  engine().Step();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).fingerId, 0);
  EXPECT_EQ(input().GetTouch(0).position, (Vec2{100, 80}));
  mouse(SDL_MOUSEMOTION, 60, 600);
  mouse(SDL_MOUSEBUTTONUP, 60, 600);
  engine().Step();
  EXPECT_EQ(input().GetTouch(0).position, (Vec2{120, 80}));
  EXPECT_TRUE(input().WasPointerReleased());

  key(SDL_KEYDOWN, SDLK_LCTRL);
  mouse(SDL_MOUSEBUTTONDOWN, 100, 100);  // pins finger 1 here
  mouse(SDL_MOUSEBUTTONUP, 100, 100);    // the pinned finger stays down
  engine().Step();
  mouse(SDL_MOUSEBUTTONDOWN, 200, 100);  // the mouse is finger 0 again
  engine().Step();
  mouse(SDL_MOUSEMOTION, 250, 100);  // a pinch: finger 0 moves away from the pinned one
  engine().Step();
  ASSERT_EQ(input().touchCount(), 2);
  EXPECT_EQ(input().GetTouch(0).fingerId, 1);
  EXPECT_EQ(input().GetTouch(0).position, (Vec2{200, 1080}));
  EXPECT_EQ(input().GetTouch(1).fingerId, 0);
  EXPECT_EQ(input().GetTouch(1).position, (Vec2{500, 1080}));
  // Ctrl let go while the mouse is held: the pinned finger waits for the mouse button, and both lift
  // in one frame (two taps at once).
  key(SDL_KEYUP, SDLK_LCTRL);
  engine().Step();
  ASSERT_EQ(input().touchCount(), 2);
  EXPECT_NE(input().GetTouch(0).phase, TouchPhase::Ended);
  mouse(SDL_MOUSEBUTTONUP, 250, 100);
  engine().Step();
  ASSERT_EQ(input().touchCount(), 2);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Ended);
  // Without the mouse held, letting go of Ctrl lifts the pinned finger at once.
  key(SDL_KEYDOWN, SDLK_LCTRL);
  mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  engine().Step();
  key(SDL_KEYUP, SDLK_LCTRL);
  engine().Step();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  SDL_DestroyWindow(w);
  if (ownVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine::testing
