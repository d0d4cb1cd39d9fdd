/*
 * Runs an event's stored calls first, then its code listeners. A stored call names a component
 * type and a method as text, and both are looked up at each invoke, so a wrong name shows only
 * then, as an error line.
 */
#include "engine/core/bound_event.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"

namespace engine {

void BoundEvent::AddListener(std::function<void()> fn, const Object* owner) {
  listeners_.push_back({std::move(fn), owner ? owner->id() : ObjectId{}, owner != nullptr});
}

bool BoundEvent::BindsMethod(std::string_view method) const {
  for (const auto& c : calls)
    if (c.method == method) return true;
  return false;
}

static void InvokeCall(const BoundCall& call) {
  Node* target = call.target.get();
  if (!target) return;
  // Only SetActive is answered by the node itself, and an argument that holds no bool switches the
  // node off. Other methods go on to the component search.
  if (call.component == "Node" || call.component.empty()) {
    if (call.method == "SetActive") {
      const bool* b = std::get_if<bool>(&call.arg);
      target->SetActive(b ? *b : false);
      return;
    }
  }
  const ComponentType* want = ComponentRegistry::Find(call.component);
  for (const auto& c : target->components()) {
    if (c->destroyed()) continue;
    const ComponentType* t = ComponentRegistry::TypeOf(c.get());
    // A null want accepts any registered type, so the first live component with the method takes
    // the call.
    if (!t || (want && !t->IsA(want))) continue;
    if (const MethodInfo* m = t->FindMethod(call.method)) {
      m->call(c.get(), call.arg);
      return;
    }
  }
  Log::Error("bound call not found:", target->Path() + " " + call.component + "." + call.method);
}

void BoundEvent::Invoke() const {
  // Snapshots first: a call may destroy the object that holds this event.
  std::erase_if(listeners_, [](const Listener& l) { return l.owned && !ObjectTable::Resolve(l.owner); });
  std::vector<BoundCall> snapshot = calls;
  auto ls = listeners_;
  for (const auto& call : snapshot) InvokeCall(call);
  for (const auto& l : ls) {
    // Checked again because an earlier call or listener in this pass may have destroyed the owner.
    if (l.owned && !ObjectTable::Resolve(l.owner)) continue;
    l.fn();
  }
}

}  // namespace engine
