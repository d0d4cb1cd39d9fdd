/*
 * Runs the scene event, then the level's callback, provided this component and any owner still
 * exist.
 */
#include "levels/interaction/DropCom.h"

#include "engine/core/registry.h"

void DropCom::SetAcitonDrop(DropAction action, const engine::Object* owner) {
  onAcitonDrop = std::move(action);
  owner_ = owner ? owner->id() : engine::ObjectId{};
  // Tells a callback set without an owner, which needs no lifetime check, from one whose owner has
  // gone.
  owned_ = owner != nullptr;
}

void DropCom::OnDrop(engine::PointerEvent& e) {
  engine::ObjectId self = id();
  onDropEvent.Invoke();
  if (!engine::ObjectTable::Resolve(self) || !onAcitonDrop) return;
  if (owned_ && !engine::ObjectTable::Resolve(owner_)) {
    onAcitonDrop = nullptr;  // its level is gone
    return;
  }
  DropAction action = onAcitonDrop;  // the callback may replace itself
  action(e);
}

REGISTER_COMPONENT(DropCom) { r.Field("onDropEvent", &DropCom::onDropEvent); }
