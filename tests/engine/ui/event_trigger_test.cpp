/*
 * Drives an EventTrigger with simulated taps and drags on a canvas and checks which callbacks run,
 * in what order and with what position. Callbacks write into local strings or counters, which are
 * compared after each gesture. The second half follows a listener's lifetime: removal by owner and
 * key, removal from inside a running callback, loss of the owner node, and removal of a whole
 * kind.
 */
#include "engine/ui/event_trigger.h"

#include <gtest/gtest.h>

#include "engine/input/pointer_fixture.h"

namespace engine::testing {
namespace {

using EventTriggerTest = PointerTest;

TEST_F(EventTriggerTest, EveryKindRunsItsCallbacksWithTheEventData) {
  Node* parent = AddImage(canvas, "Parent", {0, 0, 400, 400})->node();
  Record(parent);  // gets nothing: the trigger handles every kind itself
  Node* piece = AddImage(parent, "Piece", {0, 0, 100, 100})->node();
  auto* trigger = piece->AddComponent<EventTrigger>();
  std::vector<std::string> got;
  auto note = [&](const char* what) {
    return [&got, what](PointerEvent& e) {
      got.push_back(std::string(what) + "@" + std::to_string(int(e.position.x)));
    };
  };
  trigger->AddListener(PointerEventKind::PointerDown, note("down"));
  trigger->AddListener(PointerEventKind::BeginDrag, note("begin"));
  trigger->AddListener(PointerEventKind::Drag, note("drag"));
  trigger->AddListener(PointerEventKind::EndDrag, note("end"));
  trigger->AddListener(PointerEventKind::PointerUp, note("up"));
  trigger->AddListener(PointerEventKind::PointerUp, note("up2"));
  Drag({50, 50}, {80, 50});
  // The press reports x 50 and everything after it x 80, where the move went. Release comes before
  // the end of the drag, and "up2" follows "up" because callbacks of one kind run in the order
  // they were added.
  EXPECT_EQ(got, (std::vector<std::string>{"down@50", "begin@80", "drag@80", "up@80", "up2@80", "end@80"}));
  EXPECT_EQ(Take(), (Events{"Parent:enter", "Parent:exit"}));  // enter and exit go to every node
  ASSERT_EQ(trigger->triggers.size(), 5u);  // the second PointerUp callback joined the first entry
}

TEST_F(EventTriggerTest, ListenersAreRemovedByOwnerAndKeyOrDroppedWithTheirOwner) {
  Node* piece = AddImage(canvas, "Piece", {0, 0, 100, 100})->node();
  auto* trigger = piece->AddComponent<EventTrigger>();
  Node* level = Node::Create("Level");
  int a = 0, b = 0, c = 0;
  trigger->AddListener(
      PointerEventKind::PointerClick, [&](PointerEvent&) { ++a; }, level, "A");
  trigger->AddListener(
      PointerEventKind::PointerClick, [&](PointerEvent&) { ++b; }, level, "B");
  // A callback may remove listeners while the event runs.
  Ref<Node> owner(level);
  trigger->AddListener(PointerEventKind::PointerClick, [&](PointerEvent&) {
    ++c;
    // The Ref turns false once the level is destroyed, so the last tap skips this call. B was
    // added earlier and has already run when it is removed, hence b stops at 1.
    if (owner) trigger->RemoveListener(PointerEventKind::PointerClick, owner.get(), "B");
  });
  Tap({50, 50});
  EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{1, 1, 1}));
  Tap({50, 50});
  EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{2, 1, 2}));
  DestroyImmediate(level);
  // Only the callback added without an owner is left.
  EXPECT_EQ(trigger->ListenerCount(PointerEventKind::PointerClick), 1u);
  Tap({50, 50});
  EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{2, 1, 3}));
  trigger->RemoveListeners(PointerEventKind::PointerClick);
  EXPECT_EQ(trigger->ListenerCount(PointerEventKind::PointerClick), 0u);
}

}  // namespace
}  // namespace engine::testing
