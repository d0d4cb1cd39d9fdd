// Components of the engine demo scene: a counter button, a piece dragged onto a target, a spinner
// tween, a two-finger pad and a ball whose contacts with a wall are counted. Engine features only.
#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_handlers.h"
#include "engine/physics/trigger_handler_2d.h"
#include "engine/services/sound.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"

using namespace engine;

// Counts clicks and shows the number, with a sound and a short punch of the scale as feedback. The
// label is optional; the count goes up without it.
class DemoCounter : public Component {
 public:
  Ref<Text> label;
  int count = 0;
  void ClickCount() {
    ++count;
    if (label) label->SetText("点击 " + std::to_string(count));
    Engine::Get().Get<SoundSystem>().PlayEffect("click");
    Tween::PunchScale(node(), {0.15f, 0.15f, 0}, 0.25f).SetOwner(this);
  }
};
REGISTER_COMPONENT(DemoCounter) {
  r.Field("label", &DemoCounter::label).Method("ClickCount", &DemoCounter::ClickCount);
}

// A piece that follows the pointer and glides home unless a target took it. DemoDropTarget reports
// that through `placed`, which has to be set before OnEndDrag reads it.
class DemoDraggable : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  bool placed = false;
  // Kept in the parent's coordinates, the same ones MoveLocal uses for the way back.
  void Awake() override { home_ = node()->LocalPosition(); }
  void OnBeginDrag(PointerEvent&) override {
    // A piece already on a target can be picked up again; without the reset it would stay wherever
    // it was let go.
    placed = false;
    node()->SetAsLastSibling();  // drawn above the target while dragged
    SetHitTestable(false);       // so the drop finds the target under the piece
  }
  void OnDrag(PointerEvent& e) override {
    Vec2 local;
    // A local position is relative to the parent, so the screen point is converted into the
    // parent's space. If that fails, the piece keeps its last position.
    if (node()->parent() && ScreenPointToLocalPoint(node()->parent(), e.position, local))
      node()->SetLocalPosition({local.x, local.y, 0});
  }
  void OnEndDrag(PointerEvent&) override {
    // Undoes OnBeginDrag whether or not the piece was placed; otherwise the pointer could not pick
    // it up again.
    SetHitTestable(true);
    if (!placed) Tween::MoveLocal(node(), home_, 0.25f).SetEase(Ease::OutBack).SetOwner(this);
  }

 private:
  // Has no effect on a node without an Image.
  void SetHitTestable(bool on) {
    if (auto* img = node()->GetComponent<Image>()) img->raycastTarget = on;
  }
  Vec3 home_;
};
REGISTER_COMPONENT(DemoDraggable) {}

// Takes a dropped piece, snaps it to its own position and turns green.
class DemoDropTarget : public Component, public DropHandler {
 public:
  Ref<Text> label;
  void OnDrop(PointerEvent& e) override {
    Node* dragged = e.pointerDrag.get();
    auto* piece = dragged ? dragged->GetComponent<DemoDraggable>() : nullptr;
    // Only nodes with a DemoDraggable are accepted; a drop of anything else changes nothing.
    if (!piece) return;
    piece->placed = true;
    // World coordinates, because the piece and the target may have different parents.
    dragged->SetWorldPosition(node()->WorldPosition());
    if (auto* img = node()->GetComponent<Image>()) img->color = {0.3f, 0.8f, 0.4f, 1};
    if (label) label->SetText("放好了!");
  }
};
REGISTER_COMPONENT(DemoDropTarget) { r.Field("label", &DemoDropTarget::label); }

class DemoSpinner : public Component {
 public:
  float secondsPerTurn = 2;
  void Start() override {
    // Each loop adds one full turn at constant speed, so the end of one loop joins the next
    // without a visible jump. The default of 2 seconds gives 180 degrees per second.
    Tween::RotateBy(node(), {0, 0, -360}, secondsPerTurn).SetEase(Ease::Linear).SetLoops(-1).SetOwner(this);
  }
};
REGISTER_COMPONENT(DemoSpinner) { r.Field("secondsPerTurn", &DemoSpinner::secondsPerTurn); }

// Shows whether two fingers are held on the pad at once.
class DemoTwoFingerPad : public Component {
 public:
  Ref<Text> label;
  void Update() override {
    // Counted afresh each frame, so a lifted finger or one that slid off the pad needs no handling
    // of its own.
    int onPad = 0;
    for (const Touch& t : InputSystem::Get().touches())
      if (RectangleContainsScreenPoint(node(), t.position)) ++onPad;
    if (label) label->SetText(onPad >= 2 ? "双指按下" : "用两根手指按住");
  }
};
REGISTER_COMPONENT(DemoTwoFingerPad) { r.Field("label", &DemoTwoFingerPad::label); }

// Moves back and forth; the wall counts the times it is entered.
class DemoBall : public Component {
 public:
  float distance = 400;
  float seconds = 1.5f;
  void Start() override {
    // Read once as the near end of the path: with the defaults the ball travels 400 units out in
    // 1.5 seconds and takes as long to come back.
    Vec3 p = node()->LocalPosition();
    Tween::MoveLocalX(node(), p.x + distance, seconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetOwner(this);
  }
};
REGISTER_COMPONENT(DemoBall) {
  r.Field("distance", &DemoBall::distance).Field("seconds", &DemoBall::seconds);
}

// Counts entries, not contact time: a collider has to leave and enter again to be counted twice.
class DemoWall : public Component, public TriggerHandler2D {
 public:
  Ref<Text> label;
  int hits = 0;
  void OnTriggerEnter2D(Collider2D*) override {
    ++hits;
    if (label) label->SetText("碰撞 " + std::to_string(hits));
  }
};
REGISTER_COMPONENT(DemoWall) { r.Field("label", &DemoWall::label); }
