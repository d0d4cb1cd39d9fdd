// A per-element event trigger: every pointer event kind maps to callbacks added from code. It
// handles every kind, so the element (not an ancestor) takes presses, drags and drops.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/pointer_handlers.h"

namespace engine {

class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public InitializePotentialDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler,
                     public ScrollHandler {
 public:
  /// A callback; it receives the event's data.
  using Callback = std::function<void(PointerEvent&)>;
  /// One callback with its identity (owner + key); an owned one is dropped once the owner is gone.
  struct Listener {
    Callback fn;         ///< the call
    ObjectId owner;      ///< the object it belongs to, if any
    bool owned = false;  ///< tied to `owner`
    std::string key;     ///< the owner's name for it (for removal)
  };
  /// Callbacks of one event kind, run in order.
  struct Entry {
    PointerEventKind eventID = PointerEventKind::PointerClick;  ///< the kind
    std::vector<Listener> callbacks;                            ///< run in order
  };

  std::vector<Entry> triggers;  ///< in order; an event runs every entry of its kind

  /// Appends a callback to the last entry of `kind` (a new entry when there is none). With an
  /// `owner`, the callback is dropped once the owner is gone; `key` names it for RemoveListener.
  void AddListener(PointerEventKind kind, Callback fn, const Object* owner = nullptr, std::string key = {});
  /// Removes the callbacks of `owner` named `key` from every entry of `kind`.
  void RemoveListener(PointerEventKind kind, const Object* owner, std::string_view key);
  /// Removes every callback from every entry of `kind`.
  void RemoveListeners(PointerEventKind kind);
  /// Number of live callbacks for `kind`.
  size_t ListenerCount(PointerEventKind kind) const;
  /// Runs every callback of `kind` (over a snapshot: edits during the calls are safe).
  void Execute(PointerEventKind kind, PointerEvent& e);

  void OnPointerEnter(PointerEvent& e) override { Execute(PointerEventKind::PointerEnter, e); }
  void OnPointerExit(PointerEvent& e) override { Execute(PointerEventKind::PointerExit, e); }
  void OnPointerDown(PointerEvent& e) override { Execute(PointerEventKind::PointerDown, e); }
  void OnPointerUp(PointerEvent& e) override { Execute(PointerEventKind::PointerUp, e); }
  void OnPointerClick(PointerEvent& e) override { Execute(PointerEventKind::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEvent& e) override {
    Execute(PointerEventKind::InitializePotentialDrag, e);
  }
  void OnBeginDrag(PointerEvent& e) override { Execute(PointerEventKind::BeginDrag, e); }
  void OnDrag(PointerEvent& e) override { Execute(PointerEventKind::Drag, e); }
  void OnEndDrag(PointerEvent& e) override { Execute(PointerEventKind::EndDrag, e); }
  void OnDrop(PointerEvent& e) override { Execute(PointerEventKind::Drop, e); }
  void OnScroll(PointerEvent& e) override { Execute(PointerEventKind::Scroll, e); }
};

}  // namespace engine
