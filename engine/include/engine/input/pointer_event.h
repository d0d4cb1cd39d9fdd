// What a pointer event tells its handlers: one record per finger (the mouse is finger 0), kept for
// as long as the finger is down and handed to every handler of that finger's press, drag and release.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Node;

/// The kinds of pointer events an element can handle (an event trigger maps each to callbacks).
enum class PointerEventKind {
  PointerEnter,             ///< the pointer moved onto the element (or pressed on it)
  PointerExit,              ///< the pointer left the element, or the finger lifted
  PointerDown,              ///< press
  PointerUp,                ///< release of a press that this element took
  PointerClick,             ///< press and release on the same element
  BeginDrag,                ///< the pointer moved past the drag threshold
  Drag,                     ///< a drag step (at most one per frame and finger)
  EndDrag,                  ///< the finger lifted after a drag began
  Drop,                     ///< a dragged element was released over this one
  Scroll,                   ///< the mouse wheel turned over the element
  InitializePotentialDrag,  ///< a press on an element that can be dragged
};

/// The state of one pointer, passed to handlers by reference (valid during the call only).
struct PointerEvent {
  int pointerId = 0;                ///< finger id; the mouse (and the main touch) is 0
  Vec2 position;                    ///< current screen position (reference pixels, origin bottom-left)
  Vec2 delta;                       ///< movement since this pointer's previous step (reference pixels)
  Vec2 pressPosition;               ///< screen position of the press
  Vec2 scrollDelta;                 ///< wheel movement of a scroll event (lines; y > 0 = away from the user)
  Ref<Node> pointerCurrentRaycast;  ///< the raw topmost element under the pointer now (may be none)
  Ref<Node> pointerPressRaycast;    ///< the raw topmost element under the pointer at the press
  Ref<Node> pointerPress;           ///< the element that took the press; none once a drag cancelled it
  Ref<Node> rawPointerPress;        ///< the raw element hit at the press (none once the press ended)
  Ref<Node> lastPress;              ///< the element that took the previous press (click counting)
  Ref<Node> pointerDrag;            ///< the element that receives drag events (may be none)
  Ref<Node> pointerEnter;           ///< the raw element the pointer is over, as last entered
  int clickCount = 0;               ///< 1 for a single click, 2 for a double click, ... (0.3 s apart at most)
  double clickTime = 0;             ///< engine time (unscaled seconds) of the last press
  bool dragging = false;            ///< a drag began and has not ended
  bool eligibleForClick = false;    ///< a release now would click the pressed element
  bool useDragThreshold = true;     ///< false: a drag begins at the first movement (set at the press)
  bool used = false;                ///< free for handlers that want to mark the event consumed
};

/// Press-to-drag threshold in reference pixels (a drag begins at this distance from the press).
constexpr float kDragThreshold = 10;
/// Longest gap between two presses of one series of clicks (seconds).
constexpr float kMultiClickTime = 0.3f;

}  // namespace engine
