/*
 * Checks which element a finger hits and the exact order in which handlers then get their events.
 * Most tests place images on the fixture's canvas, attach recorders that share one log, feed
 * finger input and step the engine, because queued input reaches the handlers during a step.
 * Taking the log also empties it, so an expectation covers what happened since the previous take.
 * The hit test table works without input or steps and asks for the node under a fixed point
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/input/hit_test.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "pointer_fixture.h"

namespace engine::testing {
namespace {

// Lies inside both images of the table: Bottom covers 0 to 200 and Top 100 to 300 on both axes. A
// wrong pick therefore shows up as the other name.
constexpr Vec2 kOverlap{150, 150};

// One row of the table: `change` alters a fresh pair of overlapping images before the hit test. It
// is a plain function pointer, so the lambdas can't capture and must work on the three pointers
// they are given.
struct HitCase {
  const char* name;
  void (*change)(Node* root, Image* bottom, Image* top);
  // An empty string stands for no hit at all.
  const char* expected;  // name of the element hit at kOverlap
};

TEST_F(PointerTest, HitTestPicksTheTopmostElementThatTakesHits) {
  const HitCase cases[] = {
      {"later sibling is on top", [](Node*, Image*, Image*) {}, "Top"},
      {"raycastTarget off", [](Node*, Image*, Image* t) { t->raycastTarget = false; }, "Bottom"},
      {"transparent still hit", [](Node*, Image*, Image* t) { t->color.a = 0; }, "Top"},
      {"hidden node", [](Node*, Image*, Image* t) { t->node()->SetActive(false); }, "Bottom"},
      {"disabled graphic", [](Node*, Image*, Image* t) { t->SetEnabled(false); }, "Bottom"},
      {"group blocks nothing",
       [](Node*, Image*, Image* t) { t->node()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       "Bottom"},
      {"disabled group blocks",
       [](Node*, Image*, Image* t) {
         // The flag is turned off as well, so Top can still be hit only because a disabled group
         // has no say.
         auto* g = t->node()->AddComponent<CanvasGroup>();
         g->blocksRaycasts = false;
         g->SetEnabled(false);
       },
       "Top"},
      {"clipped by a mask",
       [](Node* root, Image*, Image* t) {
         // The mask covers 0 to 120 while Top still spans 100 to 300, so the point at 150 is
         // inside the image but outside the visible part.
         Node* mask = Node::Create("Mask", root);
         mask->rect().anchorMin = mask->rect().anchorMax = mask->rect().pivot = {0, 0};
         mask->rect().sizeDelta = {120, 120};  // ends before the overlap point
         mask->AddComponent<RectMask2D>();
         t->node()->SetParent(mask, true);
       },
       "Bottom"},
      {"mirrored about y",
       [](Node*, Image*, Image* t) {
         // Turning about the centre at x 200 maps 150 to 250, which is still inside 100 to 300. An
         // image seen from behind keeps taking hits.
         t->node()->rect().localEuler = {0, 180, 0};
       },
       "Top"},
      {"zero scale",
       [](Node*, Image*, Image* t) {
         // With x and y at zero the image shrinks to a point and covers nothing, unlike the next
         // case.
         t->node()->rect().localScale = {0, 0, 0};
       },
       "Bottom"},
      {"flattened by a zero z scale",
       [](Node*, Image*, Image* t) {
         // Only the depth is lost here: 200 * 1.2 = 240, so Top spans 80 to 320 and is still
         // visible. A matrix with a zero z scale has no inverse, which is why this needs its own
         // case.
         t->node()->rect().localScale = {1.2f, 1.2f, 0};
       },
       "Top"},
      {"sorting override lifts the bottom",
       [](Node*, Image* b, Image*) {
         // The nested canvas with order 1 outranks the sibling order that otherwise puts Top in
         // front.
         auto* c = b->node()->AddComponent<Canvas>();
         c->overrideSorting = true;
         c->sortingOrder = 1;
       },
       "Bottom"},
      {"nothing under the point",
       [](Node*, Image* b, Image* t) {
         b->node()->SetActive(false);
         t->node()->SetActive(false);
       },
       ""},
  };
  for (const HitCase& c : cases) {
    // A new root per case, destroyed at once at the end of the loop, keeps the changes of one case
    // from being hit in the next.
    Node* root = Place(canvas, "Case", {0, 0, 720, 1280});
    Image* bottom = AddImage(root, "Bottom", {0, 0, 200, 200});
    // The mirrored case turns about the pivot: a centred pivot keeps the rectangle in place.
    Image* top = AddImage(root, "Top", {100, 100, 200, 200});
    top->node()->rect().pivot = {0.5f, 0.5f};
    // The anchored position places the pivot, so a centred pivot needs 200 instead of 100 to keep
    // the image over 100 to 300.
    top->node()->rect().anchoredPosition = {200, 200};
    c.change(root, bottom, top);
    // No step runs between the change and the test, so the hit has to reflect the state as it is
    // now.
    Node* hit = HitTest(kOverlap);
    EXPECT_EQ(hit ? hit->name() : "", c.expected) << c.name;
    DestroyImmediate(root);
  }
}

// The first tap is inside both images, the second at 50 inside Bottom alone. A finger doesn't
// hover, so enter arrives with the press and exit with the release.
TEST_F(PointerTest, ClickGoesToTheTopmostOfTwoOverlappingElements) {
  Record(AddImage(canvas, "Bottom", {0, 0, 200, 200})->node());
  Record(AddImage(canvas, "Top", {100, 100, 200, 200})->node());
  Tap(kOverlap);
  EXPECT_EQ(Take(), (Events{"Top:enter", "Top:down", "Top:up", "Top:click", "Top:exit"}));
  Tap({50, 50});
  EXPECT_EQ(Take(), (Events{"Bottom:enter", "Bottom:down", "Bottom:up", "Bottom:click", "Bottom:exit"}));
}

TEST_F(PointerTest, EventsGoToTheNearestEnabledHandlerAndAllItsSiblings) {
  Node* panel = AddImage(canvas, "Panel", {0, 0, 400, 400})->node();
  // Label spans 10 to 110 inside Panel, so the finger at 50 hits Label first and the event has to
  // climb to Panel.
  Node* label = AddImage(panel, "Label", {10, 10, 100, 100})->node();
  Record(panel, "1");
  Record(panel, "2");
  PointerRecorder* off = Record(label);
  off->SetEnabled(false);  // a disabled handler lets the event pass to the parent
  input().PressFinger(0, {50, 50});
  engine().Step();
  EXPECT_EQ(Take(), (Events{"Panel1:enter", "Panel2:enter", "Panel1:down", "Panel2:down"}));
  EXPECT_EQ(off->last.pointerId, 0);
  input().ReleaseFinger(0);
  engine().Step();
  EXPECT_EQ(Take(),
            (Events{"Panel1:up", "Panel2:up", "Panel1:click", "Panel2:click", "Panel1:exit", "Panel2:exit"}));
}

TEST_F(PointerTest, ClickCountsASeriesWithinThreeTenthsOfASecond) {
  PointerRecorder* a = Record(AddImage(canvas, "A", {0, 0, 100, 100})->node());
  PointerRecorder* b = Record(AddImage(canvas, "B", {200, 0, 100, 100})->node());
  Tap({50, 50});  // each tap spans two frames (1/30 s)
  Tap({50, 50});
  Tap({50, 50});
  EXPECT_EQ(a->clicks, (std::vector<int>{1, 2, 3}));
  // The pause and the frames of the next tap together exceed 0.3 s, so the count starts again at
  // 1.
  engine().StepSeconds(0.3f);
  Tap({50, 50});
  Tap({250, 50});  // another element starts its own series
  // Comes four frames after A's previous click, well within the time limit, yet counts 1 because
  // the click on B broke the series.
  Tap({50, 50});
  EXPECT_EQ(a->clicks, (std::vector<int>{1, 2, 3, 1, 1}));
  EXPECT_EQ(b->clicks, (std::vector<int>{1}));
}

// The distance is measured in a straight line and exactly ten is enough: {7, 7} is 9.9 long and
// stays a press, {-8, 8} is 11.3 long and drags.
TEST_F(PointerTest, DragBeginsTenPixelsFromThePress) {
  const struct {
    Vec2 move;
    bool drags;
  } cases[] = {{{9, 0}, false}, {{0, -9}, false}, {{7, 7}, false},
               {{10, 0}, true}, {{11, 0}, true},  {{-8, 8}, true}};
  PointerRecorder* r = Record(AddImage(canvas, "Piece", {0, 0, 300, 300})->node());
  for (const auto& c : cases) {
    input().PressFinger(0, {100, 100});
    engine().Step();
    // Drops the enter and down entries so that the next take holds just the effects of the move.
    Take();
    input().MoveFinger(0, Vec2{100, 100} + c.move);
    engine().Step();
    Events steps = Take();
    bool began = std::find(steps.begin(), steps.end(), "Piece:beginDrag") != steps.end();
    EXPECT_EQ(began, c.drags) << c.move.x << "," << c.move.y;
    if (c.drags) {
      EXPECT_EQ(steps, (Events{"Piece:beginDrag", "Piece:drag"}));
      EXPECT_TRUE(r->last.dragging);
      // The first drag event carries the whole move from the press; the threshold is not
      // subtracted.
      EXPECT_EQ(r->last.delta, c.move);
    }
    input().ReleaseFinger(0);
    engine().Step();
    // The pressed element is also the dragged one, so the click survives the drag; it drops on itself.
    Events release = Take();
    Events expected{"Piece:up", "Piece:click"};
    // Drop and endDrag belong between click and exit, so they are appended before the exit.
    if (c.drags) expected.insert(expected.end(), {"Piece:drop", "Piece:endDrag"});
    expected.push_back("Piece:exit");
    EXPECT_EQ(release, expected);
  }
}

// Lets hits pass through while held, as a dragged piece does so that the slot under it gets the drop.
class PassThroughWhileHeld : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  // Needs an Image on the same node. The image ignores hits from the press until the release.
  void OnPointerDown(PointerEvent&) override { node()->GetComponent<Image>()->raycastTarget = false; }
  void OnPointerUp(PointerEvent&) override { node()->GetComponent<Image>()->raycastTarget = true; }
};

// The piece gets up but no click, because the finger lifts over an element whose handler is not
// the piece. Its own exit came during the move and was discarded by the earlier take.
TEST_F(PointerTest, ReleaseDeliversUpClickDropEndDragInOneFrame) {
  Node* slot = AddImage(canvas, "Slot", {300, 300, 200, 200})->node();
  AddImage(slot, "SlotImage", {0, 0, 200, 200});  // no handlers: the drop goes up to Slot
  PointerRecorder* slotRec = Record(slot);
  Node* piece = AddImage(canvas, "Piece", {0, 0, 100, 100})->node();
  piece->AddComponent<PassThroughWhileHeld>();
  PointerRecorder* pieceRec = Record(piece);
  input().PressFinger(0, {50, 50});
  engine().Step();
  input().MoveFinger(0, {400, 400});
  engine().Step();
  Take();
  input().ReleaseFinger(0);
  engine().Step();
  // Hit once before any handler ran: the piece took hits again in its release, but the slot got the drop.
  EXPECT_EQ(Take(), (Events{"Piece:up", "Slot:drop", "Piece:endDrag", "Slot:exit"}));
  const PointerEvent& drop = slotRec->Of("drop");
  EXPECT_EQ(drop.pointerDrag.get(), piece);
  ASSERT_TRUE(drop.pointerCurrentRaycast);
  // The event keeps the element that was really hit, although its parent Slot handles the drop.
  EXPECT_EQ(drop.pointerCurrentRaycast->name(), "SlotImage");
  EXPECT_EQ(drop.pressPosition, (Vec2{50, 50}));
  EXPECT_EQ(drop.position, (Vec2{400, 400}));
  EXPECT_EQ(pieceRec->Of("endDrag").pointerDrag.get(), piece);
}

// While held the piece lets hits through to Slot, so a drop target is there; the missing drag
// alone prevents the drop.
TEST_F(PointerTest, NoDropWithoutADrag) {
  Node* slot = AddImage(canvas, "Slot", {0, 0, 200, 200})->node();
  Record(slot);
  Node* piece = AddImage(canvas, "Piece", {0, 0, 100, 100})->node();
  piece->AddComponent<PassThroughWhileHeld>();
  Record(piece);
  Drag({50, 50}, {55, 50});  // below the threshold
  Events got = Take();
  EXPECT_EQ(std::count(got.begin(), got.end(), "Slot:drop"), 0);
  EXPECT_EQ(std::count(got.begin(), got.end(), "Piece:beginDrag"), 0);
}

TEST_F(PointerTest, EachFingerHasItsOwnPressAndRelease) {
  PointerRecorder* a = Record(AddImage(canvas, "A", {0, 0, 100, 100})->node());
  PointerRecorder* b = Record(AddImage(canvas, "B", {200, 0, 100, 100})->node());
  input().PressFinger(0, {50, 50});
  engine().Step();
  input().PressFinger(1, {250, 50});
  engine().Step();
  EXPECT_EQ(Take(), (Events{"A:enter", "A:down", "B:enter", "B:down"}));
  EXPECT_EQ(b->last.pointerId, 1);
  ASSERT_EQ(input().touchCount(), 2);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input().GetTouch(1).fingerId, 1);
  EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Began);
  // Both fingers lift in the same frame.
  input().ReleaseFinger(0);
  input().ReleaseFinger(1);
  engine().Step();
  // Touches are handled in press order, and one finger's whole release sequence finishes before
  // the next finger's starts.
  EXPECT_EQ(Take(), (Events{"A:up", "A:click", "A:exit", "B:up", "B:click", "B:exit"}));
  EXPECT_EQ(a->last.pointerId, 0);
  EXPECT_EQ(b->last.pointerId, 1);
  ASSERT_EQ(input().touchCount(), 2);
  // A lifted finger stays in the list for the frame in which it ended and is gone after the next
  // step.
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Ended);
  engine().Step();
  EXPECT_EQ(input().touchCount(), 0);
}

// Enter and exit go to the hit element and its parents, child first, while down goes to the
// nearest handler alone. Moving between siblings leaves Panel entered, so it hears nothing about
// that move.
TEST_F(PointerTest, EnterAndExitFollowTheFingerAndExitComesAtRelease) {
  Node* panel = AddImage(canvas, "Panel", {0, 0, 400, 200})->node();
  Record(panel);
  Record(AddImage(panel, "A", {0, 0, 100, 100})->node());
  Record(AddImage(panel, "B", {200, 0, 100, 100})->node());
  input().PressFinger(0, {50, 50});
  engine().Step();
  EXPECT_EQ(Take(), (Events{"A:enter", "Panel:enter", "A:down"}));
  input().MoveFinger(0, {250, 50});  // from A to B, both inside Panel
  engine().Step();
  EXPECT_EQ(Take(), (Events{"A:exit", "B:enter", "A:beginDrag", "A:drag"}));
  input().ReleaseFinger(0);
  engine().Step();
  // Released over B: A took the press, so no click; the lifted finger leaves B and Panel.
  EXPECT_EQ(Take(), (Events{"A:up", "B:drop", "A:endDrag", "B:exit", "Panel:exit"}));
}

TEST_F(PointerTest, HandlersMayDestroyWhatTheyTouch) {
  Node* a = AddImage(canvas, "A", {0, 0, 100, 100})->node();
  Record(a);
  class Destroyer : public Component, public PointerDownHandler {
   public:
    void OnPointerDown(PointerEvent&) override { DestroyImmediate(node()); }
  };
  // Added after the recorder, so the recorder still logs the down before the node is destroyed.
  a->AddComponent<Destroyer>();
  input().PressFinger(0, {50, 50});
  engine().Step();
  // A move this long would start a drag and the release would send up, had the node survived.
  // Neither may reach the destroyed recorder.
  input().MoveFinger(0, {80, 80});
  engine().Step();
  input().ReleaseFinger(0);
  engine().Step();
  EXPECT_EQ(Take(), (Events{"A:enter", "A:down"}));
  engine().Step();
  EXPECT_EQ(input().touchCount(), 0);
}

}  // namespace
}  // namespace engine::testing
