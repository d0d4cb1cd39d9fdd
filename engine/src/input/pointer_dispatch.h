// Private: the pointer event dispatch. One record per finger; presses, drag steps and releases turn
// into handler calls on the elements under the finger, with the toolkit's rules for clicks, drags
// and drops.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/input/pointer_event.h"
#include "engine/input/pointer_handlers.h"

namespace engine {

/// The nearest node from `n` up that has an enabled handler H, or null.
template <class H>
Node* FindHandlerNode(Node* n) {
  for (; n; n = n->parent())
    for (const auto& c : n->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return n;
  return nullptr;
}

/// Calls `fn` on every enabled handler H of `n` (listed before the first call, so a handler that
/// adds or removes components does not disturb the round); false when there was none.
template <class H, class F>
bool ExecuteOn(Node* n, F&& fn) {
  if (!n) return false;
  std::vector<ObjectId> ids;
  for (const auto& c : n->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) ids.push_back(c->id());
  for (ObjectId id : ids) {
    auto* c = dynamic_cast<Component*>(ObjectTable::Resolve(id));
    if (!c || c->destroyed()) continue;
    fn(*dynamic_cast<H*>(c));
  }
  return !ids.empty();
}

class PointerDispatcher {
 public:
  /// Called at every press with the raw element hit (before any handler), for focus changes.
  std::function<void(Node* hit)> onPress;

  void Press(int id, Vec2 screen, double now);
  void Move(int id, Vec2 screen);
  void Release(int id, Vec2 screen);
  void Scroll(Vec2 screen, Vec2 delta);
  /// The record of a finger that is down, or null.
  const PointerEvent* Data(int id) const;

 private:
  struct Pointer {
    PointerEvent e;
    std::vector<Ref<Node>> hovered;  // entered nodes, from the raw element up
    bool down = false;
  };
  void UpdateHover(Pointer& p, Node* target);
  void ExitAll(Pointer& p);
  std::map<int, Pointer> pointers_;
};

}  // namespace engine
