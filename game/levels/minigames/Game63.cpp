/*
 * Both elements are dragged through listeners that Start adds for the begin, the steps and the end
 * of a drag. A carried element takes no pointer hits, so the release can find what lies beneath
 * it. DragEnd hands that element to Check, which wins if the target is large enough, whichever of
 * the two was dragged.
 */
#include "levels/minigames/Game63.h"

#include "engine/core/registry.h"
#include "engine/input/input_system.h"
#include "engine/ui/screen.h"
#include "levels/interaction/DoubleRefersToZoom.h"
#include "levels/interaction/DropPieces.h"
#include "levels/interaction/MyEventTrigger.h"
#include "levels/interaction/PointerHits.h"

void Game63::Start() {
  for (engine::Node* element : {moveTrans.get(), targetTrans.get()}) {
    MyEventTrigger* trigger = MyEventTrigger::Get(element);
    if (!trigger) continue;
    // The listeners capture a Ref instead of the raw pointer, so each event looks the element up
    // again.
    engine::Ref<engine::Node> ref(element);
    trigger->AddListener(engine::PointerEventKind::BeginDrag, this, "DragStart",
                         [this, ref](engine::PointerEvent&) { DragStart(ref.get()); });
    trigger->AddListener(engine::PointerEventKind::Drag, this, "DragStep",
                         [this, ref](engine::PointerEvent& e) { DragStep(ref.get(), e); });
    trigger->AddListener(engine::PointerEventKind::EndDrag, this, "DragEnd",
                         [this, ref](engine::PointerEvent& e) { DragEnd(ref.get(), e); });
  }
}

// With its hits left on, the dragged element would itself be under the finger at the release and
// could hide the one below.
void Game63::DragStart(engine::Node* dragged) { SetPointerHits(dragged, false); }

void Game63::DragStep(engine::Node* dragged, engine::PointerEvent& e) {
  // The fingers of a pinch scale the target; they do not carry it around.
  if (!dragged || engine::InputSystem::Get().touchCount() >= 2) return;
  engine::Vec3 world;
  // If the screen point cannot be converted, the element stays where it is for this step.
  if (engine::ScreenPointToWorldPointInRectangle(node(), e.position, world)) dragged->SetWorldPosition(world);
}

void Game63::DragEnd(engine::Node* dragged, engine::PointerEvent& e) {
  // One element let go over the other; a finger lifted over the element it dragged (the second
  // finger of a pinch) drops nothing.
  for (engine::Node* under : {moveTrans.get(), targetTrans.get()})
    if (under != dragged && DroppedOn(e, under)) {
      Check(under);
      break;
    }
  // Runs whether or not anything was hit; otherwise the element would stay deaf to the pointer and
  // could not be picked up again.
  SetPointerHits(dragged, true);
}

void Game63::Check(engine::Node* under) {
  if (HasResult() || hasWin) return;
  engine::Vec3 s = targetTrans->LocalScale();
  // Both axes must reach 2, so a scale of 2 by 1.9 is not enough. A drop on a target that is still
  // too small reports no error, and the player can go on scaling.
  if (s.x >= kWinScale && s.y >= kWinScale) {
    hasWin = true;
    ShowWin(under, 0.8f);
  }
}

bool Game63::CheckLevel(std::string& why) const {
  if (!moveTrans || !targetTrans) {
    why = "moveTrans or targetTrans not set";
    return false;
  }
  const auto* zoom = targetTrans->GetComponent<DoubleRefersToZoom>();
  // A scaler capped below the winning scale would leave the level without a way to win.
  if (!zoom || zoom->maxSize < kWinScale) {
    why = "targetTrans needs a DoubleRefersToZoom that reaches scale 2";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game63) {
  r.Base<GameBase>().Field("moveTrans", &Game63::moveTrans).Field("targetTrans", &Game63::targetTrans);
}
