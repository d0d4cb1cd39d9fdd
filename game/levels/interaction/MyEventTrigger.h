// The engine's per-element event trigger, with listeners that are never registered twice. A listener
// is named by its owner and a key (the owner's name for the handler): adding the same owner and key
// again replaces the earlier registration.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/event_trigger.h"

class MyEventTrigger : public engine::EventTrigger {
 public:
  /// The element's MyEventTrigger, added to it when it has none (null for a null element).
  static MyEventTrigger* Get(engine::Node* go);

  /// Removes `owner`/`key` from every entry of `eventType`, then adds `action` to the last entry of
  /// that kind (a new entry when there is none). The listener is dropped once `owner` is gone.
  void AddListener(engine::PointerEventKind eventType, const engine::Object* owner, std::string key,
                   Callback action);
  /// Removes `owner`/`key` from every entry of `eventType`.
  void RemoveListener(engine::PointerEventKind eventType, const engine::Object* owner, std::string_view key);
  /// Removes every callback from every entry of `eventType`.
  void RemoveListener(engine::PointerEventKind eventType) { RemoveListeners(eventType); }
};
