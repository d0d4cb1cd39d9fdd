/*
 * Drives a scroll view of buttons with simulated fingers and checks how far its content has moved,
 * which buttons were clicked and what a linked scrollbar shows. The content's anchored y is the
 * shared measure: 0 shows the top and 600 the bottom, while the normalized position runs the other
 * way, from 1 to 0. Finger moves are queued one at a time with an engine step after each, so
 * press, drag and release are seen as separate events.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/input/pointer_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine::testing {
namespace {

// Makes a node fill its parent: the anchors span it from corner to corner, and a zero size delta
// adds nothing to that.
void Stretch(Node* n) {
  n->rect().anchorMin = {0, 0};
  n->rect().anchorMax = {1, 1};
  n->rect().sizeDelta = {0, 0};
}

// A 400 x 400 scroll view at (100, 200) listing ten 100-pixel rows, each a button; the viewport
// spans y 200..600 on screen and row i starts at the top, 600 - 100 i.
class ScrollRectTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    Node* view = AddImage(canvas, "ScrollView", {100, 200, 400, 400})->node();
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->inertia = false;
    Node* viewport = Node::Create("Viewport", view);
    Stretch(viewport);
    viewport->AddComponent<RectMask2D>();
    Node* content = Node::Create("Content", viewport);
    // Anchors and pivot sit on the top edge, so the content grows downwards as the layout sets its
    // height, and a positive anchored y moves it up. The ten rows make it 1000 high in a 400-high
    // viewport, which leaves 600 to scroll.
    content->rect().anchorMin = {0, 1};
    content->rect().anchorMax = {1, 1};
    content->rect().pivot = {0.5f, 1};
    content->rect().sizeDelta = {0, 0};
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->fitHeight = true;
    layout->childControlWidth = true;
    for (int i = 0; i < 10; ++i) {
      Node* row = AddImage(content, "Row" + std::to_string(i), {0, 0, 400, 100})->node();
      // The row number is captured by value, so each button reports its own index.
      row->AddComponent<Button>()->onClick.AddListener([this, i] { clicked.push_back(i); });
    }
    scroll->content = Ref<Node>(content);
    scroll->viewport = Ref<Node>(viewport);
    // Lays out the rows before a test begins; until then the content has no height to scroll.
    engine().Step();
  }
  float ContentY() { return scroll->content->rect().anchoredPosition.y; }
  Button* RowButton(int i) { return scroll->content->child(i)->GetComponent<Button>(); }

  ScrollRect* scroll = nullptr;
  std::vector<int> clicked;
};

// Row 1 spans y 400 to 500, so the tap at 450 hits it. Row 4 spans 100 to 200, below the
// viewport's bottom edge at 200, so the mask must keep the second tap from it.
TEST_F(ScrollRectTest, TapClicksTheRowUnderTheFingerInsideTheViewportOnly) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);  // the top is shown
  Tap({300, 450});
  Tap({300, 150});  // row 4 lies there, clipped away below the viewport
  EXPECT_EQ(clicked, (std::vector<int>{1}));
}

TEST_F(ScrollRectTest, DragFromAButtonCancelsItsPressAndScrolls) {
  input().PressFinger(0, {300, 450});
  engine().Step();
  EXPECT_EQ(RowButton(1)->currentState(), SelectionState::Pressed);
  for (float y : {455.f, 465.f, 480.f, 510.f}) {  // the drag begins at 465, 15 pixels from the press
    input().MoveFinger(0, {300, y});
    engine().Step();
  }
  EXPECT_EQ(RowButton(1)->currentState(), SelectionState::Normal);  // the scroll view took the press
  input().ReleaseFinger(0);
  engine().Step();
  EXPECT_TRUE(clicked.empty());
  // Scrolling counts from where the drag began, not from the press: 510 - 465 = 45, rather than
  // 60.
  EXPECT_NEAR(ContentY(), 45, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 45.f / 600, 1e-5f);
}

TEST_F(ScrollRectTest, PositionIsClampedToTheContent) {
  input().PressFinger(0, {300, 250});
  engine().Step();
  // The first move only starts the drag. The second asks for 2500 - 270 = 2230 pixels, far past
  // the 600 available.
  for (float y : {270.f, 2500.f}) {
    input().MoveFinger(0, {300, y});
    engine().Step();
  }
  input().ReleaseFinger(0);
  engine().Step();
  EXPECT_NEAR(ContentY(), 600, 1e-3f);  // the last row's bottom meets the viewport's
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);
  // Values outside 0 to 1 are clamped too: 5 acts as 1, the top, and -1 as 0, the bottom.
  scroll->SetVerticalNormalizedPosition(5);
  EXPECT_NEAR(ContentY(), 0, 1e-3f);
  scroll->SetVerticalNormalizedPosition(-1);
  EXPECT_NEAR(ContentY(), 600, 1e-3f);
  scroll->SetNormalizedPosition({0.5f, 0.5f});
  EXPECT_NEAR(ContentY(), 300, 1e-3f);
}

TEST_F(ScrollRectTest, LinkedScrollbarFollowsAndDrives) {
  Node* barNode = AddImage(canvas, "Scrollbar", {500, 200, 20, 400})->node();
  Node* area = Node::Create("SlidingArea", barNode);
  Stretch(area);
  Node* handle = Node::Create("Handle", area);
  handle->AddComponent<Image>();
  auto* bar = barNode->AddComponent<Scrollbar>();
  bar->handleRect = Ref<Node>(handle);
  bar->direction = ScrollbarDirection::BottomToTop;
  scroll->verticalScrollbar = Ref<Scrollbar>(bar);  // linked at run time
  engine().Step();
  // The handle's share of the bar is the visible share of the content, 400 / 1000 = 0.4.
  EXPECT_NEAR(bar->size, 0.4f, 1e-5f);
  EXPECT_FLOAT_EQ(bar->value, 1);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(bar->value, 0.25f);
  // The handle travels over what its own size leaves free, 1 - 0.4 = 0.6 of the bar, so value 0.25
  // puts its lower edge at 0.15.
  EXPECT_NEAR(handle->rect().anchorMin.y, 0.25f * 0.6f, 1e-5f);
  bar->SetValue(0);
  EXPECT_NEAR(scroll->content->rect().anchoredPosition.y, 600, 1e-3f);
  bar->SetValue(-3);  // clamped
  EXPECT_FLOAT_EQ(bar->value, 0);
  // Dragging the handle to the top of the bar scrolls to the top.
  Vec2 handleCentre{510, 200 + 0.2f * 400};
  // At value 0 the handle fills the lowest 0.4 * 400 = 160 pixels, so its centre is 80 above the
  // bar's bottom. The drag ends well beyond the bar's top at 600, and the value still stops at 1.
  Drag(handleCentre, {510, 900});
  EXPECT_FLOAT_EQ(bar->value, 1);
  EXPECT_NEAR(scroll->content->rect().anchoredPosition.y, 0, 1e-3f);
}

TEST_F(ScrollRectTest, ContentGlidesAfterAFlingAndStopsAtTheEdge) {
  scroll->inertia = true;
  input().PressFinger(0, {300, 250});
  engine().Step();
  // The drag starts at 270, and the finger then rises 30 pixels a frame, which gives the content
  // its speed. It has moved it 90 pixels by the release, leaving plenty of room to glide.
  for (float y : {270.f, 300.f, 330.f, 360.f}) {
    input().MoveFinger(0, {300, y});
    engine().Step();
  }
  input().ReleaseFinger(0);
  engine().Step();
  float released = ContentY();
  EXPECT_GT(scroll->velocity().y, 0);
  engine().StepFrames(5);
  EXPECT_GT(ContentY(), released);
  engine().StepSeconds(5);
  // The velocity must reach exactly zero, not just become small.
  EXPECT_EQ(scroll->velocity().y, 0);
  EXPECT_LE(ContentY(), 600);
}

}  // namespace
}  // namespace engine::testing
