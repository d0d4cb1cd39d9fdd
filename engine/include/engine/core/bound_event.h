// Scene-bound events: a list of (target node, component type, method, optional argument) set in a
// template, plus listeners added from code. Buttons' click events and event triggers use it.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Node;
class Component;

/// Argument of a bound method: none, an integer, a float, a boolean, a text, or a node.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string, Ref<Node>>;

/// One call bound in a template.
struct BoundCall {
  Ref<Node> target;       ///< node whose component receives the call
  std::string component;  ///< registered type name (a derived component matches); "Node" for SetActive
  std::string method;     ///< bound method name
  MethodArg arg;          ///< passed when the method takes an argument
};

class BoundEvent {
 public:
  BoundEvent() = default;
  /// Copies the bound calls; listeners added from code are not copied.
  BoundEvent(const BoundEvent& o) : calls(o.calls) {}
  BoundEvent& operator=(const BoundEvent& o) {
    calls = o.calls;
    return *this;
  }

  std::vector<BoundCall> calls;  ///< set in the template

  /// Adds a listener; with an `owner`, it is dropped once the owner is gone.
  void AddListener(std::function<void()> fn, const Object* owner = nullptr);
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  /// Calls the bound methods, then the listeners (over a snapshot: edits during the call are safe).
  void Invoke() const;
  /// True when a bound call names `method` (the automation driver finds buttons by handler).
  bool BindsMethod(std::string_view method) const;

 private:
  struct Listener {
    std::function<void()> fn;
    ObjectId owner;
    bool owned = false;
  };
  mutable std::vector<Listener> listeners_;
};

}  // namespace engine
