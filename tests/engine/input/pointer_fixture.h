// A headless engine with one scene and a top canvas for pointer tests: elements are placed by
// screen rectangle and fingers are driven frame by frame through the input system.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_handlers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine::testing {

/// Logs every pointer event it gets as "<node>:<kind>" (with an optional tag for several on a node).
class PointerRecorder : public Component,
                        public PointerEnterHandler,
                        public PointerExitHandler,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler,
                        public DropHandler {
 public:
  std::vector<std::string>* log = nullptr;
  std::string tag;
  PointerEvent last;                           // the data of the latest event
  std::map<std::string, PointerEvent> byKind;  // the data of the latest event of each kind
  std::vector<int> clicks;                     // click count of every click

  void OnPointerEnter(PointerEvent& e) override { Note("enter", e); }
  void OnPointerExit(PointerEvent& e) override { Note("exit", e); }
  void OnPointerDown(PointerEvent& e) override { Note("down", e); }
  void OnPointerUp(PointerEvent& e) override { Note("up", e); }
  void OnPointerClick(PointerEvent& e) override {
    clicks.push_back(e.clickCount);
    Note("click", e);
  }
  void OnBeginDrag(PointerEvent& e) override { Note("beginDrag", e); }
  void OnDrag(PointerEvent& e) override { Note("drag", e); }
  void OnEndDrag(PointerEvent& e) override { Note("endDrag", e); }
  void OnDrop(PointerEvent& e) override { Note("drop", e); }
  /// The data of the latest event of a kind ("drop", "click", ...).
  const PointerEvent& Of(const std::string& kind) { return byKind[kind]; }

 private:
  void Note(const char* kind, PointerEvent& e) {
    last = byKind[kind] = e;
    if (log) log->push_back(node()->name() + tag + ":" + kind);
  }
};

class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>();
    engine_->scenes().CreateScene("Test");
    canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override { engine_.reset(); }

  Engine& engine() { return *engine_; }
  InputSystem& input() { return engine_->Get<InputSystem>(); }

  /// A node under `parent` covering a rectangle from the parent's bottom-left corner (for the
  /// canvas: screen reference pixels).
  static Node* Place(Node* parent, const std::string& name, Rect r) {
    Node* n = Node::Create(name, parent);
    n->rect().anchorMin = n->rect().anchorMax = {0, 0};
    n->rect().pivot = {0, 0};
    n->rect().anchoredPosition = {r.x, r.y};
    n->rect().sizeDelta = {r.width, r.height};
    return n;
  }
  /// A plain image (no sprite) at a rectangle.
  static Image* AddImage(Node* parent, const std::string& name, Rect r) {
    return Place(parent, name, r)->AddComponent<Image>();
  }
  /// A recorder writing into `log`.
  PointerRecorder* Record(Node* n, std::string tag = {}) {
    auto* r = n->AddComponent<PointerRecorder>();
    r->log = &log;
    r->tag = std::move(tag);
    return r;
  }

  /// Press and release one finger at a point, one frame each.
  void Tap(Vec2 p, int finger = 0) {
    input().PressFinger(finger, p);
    engine().Step();
    input().ReleaseFinger(finger);
    engine().Step();
  }
  /// Press at `from`, move to `to` in one frame, release in the next.
  void Drag(Vec2 from, Vec2 to, int finger = 0) {
    input().PressFinger(finger, from);
    engine().Step();
    input().MoveFinger(finger, to);
    engine().Step();
    input().ReleaseFinger(finger);
    engine().Step();
  }
  /// Log entries since the last call.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::unique_ptr<Engine> engine_;
  Node* canvas = nullptr;
  std::vector<std::string> log;
};

using Events = std::vector<std::string>;

}  // namespace engine::testing
