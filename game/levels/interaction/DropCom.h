// A drop target: tells the scene and, when a level set one, a code callback that receives the drop's
// pointer event (from which the level reads the dragged element).
#pragma once

#include <functional>

#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/input/pointer_handlers.h"

class DropCom : public engine::Component, public engine::DropHandler {
 public:
  using DropAction = std::function<void(engine::PointerEvent&)>;

  engine::BoundEvent onDropEvent;  ///< set in the scene
  DropAction onAcitonDrop;         ///< set by a level (spelled so)

  /// Sets `onAcitonDrop`; with an `owner` it is dropped once the owner is gone.
  void SetAcitonDrop(DropAction action, const engine::Object* owner = nullptr);
  /// Clears `onAcitonDrop`.
  void ClearAcitonDrop() { SetAcitonDrop(nullptr); }

  void OnDrop(engine::PointerEvent& e) override;  ///< the scene event, then the code callback

 private:
  engine::ObjectId owner_;
  bool owned_ = false;
};
