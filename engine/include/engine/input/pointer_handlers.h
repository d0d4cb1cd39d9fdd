// Pointer event handler interfaces. A component implements the ones it needs; an event goes to the
// nearest node, from the element under the pointer up through its ancestors, that has an enabled
// handler of that kind, and every enabled handler of that kind on that node gets it.
#pragma once

#include "engine/input/pointer_event.h"

namespace engine {

/// Receives presses.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  /// The pointer went down on this element (or a child that handles no presses).
  virtual void OnPointerDown(PointerEvent& e) = 0;
};

/// Receives the release of a press this element took (also when a drag cancels the press).
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  /// The press this element took ended.
  virtual void OnPointerUp(PointerEvent& e) = 0;
};

/// Receives clicks: press and release on the same element, without a drag taking the press over.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  /// A click; `e.clickCount` counts presses of one series (double click = 2).
  virtual void OnPointerClick(PointerEvent& e) = 0;
};

/// Told when a pointer comes over the element or one of its children.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  /// The pointer entered this element.
  virtual void OnPointerEnter(PointerEvent& e) = 0;
};

/// Told when a pointer leaves the element, and when a finger over it lifts.
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  /// The pointer left this element.
  virtual void OnPointerExit(PointerEvent& e) = 0;
};

/// Told at a press on a draggable element, before any drag (scroll views stop gliding here).
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  /// A press that may turn into a drag of this element.
  virtual void OnInitializePotentialDrag(PointerEvent& e) = 0;
};

/// Told when a drag of this element begins (the pointer moved kDragThreshold from the press).
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  /// The drag begins; a drag step follows in the same frame.
  virtual void OnBeginDrag(PointerEvent& e) = 0;
};

/// Receives drag steps. An element with a drag handler is the one dragged by a press on it or below.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  /// The pointer moved while dragging this element.
  virtual void OnDrag(PointerEvent& e) = 0;
};

/// Told when a drag of this element ends (the finger lifted).
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  /// The drag ended; comes after the release, the click and the drop.
  virtual void OnEndDrag(PointerEvent& e) = 0;
};

/// Receives drops: a dragged element released over this one (or a child that takes no drops).
class DropHandler {
 public:
  virtual ~DropHandler() = default;
  /// Something was dropped here; `e.pointerDrag` is the dragged element.
  virtual void OnDrop(PointerEvent& e) = 0;
};

/// Receives mouse wheel turns over the element.
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  /// The wheel turned by `e.scrollDelta`.
  virtual void OnScroll(PointerEvent& e) = 0;
};

}  // namespace engine
