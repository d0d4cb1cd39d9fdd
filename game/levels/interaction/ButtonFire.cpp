/*
 * Merges fires by drag and drop, then lets a tap ask the level for the result. A press turns this
 * fire's hits off and announces it, so each listening fire sets its own drawing order; release
 * turns hits on again. Between the two, a drop can reach the fire underneath, whose OnDrop does
 * the merging.
 */
#include "levels/interaction/ButtonFire.h"

#include <algorithm>
#include <any>

#include "engine/core/event_bus.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas.h"
#include "levels/GameBase.h"
#include "levels/interaction/LevelSeams.h"
#include "levels/interaction/PointerHits.h"
#include "shell/Events.h"

void ButtonFire::Awake() {
  DragProp::Awake();
  engine::EventBus::Subscribe(Events::LEVEL_START_DRAG_FIRE, this, "OnStartDragFire",
                              [this](const engine::EventData& e) { OnStartDragFire(e); });
}

void ButtonFire::OnDestroy() {
  engine::EventBus::Unsubscribe(Events::LEVEL_START_DRAG_FIRE, this, "OnStartDragFire");
}

void ButtonFire::SetRaycast(bool on) { SetPointerHits(node(), on); }

void ButtonFire::OnStartDragFire(const engine::EventData& e) {
  const auto* sender = std::any_cast<engine::Ref<ButtonFire>>(&e.data);
  // The pressed fire hears its own event as well and takes 2, while the others fall back to 1.
  if (auto* canvas = node()->GetComponent<engine::Canvas>())
    canvas->sortingOrder = sender && *sender == this ? 2 : 1;
}

void ButtonFire::OnPointerDown(engine::PointerEvent& e) {
  SetRaycast(false);
  // A listener may destroy this fire during the event, so the id is kept and resolved before the
  // object is used again.
  engine::ObjectId self = id();
  engine::EventBus::Publish(Events::LEVEL_START_DRAG_FIRE, engine::Ref<ButtonFire>(this), this);
  if (engine::ObjectTable::Resolve(self)) DragProp::OnPointerDown(e);
}

void ButtonFire::OnPointerUp(engine::PointerEvent&) {
  SetRaycast(true);
  if (hasDrag) {
    hasDrag = false;
    return;
  }
  auto* level = FindLevel<FireMergeLevel>(game62, node(), "ButtonFire");
  // A null level also casts to null, so one check covers both.
  auto* game = dynamic_cast<GameBase*>(level);
  if (!game) return;
  if (level->CheckOK())
    game->ShowWin(node());
  else
    game->ShowError(node());
}

void ButtonFire::OnDrop(engine::PointerEvent& e) {
  engine::Node* dragged = e.pointerDrag.get();
  if (!dragged || dragged == node() || !dragged->GetComponent<ButtonFire>()) return;
  // Scales 1.0 and 1.5 give 1.8 for the fire that stays; the dropped one is hidden, not destroyed.
  float s = std::max(node()->LocalScale().x, dragged->LocalScale().x);
  dragged->SetActive(false);
  node()->SetLocalScale({1.2f * s, 1.2f * s, 0});
}

REGISTER_COMPONENT(ButtonFire) { r.Base<DragProp>().Field("game62", &ButtonFire::game62); }
