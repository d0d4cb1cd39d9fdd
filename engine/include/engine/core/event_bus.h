// Publish/subscribe by event name, delivered synchronously over a snapshot of the listeners, so
// subscribing or unsubscribing during delivery is safe. A listener is identified by its key and
// never added twice; one tied to an owner object is dropped once the owner is gone.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace engine {

/// What a published event carries.
struct EventData {
  std::string name;  ///< event name
  std::any data;     ///< optional payload
  ObjectId sender;   ///< optional sender

  /// The payload as text when it is one (a std::string or a C string), else "".
  std::string Text() const;
};

class EventBus {
 public:
  using Callback = std::function<void(const EventData&)>;

  /// Identity of a listener: the owner object plus a key chosen by it (e.g. its handler's name).
  struct ListenerKey {
    ObjectId owner;
    std::string key;
    bool operator==(const ListenerKey&) const = default;
  };

  /// Subscribes; returns false (and keeps the first) when the same owner and key are already subscribed.
  static bool Subscribe(std::string_view event, const Object* owner, std::string key, Callback fn);
  /// Removes the listener with this owner and key.
  static void Unsubscribe(std::string_view event, const Object* owner, std::string_view key);
  /// Removes every listener of this owner, on every event.
  static void UnsubscribeAll(const Object* owner);
  /// Delivers to the current listeners in subscription order.
  static void Publish(std::string_view event, std::any data = {}, const Object* sender = nullptr);
  static size_t ListenerCount(std::string_view event);
  /// Forgets every listener (engine shutdown, tests).
  static void Clear();
};

}  // namespace engine
