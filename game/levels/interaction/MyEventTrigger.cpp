/*
 * Gives an element its trigger on demand and keeps a listener unique per event kind, owner and key
 * by removing before adding.
 */
#include "levels/interaction/MyEventTrigger.h"

#include "engine/core/registry.h"

MyEventTrigger* MyEventTrigger::Get(engine::Node* go) {
  if (!go) return nullptr;
  if (auto* trigger = go->GetComponent<MyEventTrigger>()) return trigger;
  return go->AddComponent<MyEventTrigger>();
}

void MyEventTrigger::AddListener(engine::PointerEventKind eventType, const engine::Object* owner,
                                 std::string key, Callback action) {
  // This must come first: it reads key, which the next call moves from, and run afterwards it
  // would delete the new registration.
  RemoveListener(eventType, owner, key);
  EventTrigger::AddListener(eventType, std::move(action), owner, std::move(key));
}

void MyEventTrigger::RemoveListener(engine::PointerEventKind eventType, const engine::Object* owner,
                                    std::string_view key) {
  EventTrigger::RemoveListener(eventType, owner, key);
}

REGISTER_COMPONENT(MyEventTrigger) { r.Base<engine::EventTrigger>(); }
