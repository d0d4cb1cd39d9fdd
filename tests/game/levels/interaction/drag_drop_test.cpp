// DragCom and DropCom on the engine's pointer dispatch.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "interaction_fixture.h"
#include "levels/interaction/DragCom.h"
#include "levels/interaction/DropCom.h"

namespace {

class InteractionDragDropTest : public InteractionTest {
 protected:
  DragCom* Draggable(const std::string& name, engine::Rect r) {
    auto* drag = Element(name, r)->AddComponent<DragCom>();
    Hook(drag->onEventPointDown, "down");
    Hook(drag->onEventPointUp, "up");
    Hook(drag->onEventClick, "click");
    return drag;
  }
};

TEST_F(InteractionDragDropTest, TapReportsDownUpClickAndADragStepSuppressesTheClick) {
  DragCom* drag = Draggable("Piece", {100, 100, 100, 100});
  Tap({150, 150});
  EXPECT_EQ(Take(), (Log{"down", "up", "click"}));
  ExpectAt(drag->node()->rect().anchoredPosition, {100, 100});

  PressAndMove({150, 150}, {{30, 20}});
  Lift();
  EXPECT_EQ(Take(), (Log{"down", "up"}));
  EXPECT_FALSE(drag->hasDrag);
  // The next tap is a click again.
  Tap({190, 170});
  EXPECT_EQ(Take(), (Log{"down", "up", "click"}));
}

TEST_F(InteractionDragDropTest, ThePieceKeepsItsGripOffsetAndRevertsToWhereItWasCreated) {
  DragCom* drag = Draggable("Piece", {100, 100, 100, 100});
  Press({110, 190});  // near the top-left corner
  MoveTo({140, 210});
  ExpectAt(drag->node()->rect().anchoredPosition, {130, 120});  // no jump under the finger
  MoveTo({400, 600});
  Lift();
  ExpectAt(drag->node()->rect().anchoredPosition, {390, 510});
  drag->RevertPos();
  ExpectAt(drag->node()->rect().anchoredPosition, {100, 100});
}

TEST_F(InteractionDragDropTest, DragSpaceDefaultsToTheParentAndFollowsItsScale) {
  Node* half = Place(canvas, "Half", {0, 0, 720, 1280});
  half->SetLocalScale({0.5f, 0.5f, 1});
  auto* drag = Element("Piece", {100, 100, 100, 100}, half)->AddComponent<DragCom>();
  EXPECT_EQ(drag->parentRectTransform.get(), half);
  // Drawn at half size: the piece spans 50..100 on screen; 20 screen px are 40 of the parent's.
  PressAndMove({75, 75}, {{20, 0}});
  Lift();
  ExpectAt(drag->node()->rect().anchoredPosition, {140, 100});
}

TEST_F(InteractionDragDropTest, OnlyAPieceThatLetsHitsThroughIsDroppedOnTheTargetUnderIt) {
  for (bool disableRaycast : {false, true}) {
    SCOPED_TRACE(disableRaycast);
    Node* target = Element("Target", {400, 400, 200, 200});
    auto* drop = target->AddComponent<DropCom>();
    Hook(drop->onDropEvent, "drop");
    Node* dropped = nullptr;
    drop->SetAcitonDrop([&](engine::PointerEvent& e) { dropped = e.pointerDrag.get(); });
    DragCom* drag = Draggable("Piece", {100, 100, 100, 100});  // drawn above the target
    drag->bDisableRaycast = disableRaycast;
    auto* image = drag->node()->GetComponent<engine::Image>();
    PressAndMove({150, 150}, {{350, 350}});
    EXPECT_EQ(image->raycastTarget, !disableRaycast);  // while held
    Lift();
    EXPECT_TRUE(image->raycastTarget);
    if (disableRaycast) {
      EXPECT_EQ(Take(), (Log{"down", "up", "drop"}));
      EXPECT_EQ(dropped, drag->node());
    } else {
      EXPECT_EQ(Take(), (Log{"down", "up"}));
      EXPECT_EQ(dropped, nullptr);
    }
    engine::DestroyImmediate(target);
    engine::DestroyImmediate(drag->node());
  }
}

// A piece that goes back on a wrong drop: dropped beside the target, or on it without the level
// accepting, it returns to its start and says so; an accepted drop keeps it where it was let go.
TEST_F(InteractionDragDropTest, APieceNoDropAcceptedGoesBackToItsPlace) {
  struct Case {
    const char* name;
    Vec2 to;
    bool accept;
    Vec2 endsAt;
    bool wrong;
  } cases[] = {
      {"beside the target", {150, 900}, true, {100, 100}, true},
      {"on the target, refused", {500, 500}, false, {100, 100}, true},
      {"on the target, accepted", {500, 500}, true, {450, 450}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* target = Element("Target", {400, 400, 200, 200});
    DragCom* drag = Draggable("Piece", {100, 100, 100, 100});
    drag->bDisableRaycast = true;
    drag->bRevertOnWrongDrop = true;
    Hook(drag->onWrongDrop, "wrong drop");
    target->AddComponent<DropCom>()->SetAcitonDrop([&](engine::PointerEvent& e) {
      if (c.accept) e.pointerDrag->GetComponent<DragCom>()->Accept();
    });
    PressAndMove({150, 150}, {{c.to.x - 150, c.to.y - 150}});
    Lift();
    ExpectAt(drag->node()->rect().anchoredPosition, c.endsAt);
    Log expected{"down", "up"};
    if (c.wrong) expected.push_back("wrong drop");
    EXPECT_EQ(Take(), expected);
    engine::DestroyImmediate(target);
    engine::DestroyImmediate(drag->node());
  }
  // A tap is no drop: the piece stays.
  DragCom* drag = Draggable("Piece", {100, 100, 100, 100});
  drag->bRevertOnWrongDrop = true;
  Tap({150, 150});
  EXPECT_EQ(Take(), (Log{"down", "up", "click"}));
}

TEST_F(InteractionDragDropTest, APieceHiddenWhileHeldTakesTapsAgainWhenShown) {
  DragCom* drag = Draggable("Piece", {100, 100, 100, 100});
  drag->bDisableRaycast = true;
  drag->onEventPointDown.AddListener([drag] { drag->node()->SetActive(false); });  // a level hides it
  Tap({150, 150});
  EXPECT_EQ(Take(), Log{"down"});
  drag->onEventPointDown.RemoveAllListeners();
  Hook(drag->onEventPointDown, "down");
  drag->node()->SetActive(true);
  Tap({150, 150});
  EXPECT_EQ(Take(), (Log{"down", "up", "click"}));
}

TEST_F(InteractionDragDropTest, APressedPieceIsDrawnLastAndGoesBackToItsPlace) {
  DragCom* drag = Draggable("A", {0, 0, 100, 100});
  drag->bSetSiblingIndex = true;
  Element("B", {200, 0, 100, 100});
  Element("C", {400, 0, 100, 100});
  Press({50, 50});
  EXPECT_EQ(drag->node()->siblingIndex(), 2);
  Lift();
  EXPECT_EQ(drag->node()->siblingIndex(), 0);
}

TEST_F(InteractionDragDropTest, DropCallbackGoesWithItsOwnerAndATapDropsNothing) {
  Node* target = Element("Target", {400, 400, 200, 200});
  auto* drop = target->AddComponent<DropCom>();
  Hook(drop->onDropEvent, "drop");
  int calls = 0;
  Node* level = Space("Level");
  drop->SetAcitonDrop([&](engine::PointerEvent&) { ++calls; }, level);
  DragCom* drag = Draggable("Piece", {100, 100, 100, 100});
  drag->bDisableRaycast = true;
  auto dragOver = [&] {
    drag->RevertPos();
    PressAndMove({150, 150}, {{350, 350}});
    Lift();
  };
  dragOver();
  EXPECT_EQ(calls, 1);
  engine::DestroyImmediate(level);
  dragOver();
  EXPECT_EQ(calls, 1);  // the scene event still runs, the gone level's callback does not
  EXPECT_EQ(Take(), (Log{"down", "up", "drop", "down", "up", "drop"}));
  drag->RevertPos();
  Tap({500, 500});  // a press and release on the target itself is no drop
  EXPECT_EQ(Take(), Log{});
}

}  // namespace
