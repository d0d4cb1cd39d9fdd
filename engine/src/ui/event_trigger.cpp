/*
 * Keeps callbacks grouped by pointer event kind and runs them when that kind is executed. A
 * listener added with an owner counts only while the owner's id still resolves: counting skips the
 * dead ones, and executing their kind erases them.
 */
#include "engine/ui/event_trigger.h"

#include "engine/core/registry.h"

namespace engine {
namespace {

bool Alive(const EventTrigger::Listener& l) { return !l.owned || ObjectTable::Resolve(l.owner); }

}  // namespace

void EventTrigger::AddListener(PointerEventKind kind, Callback fn, const Object* owner, std::string key) {
  Listener l{std::move(fn), owner ? owner->id() : ObjectId{}, owner != nullptr, std::move(key)};
  for (auto it = triggers.rbegin(); it != triggers.rend(); ++it) {
    if (it->eventID != kind) continue;
    it->callbacks.push_back(std::move(l));
    return;
  }
  triggers.push_back({kind, {}});
  triggers.back().callbacks.push_back(std::move(l));
}

void EventTrigger::RemoveListener(PointerEventKind kind, const Object* owner, std::string_view key) {
  ObjectId id = owner ? owner->id() : ObjectId{};
  for (Entry& e : triggers)
    if (e.eventID == kind)
      std::erase_if(e.callbacks, [&](const Listener& l) {
        // A null owner matches only listeners added without one; every listener with the same
        // owner and key goes, duplicates included.
        return l.owner == id && l.owned == (owner != nullptr) && l.key == key;
      });
}

void EventTrigger::RemoveListeners(PointerEventKind kind) {
  for (Entry& e : triggers)
    if (e.eventID == kind) e.callbacks.clear();
}

size_t EventTrigger::ListenerCount(PointerEventKind kind) const {
  size_t n = 0;
  for (const Entry& e : triggers)
    if (e.eventID == kind)
      for (const Listener& l : e.callbacks) n += Alive(l) ? 1 : 0;
  return n;
}

void EventTrigger::Execute(PointerEventKind kind, PointerEvent& e) {
  std::vector<Listener> calls;
  for (Entry& entry : triggers) {
    if (entry.eventID != kind) continue;
    std::erase_if(entry.callbacks, [](const Listener& l) { return !Alive(l); });
    // Calls run from copies, so a callback may add or remove listeners; one added now waits for
    // the next event, and one removed now still runs this time.
    calls.insert(calls.end(), entry.callbacks.begin(), entry.callbacks.end());
  }
  ObjectId self = id();
  for (const Listener& l : calls) {
    if (!ObjectTable::Resolve(self)) return;  // a callback destroyed this trigger
    // Checked again because an earlier callback may have destroyed this listener's owner.
    if (Alive(l) && l.fn) l.fn(e);
  }
}

REGISTER_COMPONENT(EventTrigger) {}

}  // namespace engine
