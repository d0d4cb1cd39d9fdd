/*
 * Turns SDL window events and direct calls such as PressFinger into one queue of raw events, then
 * replays that queue once per frame. Because both sources meet in the queue, simulated input takes
 * the same path as real input. Replaying updates the touch list, key list and pointer flags that
 * callers read during the frame, and passes presses, moves and releases on to the
 * PointerDispatcher. Keys and text go to the component holding the text focus. Held mouse buttons,
 * modifiers and arrow keys are tracked apart from the queue, while window events are translated.
 */
#include "engine/input/input_system.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/input/text_input_handler.h"
#include "engine/ui/screen.h"
#include "pointer_dispatch.h"

namespace engine {

// One layout serves every kind of event, and unused fields carry fillers: the Escape in a queued
// press means nothing, since Handle reads `key` for Kind::Key only.
struct InputSystem::RawEvent {
  enum class Kind { Press, Move, Release, Key, Text, Scroll } kind = Kind::Press;
  int finger = 0;
  Vec2 pos;
  Vec2 delta;
  KeyCode key = KeyCode::Escape;
  std::string text;
};

namespace {

constexpr int kTiltLeft = 1, kTiltRight = 2, kTiltUp = 4, kTiltDown = 8;

// Ctrl and Alt pin the second finger.
int ModifierBit(SDL_Keycode k) {
  // Left and right keys have separate bits so that letting go of one does not hide the other: both
  // Ctrl keys give 3, and releasing the left one leaves 2, still non-zero.
  switch (k) {
    case SDLK_LCTRL:
      return 1;
    case SDLK_RCTRL:
      return 2;
    case SDLK_LALT:
      return 4;
    case SDLK_RALT:
      return 8;
    default:
      return 0;
  }
}

// Arrow keys tilt the phone while held.
int TiltBit(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT:
      return kTiltLeft;
    case SDLK_RIGHT:
      return kTiltRight;
    case SDLK_UP:
      return kTiltUp;
    case SDLK_DOWN:
      return kTiltDown;
    default:
      return 0;
  }
}

// Keys without a KeyCode give nullopt, and HandleSdlEvent then queues no key press for them.
std::optional<KeyCode> MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    default:
      return std::nullopt;
  }
}

// Guards the SDL calls that need a window. Exists() has to come first because the next test
// already goes through Engine::Get().
bool IsWindowed() {
  return Engine::Exists() && !Engine::Get().def().headless && SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

InputSystem::InputSystem() : dispatcher_(std::make_unique<PointerDispatcher>()) {
  dispatcher_->onPress = [this](Node* hit) {
    // A press outside the focused element takes the keyboard focus away.
    auto* focus = textFocus();
    if (!focus) return;
    Node* owner = focus->node();
    if (!hit || (hit != owner && !hit->IsChildOf(owner))) SetTextFocus(nullptr);
  };
}

InputSystem::~InputSystem() = default;

InputSystem& InputSystem::Get() { return Engine::Get().Get<InputSystem>(); }

void InputSystem::Queue(RawEvent e) { queue_.push_back(std::move(e)); }

void InputSystem::PressFinger(int fingerId, Vec2 screen) {
  Queue({RawEvent::Kind::Press, fingerId, screen, {}, KeyCode::Escape, {}});
}
void InputSystem::MoveFinger(int fingerId, Vec2 screen) {
  Queue({RawEvent::Kind::Move, fingerId, screen, {}, KeyCode::Escape, {}});
}
void InputSystem::ReleaseFinger(int fingerId) {
  Queue({RawEvent::Kind::Release, fingerId, {}, {}, KeyCode::Escape, {}});
}
void InputSystem::PressKey(KeyCode key) { Queue({RawEvent::Kind::Key, 0, {}, {}, key, {}}); }
void InputSystem::TypeText(std::string utf8) {
  Queue({RawEvent::Kind::Text, 0, {}, {}, KeyCode::Escape, std::move(utf8)});
}
void InputSystem::ScrollWheel(Vec2 screen, Vec2 delta) {
  Queue({RawEvent::Kind::Scroll, 0, screen, delta, KeyCode::Escape, {}});
}

// Sets the value SampleAcceleration starts from each frame. `flipped_` follows the sign of y, so
// the F key turns the phone the right way even after a direct call.
void InputSystem::SetAcceleration(Vec3 g) {
  restingAcceleration_ = g;
  flipped_ = g.y > 0;
}

// Each entry is added to y for one frame. With a resting y of -1 the next samples are -2 and 0.5,
// then -1 again. A new call restarts the sequence.
void InputSystem::Shake() { shakeSteps_ = {-1.0f, 1.5f}; }

// Also finds a touch that ended this frame, as it stays listed until the next BeginFrame.
const Touch* InputSystem::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// Skips ended touches, so a late move or a second release for a lifted finger has no effect.
Touch* InputSystem::FindTouchMutable(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended) return &t;
  return nullptr;
}

bool InputSystem::WasKeyPressed(KeyCode key) const {
  return std::find(keysPressed_.begin(), keysPressed_.end(), key) != keysPressed_.end();
}

const PointerEvent* InputSystem::PointerData(int fingerId) const { return dispatcher_->Data(fingerId); }

// The focus is kept as an id and resolved at every use, so callers must be ready for null.
Component* InputSystem::textFocus() const {
  return dynamic_cast<Component*>(ObjectTable::Resolve(textFocus_));
}

// Null clears the focus. The type check at the top means that a stored id belongs to a
// TextInputHandler, which the unchecked casts here and in CheckTextFocus rely on.
void InputSystem::SetTextFocus(Component* handler) {
  if (handler && !dynamic_cast<TextInputHandler*>(handler)) {
    Log::Error("text focus refused, not a text input handler:",
               handler->node() ? handler->node()->Path() : "");
    return;
  }
  Component* old = textFocus();
  if (old == handler) return;
  // Stored before OnFocusLost runs, so a handler that asks for the focus there sees the new owner.
  textFocus_ = handler ? handler->id() : ObjectId{};
  if (old) dynamic_cast<TextInputHandler*>(old)->OnFocusLost();
  ApplyTextFocusToWindow(handler != nullptr);
}

// Drops a focus whose component no longer resolves or is disabled. OnFocusLost is called only if
// the component still exists, but the window's text input is stopped either way.
void InputSystem::CheckTextFocus() {
  if (!textFocus_) return;
  Component* c = textFocus();
  if (c && c->isActiveAndEnabled()) return;
  textFocus_ = {};
  if (c) dynamic_cast<TextInputHandler*>(c)->OnFocusLost();
  ApplyTextFocusToWindow(false);
}

void InputSystem::ApplyTextFocusToWindow(bool on) {
  if (!IsWindowed()) return;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
  // Reached only with a window, so the flag records what SDL was last told, and OnShutdown stops
  // text input only if it was started here.
  windowTextInput_ = on;
}

void InputSystem::OnShutdown() {
  textFocus_ = {};
  if (windowTextInput_ && IsWindowed()) SDL_StopTextInput();
  windowTextInput_ = false;
}

// The order matters. BeginFrame clears last frame's state before new events arrive, and the window
// is polled before the queue is taken so that its events count in this frame. Focus is checked
// before any key or text is delivered.
void InputSystem::OnFrame(FramePhase phase, float) {
  if (phase != FramePhase::Input) return;
  BeginFrame();
  PollWindowEvents();
  CheckTextFocus();
  SampleAcceleration();
  // The queue is moved out first, so events that a handler queues during the loop wait for the
  // next frame instead of changing the vector being walked.
  auto events = std::move(queue_);
  queue_.clear();
  for (const RawEvent& e : events) Handle(e);
  FlushMoves();
}

void InputSystem::BeginFrame() {
  // An ended touch stays visible for the rest of its frame and is removed here, at the start of
  // the next.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  keysPressed_.clear();
  pointerPressed_ = pointerReleased_ = false;
}

void InputSystem::SampleAcceleration() {
  Vec3 a = restingAcceleration_;
  // A held arrow replaces the resting value, and later tests win: right and down together give {0,
  // 0, 1}. The shake step is added on top of the result.
  if (tiltKeys_ & kTiltRight) a = {1, 0, 0};
  if (tiltKeys_ & kTiltLeft) a = {-1, 0, 0};
  if (tiltKeys_ & kTiltUp) a = {0, 0, -1};
  if (tiltKeys_ & kTiltDown) a = {0, 0, 1};
  if (!shakeSteps_.empty()) {
    a.y += shakeSteps_.front();
    shakeSteps_.erase(shakeSteps_.begin());
  }
  acceleration_ = a;
}

void InputSystem::Handle(const RawEvent& e) {
  using Kind = RawEvent::Kind;
  switch (e.kind) {
    case Kind::Press: {
      // A finger pressed while still down is released first, so its handlers get a matching end.
      // The erase that follows drops the ended entry, keeping one touch per finger id.
      if (FindTouchMutable(e.finger)) Handle({Kind::Release, e.finger, {}, {}, KeyCode::Escape, {}});
      std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == e.finger; });
      touches_.push_back({e.finger, e.pos, {}, TouchPhase::Began});
      // Finger 0 doubles as the mouse pointer; other fingers leave the pointer fields alone.
      if (e.finger == 0) {
        pointerHeld_ = pointerPressed_ = true;
        pointerPosition_ = e.pos;
      }
      dispatcher_->Press(e.finger, e.pos, Engine::Get().time().unscaledTime);
      break;
    }
    case Kind::Move: {
      // Done before the touch lookup so that the pointer position also follows a mouse moving with
      // no button held.
      if (e.finger == 0) pointerPosition_ = e.pos;
      Touch* t = FindTouchMutable(e.finger);
      if (!t) break;
      // Deltas add up over the frame: moves from x 10 to 15 and then to 30 leave a delta of 20.
      t->deltaPosition += e.pos - t->position;
      t->position = e.pos;
      // A touch that begins and moves in one frame keeps Began, or readers would miss its start.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      // Only the finger is noted here. However many moves arrive in a frame, FlushMoves dispatches
      // one step to the latest position, unless a release does so earlier.
      if (std::find(pendingMoves_.begin(), pendingMoves_.end(), e.finger) == pendingMoves_.end())
        pendingMoves_.push_back(e.finger);
      break;
    }
    case Kind::Release: {
      Touch* t = FindTouchMutable(e.finger);
      if (!t) break;
      Vec2 pos = t->position;
      t->phase = TouchPhase::Ended;
      if (e.finger == 0) {
        pointerHeld_ = false;
        pointerReleased_ = true;
      }
      // The last position gets its drag step before the release.
      if (std::erase(pendingMoves_, e.finger) > 0) dispatcher_->Move(e.finger, pos);
      dispatcher_->Release(e.finger, pos);
      break;
    }
    case Kind::Key:
      keysPressed_.push_back(e.key);
      // The focus is looked up for each event, so a press earlier in the same queue can already
      // have moved or cleared it.
      if (auto* h = dynamic_cast<TextInputHandler*>(textFocus())) h->OnTextKey(e.key);
      break;
    case Kind::Text:
      if (auto* h = dynamic_cast<TextInputHandler*>(textFocus())) h->OnTextInput(e.text);
      break;
    case Kind::Scroll:
      dispatcher_->Scroll(e.pos, e.delta);
      break;
  }
}

void InputSystem::FlushMoves() {
  auto fingers = std::move(pendingMoves_);
  pendingMoves_.clear();
  for (int f : fingers)
    if (const Touch* t = FindTouchMutable(f)) dispatcher_->Move(f, t->position);
}

// ---- desktop window ----

void InputSystem::PollWindowEvents() {
  if (!IsWindowed()) return;
  if (!windowTextInputSynced_) {  // SDL starts with text input on; it stays off until a field has the focus
    ApplyTextFocusToWindow(textFocus() != nullptr);
    windowTextInputSynced_ = true;
  }
  SDL_PumpEvents();
  // Everything but the quit request, which stays queued for the main loop; what is not input is
  // dropped here so the queue never fills up.
  SDL_Event events[64];
  int n;
  // Reads batches of up to 64 until none are left: 150 waiting events come as 64, 64 and 22. A
  // negative result, SDL's error value, also ends the loop.
  while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_QUIT + 1, SDL_LASTEVENT)) > 0)
    for (int i = 0; i < n; ++i) HandleSdlEvent(events[i]);
}

// Converts a window point, with y growing downwards, to reference units with y growing upwards.
// Falls back to the window under the mouse if the id is unknown, and returns false without setting
// `out` if there is no window or it has no size.
bool InputSystem::MapWindowPoint(uint32_t windowId, float x, float y, Vec2& out) const {
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  if (!w) w = SDL_GetMouseFocus();
  if (!w) return false;
  int lw = 0, lh = 0;
  if (SDL_Renderer* r = SDL_GetRenderer(w)) SDL_RenderGetLogicalSize(r, &lw, &lh);
  if (lw > 0 && lh > 0) {  // SDL already maps events into the logical screen
    out = {x / lw * kReferenceWidth, kReferenceHeight - y / lh * kReferenceHeight};
    return true;
  }
  int ww = 0, wh = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  if (ww <= 0 || wh <= 0) return false;
  // The reference screen is scaled to fit and centred (letterboxed).
  float scale = std::min(ww / kReferenceWidth, wh / kReferenceHeight);
  // The offsets are the empty bars on each side. For example, a 100 by 200 reference in a 300 by
  // 400 window gets scale 2, ox 50 and oy 0, so window point (150, 100) becomes (50, 150).
  float ox = (ww - kReferenceWidth * scale) / 2, oy = (wh - kReferenceHeight * scale) / 2;
  out = {(x - ox) / scale, kReferenceHeight - (y - oy) / scale};
  return true;
}

void InputSystem::HandleSdlEvent(const SDL_Event& e) {
  Vec2 pos;
  bool typing = textFocus() != nullptr;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. They are skipped because
      // the finger cases handle them, and one tap would otherwise press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (!MapWindowPoint(e.button.windowID, e.button.x, e.button.y, pos)) break;
      // A click with Ctrl or Alt held plants finger 1 and leaves `mouseDown_` false, so its
      // button-up is ignored and the finger stays down. The next click drives finger 0, which
      // allows two-finger gestures with a mouse.
      if (modifierKeys_ && !fingerPinned_) {
        PressFinger(1, pos);
        fingerPinned_ = true;
      } else {
        if (mouseDown_) ReleaseFinger(0);
        PressFinger(0, pos);
        mouseDown_ = true;
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      // ReleaseFinger carries no position, so the final point is sent as a move first. If it
      // cannot be mapped, the finger still lifts, at its last known position.
      if (MapWindowPoint(e.button.windowID, e.button.x, e.button.y, pos)) MoveFinger(0, pos);
      ReleaseFinger(0);
      mouseDown_ = false;
      if (pinnedLiftsWithMouse_) {
        ReleaseFinger(1);
        fingerPinned_ = false;
        pinnedLiftsWithMouse_ = false;
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      if (MapWindowPoint(e.motion.windowID, e.motion.x, e.motion.y, pos)) MoveFinger(0, pos);
      break;
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0;
      // The wheel event's x and y are scroll amounts, so the cursor position is fetched
      // separately.
      SDL_GetMouseState(&mx, &my);
      if (e.wheel.which == SDL_TOUCH_MOUSEID || !MapWindowPoint(e.wheel.windowID, mx, my, pos)) break;
      // Undoes the reversed sign SDL reports for flipped scrolling: -1 becomes 1.
      float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      ScrollWheel(pos, Vec2{float(e.wheel.x), float(e.wheel.y)} * sign);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      SDL_Window* w = SDL_GetWindowFromID(e.tfinger.windowID);
      if (!w) w = SDL_GetMouseFocus();
      int ww = 0, wh = 0;
      if (w) SDL_GetWindowSize(w, &ww, &wh);
      int lw = 0, lh = 0;
      if (SDL_Renderer* r = w ? SDL_GetRenderer(w) : nullptr) SDL_RenderGetLogicalSize(r, &lw, &lh);
      // Finger coordinates run from 0 to 1. With a logical size they scale straight to the
      // reference screen; otherwise they become window pixels first, such as 0.25 of 800 giving
      // 200, and MapWindowPoint removes the bars.
      if (lw > 0 && lh > 0) {
        pos = {e.tfinger.x * kReferenceWidth, kReferenceHeight - e.tfinger.y * kReferenceHeight};
      } else if (!MapWindowPoint(e.tfinger.windowID, e.tfinger.x * ww, e.tfinger.y * wh, pos)) {
        break;
      }
      auto it = std::find_if(sdlFingers_.begin(), sdlFingers_.end(),
                             [&](auto& f) { return f.first == int64_t(e.tfinger.fingerId); });
      if (e.type == SDL_FINGERDOWN) {
        if (it != sdlFingers_.end()) break;
        // SDL's finger ids are replaced by the lowest free small number: with 0 and 2 in use, a
        // new finger gets 1. The mouse reserves 0 while held, and a pinned finger reserves 1.
        int id = 0;
        auto used = [&](int n) {
          if ((mouseDown_ && n == 0) || (fingerPinned_ && n == 1)) return true;
          return std::any_of(sdlFingers_.begin(), sdlFingers_.end(), [&](auto& f) { return f.second == n; });
        };
        while (used(id)) ++id;
        sdlFingers_.emplace_back(int64_t(e.tfinger.fingerId), id);
        PressFinger(id, pos);
      } else if (it != sdlFingers_.end()) {
        MoveFinger(it->second, pos);
        if (e.type == SDL_FINGERUP) {
          ReleaseFinger(it->second);
          sdlFingers_.erase(it);
        }
      }
      break;
    }
    case SDL_TEXTINPUT:
      if (typing) TypeText(e.text.text);
      break;
    case SDL_KEYDOWN: {
      SDL_Keycode k = e.key.keysym.sym;
      bool repeat = e.key.repeat != 0;
      // Held keys repeat, as editing needs for Backspace or arrows, but Escape counts once per
      // press.
      if (auto key = MapKey(k); key && !(repeat && *key == KeyCode::Escape)) PressKey(*key);
      modifierKeys_ |= ModifierBit(k);
      // Pressing a modifier again before the mouse button goes up cancels the pending lift, so
      // finger 1 stays pinned.
      if (ModifierBit(k)) pinnedLiftsWithMouse_ = false;
      if (typing) break;  // letters and arrows belong to the input field
      tiltKeys_ |= TiltBit(k);
      if (k == SDLK_f && !repeat) SetAcceleration(flipped_ ? Vec3{0, -1, 0} : Vec3{0, 1, 0});
      if (k == SDLK_s && !repeat) Shake();
      break;
    }
    case SDL_KEYUP: {
      SDL_Keycode k = e.key.keysym.sym;
      // Cleared whether or not a field has the focus; otherwise an arrow held while the focus
      // arrived would go on tilting.
      tiltKeys_ &= ~TiltBit(k);
      if (!ModifierBit(k)) break;
      modifierKeys_ &= ~ModifierBit(k);
      if (!modifierKeys_ && fingerPinned_) {
        // Let go while the mouse is held, the pinned finger lifts with the mouse button: two taps at
        // the same moment, as two fingers lifted together.
        if (mouseDown_) {
          pinnedLiftsWithMouse_ = true;
        } else {
          ReleaseFinger(1);
          fingerPinned_ = false;
        }
      }
      break;
    }
    default:
      break;
  }
}

REGISTER_SUBSYSTEM(InputSystem, 0);

}  // namespace engine
