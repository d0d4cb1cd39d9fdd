/*
 * Delivers named events to callbacks kept in one process-wide table. Publish walks a copy of the
 * event's list, so callbacks may subscribe, unsubscribe or publish while it runs. Nothing here
 * locks, so calls have to come from one thread at a time.
 */
#include "engine/core/event_bus.h"

#include <algorithm>
#include <memory>

namespace engine {

std::string EventData::Text() const {
  if (const auto* s = std::any_cast<std::string>(&data)) return *s;
  // any_cast needs the exact type, so a payload such as a string_view ends up as empty text.
  if (const auto* c = std::any_cast<const char*>(&data)) return *c ? *c : "";
  return {};
}
namespace {

struct Listener {
  EventBus::ListenerKey key;
  // False for a listener without an owner, so its empty id is not taken for a destroyed owner.
  bool owned = false;
  std::shared_ptr<EventBus::Callback> fn;  // shared so a snapshot survives removal during delivery
  // Shared by the list entry and its snapshot copies, so a removal is seen by a delivery already
  // under way.
  std::shared_ptr<bool> alive;
};

std::unordered_map<std::string, std::vector<Listener>>& listeners() {
  static auto* m = new std::unordered_map<std::string, std::vector<Listener>>;
  return *m;
}

}  // namespace

bool EventBus::Subscribe(std::string_view event, const Object* owner, std::string key, Callback fn) {
  auto& list = listeners()[std::string(event)];
  ListenerKey k{owner ? owner->id() : ObjectId{}, std::move(key)};
  // The same owner and key on one event is refused and the first callback stays.
  for (auto& l : list)
    if (l.key == k) return false;
  list.push_back({std::move(k), owner != nullptr, std::make_shared<Callback>(std::move(fn)),
                  std::make_shared<bool>(true)});
  return true;
}

void EventBus::Unsubscribe(std::string_view event, const Object* owner, std::string_view key) {
  auto it = listeners().find(std::string(event));
  if (it == listeners().end()) return;
  ObjectId id = owner ? owner->id() : ObjectId{};
  auto& list = it->second;
  for (auto l = list.begin(); l != list.end(); ++l)
    if (l->key.owner == id && l->key.key == key) {
      *l->alive = false;
      list.erase(l);
      return;
    }
}

void EventBus::UnsubscribeAll(const Object* owner) {
  // Null does nothing here, while Unsubscribe takes null to mean a listener without an owner.
  if (!owner) return;
  for (auto& [name, list] : listeners())
    std::erase_if(list, [&](Listener& l) {
      if (l.key.owner != owner->id()) return false;
      *l.alive = false;
      return true;
    });
}

void EventBus::Publish(std::string_view event, std::any data, const Object* sender) {
  auto it = listeners().find(std::string(event));
  if (it == listeners().end()) return;
  std::vector<Listener> snapshot = it->second;
  EventData e{std::string(event), std::move(data), sender ? sender->id() : ObjectId{}};
  for (auto& l : snapshot) {
    if (!*l.alive) continue;                                      // unsubscribed during this delivery
    if (l.owned && !ObjectTable::Resolve(l.key.owner)) continue;  // owner gone; purged below
    (*l.fn)(e);
  }
  // Looked up again because a callback may have cleared the table or added an event, which can
  // invalidate the old iterator.
  auto again = listeners().find(std::string(event));
  if (again != listeners().end())
    std::erase_if(again->second,
                  [](const Listener& l) { return l.owned && !ObjectTable::Resolve(l.key.owner); });
}

size_t EventBus::ListenerCount(std::string_view event) {
  auto it = listeners().find(std::string(event));
  // May include listeners whose owner is gone, since those are purged only after a Publish of that
  // event.
  return it == listeners().end() ? 0 : it->second.size();
}

void EventBus::Clear() {
  // Flags go down before the lists do, so a delivery in progress calls no more of its snapshot.
  for (auto& [name, list] : listeners())
    for (auto& l : list) *l.alive = false;
  listeners().clear();
}

}  // namespace engine
