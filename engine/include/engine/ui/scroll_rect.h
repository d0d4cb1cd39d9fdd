// A scroll view: a content node moved inside a viewport (clipped by a RectMask2D on the viewport)
// by dragging, by the mouse wheel and through linked scrollbars. Movement is clamped to the
// content's bounds; after a drag the content glides on and slows down (inertia). The content is a
// child of the viewport. A drag that starts on a button inside takes the press from the button.
#pragma once

#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/input/pointer_handlers.h"

namespace engine {

class Scrollbar;

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  Ref<Node> content;                   ///< the moved node (a child of the viewport)
  Ref<Node> viewport;                  ///< the visible area; default: this node
  bool horizontal = true;              ///< scrolls left and right
  bool vertical = true;                ///< scrolls up and down
  bool inertia = true;                 ///< keeps moving after a drag ends
  float decelerationRate = 0.135f;     ///< part of the speed left after one second of gliding
  float scrollSensitivity = 40;        ///< reference pixels per wheel step
  Ref<Scrollbar> horizontalScrollbar;  ///< follows and drives the horizontal position
  Ref<Scrollbar> verticalScrollbar;    ///< follows and drives the vertical position
  BoundEvent onValueChanged;           ///< the content moved

  /// Scroll position, each axis 0..1 (x: 0 = left edge shown; y: 0 = bottom edge shown).
  Vec2 normalizedPosition();
  /// Scrolls to a position; each axis is clamped to 0..1.
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }  ///< 0 = left, 1 = right
  float verticalNormalizedPosition() { return normalizedPosition().y; }    ///< 0 = bottom, 1 = top
  /// Scrolls horizontally to `v`, clamped to 0..1.
  void SetHorizontalNormalizedPosition(float v);
  /// Scrolls vertically to `v`, clamped to 0..1.
  void SetVerticalNormalizedPosition(float v);
  /// Gliding speed (reference pixels per second).
  Vec2 velocity() const { return velocity_; }
  /// Stops gliding.
  void StopMovement() { velocity_ = {}; }
  /// A drag of the content is in progress.
  bool isDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEvent& e) override;  ///< a touch stops the gliding
  void OnBeginDrag(PointerEvent& e) override;  ///< takes hold of the content where the drag began
  void OnDrag(PointerEvent& e) override;       ///< moves the content with the finger, within its bounds
  void OnEndDrag(PointerEvent& e) override;    ///< lets go (the content may glide on)
  void OnScroll(PointerEvent& e) override;     ///< the wheel moves the content by scrollSensitivity per step

  void Awake() override;      ///< listens to the linked scrollbars (ones linked later are picked up too)
  void OnDisable() override;  ///< ends a drag, stops gliding
  void Update() override;     ///< glides, and keeps the scrollbars in step

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
  };
  Node* View() const;
  bool Ready() const;
  Bounds ViewBounds() const;
  Bounds ContentBounds();
  Vec2 ClampOffset(Vec2 delta);
  void SetContentPosition(Vec2 anchored);
  void SetAxis(int axis, float value);
  void UpdateScrollbars();
  void HookScrollbars();

  bool dragging_ = false;
  Vec2 pointerStart_;  // pointer at the drag start, in the viewport's space
  Vec2 contentStart_;  // content's anchored position at the drag start
  Vec2 velocity_;
  Vec2 previous_;  // content position at the previous Update
  bool hasPrevious_ = false;
  ObjectId hooked_[2];  // scrollbars whose changes we listen to
};

}  // namespace engine
