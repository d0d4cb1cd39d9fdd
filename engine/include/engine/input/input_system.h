// Pointer, touch, key and accelerometer input. Raw events are queued (by the window's SDL events or
// by code: tests, automation) and handled at the start of the next frame, in the input phase: the
// polled state is updated and pointer events are dispatched to interface elements.
//
// Desktop mapping: the left mouse button is finger 0. While Ctrl or Alt is held, the first mouse
// press pins finger 1 at the press position (it stays down, even after the button is released,
// until the modifier is released); later presses drive finger 0 — two fingers for two-button
// levels and pinches. Arrow keys tilt the phone while held (right/left: that edge down; up/down:
// face up/down), F turns it upside down and back, S shakes it, Escape is the back key. Tilt, flip
// and shake keys are off while an input field has the focus.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/input/pointer_event.h"

union SDL_Event;

namespace engine {

class Component;
class Node;
class PointerDispatcher;

/// Phase of a touch in the current frame.
enum class TouchPhase {
  Began,       ///< went down this frame
  Moved,       ///< moved this frame
  Stationary,  ///< down, not moved this frame
  Ended,       ///< lifted this frame (the touch is gone next frame)
};

/// One finger on the screen.
struct Touch {
  int fingerId = 0;                      ///< stable while the finger is down; the mouse is 0
  Vec2 position;                         ///< screen position (reference pixels, origin bottom-left, y up)
  Vec2 deltaPosition;                    ///< movement this frame
  TouchPhase phase = TouchPhase::Began;  ///< what happened this frame
};

/// Keys the game reads; the desktop window maps its keys onto these.
enum class KeyCode {
  Escape,     ///< the back key (Android's back button produces it)
  Return,     ///< ends a single-line input, new line in a multi-line one
  Backspace,  ///< deletes the character before the caret
  Delete,     ///< deletes the character after the caret
  Left,       ///< caret left / tilt
  Right,      ///< caret right / tilt
  Up,         ///< tilt
  Down,       ///< tilt
  Home,       ///< caret to the start
  End,        ///< caret to the end
};

class InputSystem : public Subsystem {
 public:
  InputSystem();
  ~InputSystem() override;

  /// The running engine's input system.
  static InputSystem& Get();

  // ---- Feeding (queued; handled in the next frame's input phase, in call order) ----

  /// A finger goes down at a screen point (a finger already down is released first).
  void PressFinger(int fingerId, Vec2 screen);
  /// A finger that is down moves (drag steps are sent once per frame with the latest position).
  void MoveFinger(int fingerId, Vec2 screen);
  /// A finger lifts where it is; several fingers may lift in one frame.
  void ReleaseFinger(int fingerId);
  /// A key goes down (keys reach the focused input field too).
  void PressKey(KeyCode key);
  /// The back key (Escape) goes down.
  void PressBack() { PressKey(KeyCode::Escape); }
  /// Text is typed into the focused input field (as the system's text input delivers it).
  void TypeText(std::string utf8);
  /// The mouse wheel turns over a screen point (lines; y > 0 = away from the user).
  void ScrollWheel(Vec2 screen, Vec2 delta);
  /// The phone's resting acceleration, in units of gravity (upright portrait is (0, -1, 0)).
  void SetAcceleration(Vec3 g);
  /// Shakes the phone: over the next two frames y drops by 1 and then rises by 2.5.
  void Shake();
  /// Translates one SDL event of the window (mouse, touch, keys, text); other events are ignored.
  void HandleSdlEvent(const SDL_Event& e);

  // ---- Polled state of the current frame ----

  /// Fingers down this frame, plus those lifted this frame (phase Ended).
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// The touch at `index` (0 <= index < touchCount()), in the order the fingers went down.
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  /// Every touch, in the order the fingers went down.
  const std::vector<Touch>& touches() const { return touches_; }
  /// The touch of a finger, or null when it is not on the screen this frame.
  const Touch* FindTouch(int fingerId) const;
  /// The main pointer (finger 0, the mouse) is down.
  bool IsPointerHeld() const { return pointerHeld_; }
  /// The main pointer went down this frame.
  bool WasPointerPressed() const { return pointerPressed_; }
  /// The main pointer was lifted this frame.
  bool WasPointerReleased() const { return pointerReleased_; }
  /// Last known screen position of the main pointer.
  Vec2 pointerPosition() const { return pointerPosition_; }
  /// The key went down this frame.
  bool WasKeyPressed(KeyCode key) const;
  /// The back key went down this frame.
  bool WasBackPressed() const { return WasKeyPressed(KeyCode::Escape); }
  /// The accelerometer reading of this frame, in units of gravity.
  Vec3 acceleration() const { return acceleration_; }

  // ---- Dispatch ----

  /// The event record of a finger that is down (valid until the next input phase), or null.
  const PointerEvent* PointerData(int fingerId) const;
  /// Gives the keyboard focus to `handler` (a component implementing TextInputHandler; null clears).
  /// The previous holder is told OnFocusLost. In a window, the system's text input is started.
  void SetTextFocus(Component* handler);
  /// The component holding the keyboard focus, or null.
  Component* textFocus() const;

  void OnFrame(FramePhase phase, float dt) override;  ///< input phase: handles the queued events
  void OnShutdown() override;                         ///< stops the system's text input

 private:
  struct RawEvent;
  void Queue(RawEvent e);
  void BeginFrame();
  void Handle(const RawEvent& e);
  void FlushMoves();
  void SampleAcceleration();
  void CheckTextFocus();
  void ApplyTextFocusToWindow(bool on);
  void PollWindowEvents();
  bool MapWindowPoint(uint32_t windowId, float x, float y, Vec2& out) const;
  Touch* FindTouchMutable(int fingerId);

  std::vector<RawEvent> queue_;
  std::vector<Touch> touches_;
  std::vector<KeyCode> keysPressed_;
  std::unique_ptr<PointerDispatcher> dispatcher_;
  std::vector<int> pendingMoves_;  // fingers moved since their last drag step
  bool pointerHeld_ = false;
  bool pointerPressed_ = false;
  bool pointerReleased_ = false;
  Vec2 pointerPosition_;
  Vec3 restingAcceleration_{0, -1, 0};
  Vec3 acceleration_{0, -1, 0};
  std::vector<float> shakeSteps_;  // y offsets of the coming frames
  ObjectId textFocus_;
  bool windowTextInput_ = false;
  bool windowTextInputSynced_ = false;
  // Desktop window state.
  bool mouseDown_ = false;
  int modifierKeys_ = 0;  // bit per held Ctrl/Alt key
  bool fingerPinned_ = false;
  bool pinnedLiftsWithMouse_ = false;  // the pin's key was let go while the mouse was held
  bool flipped_ = false;
  int tiltKeys_ = 0;                                 // bit per held arrow key
  std::vector<std::pair<int64_t, int>> sdlFingers_;  // SDL finger id -> our finger id
};

}  // namespace engine
