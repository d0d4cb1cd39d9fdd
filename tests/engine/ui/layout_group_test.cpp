/*
 * Builds vertical and grid layout groups on a canvas, steps the engine and compares where the
 * children land with positions worked out by hand. Changing a field or adding a child moves
 * nothing by itself: layout runs at the end of a frame, or at once through LayoutNow, so each
 * check follows one of the two. Positions are read from the group's top-left corner, which keeps
 * the expected numbers independent of pivots and of where the group sits.
 */
#include <gtest/gtest.h>

#include "engine/input/pointer_fixture.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine::testing {
namespace {

using LayoutGroupTest = PointerTest;

// A child's rectangle as (left, top) from the group's top-left corner, x right and y down.
Vec2 TopLeftOf(Node* child) {
  // Local y runs up, so the child's top edge is subtracted from the group's top edge to get a
  // distance that grows downwards. Adding r.x and r.y to the position takes the child's pivot out
  // of the result. Rotation and scale are not considered.
  Rect group = child->parent()->LocalRect();
  Vec3 p = child->LocalPosition();
  Rect r = child->LocalRect();
  return {p.x + r.x - group.x, (group.y + group.height) - (p.y + r.y + r.height)};
}

Node* Row(Node* parent, const std::string& name, Vec2 size) {
  Node* n = Node::Create(name, parent);
  n->SetSize(size);
  return n;
}

// Padding is left, right, top, bottom. A starts at 20, B at 20 + 100 + 10 = 130 and C at 130 + 50
// + 10 = 190; the hidden row adds neither its 500 pixels nor a gap.
TEST_F(LayoutGroupTest, VerticalStacksActiveChildrenAndFitsTheHeight) {
  Node* content = Place(canvas, "Content", {0, 0, 400, 100});
  auto* v = content->AddComponent<VerticalLayoutGroup>();
  v->padding = {5, 5, 20, 10};
  v->spacing = 10;
  v->fitHeight = true;
  Node* a = Row(content, "A", {100, 100});
  Node* hidden = Row(content, "Template", {100, 500});
  hidden->SetActive(false);  // an inactive template row is left out
  Node* b = Row(content, "B", {300, 50});
  Node* c = Row(content, "C", {100, 80});
  engine().Step();  // laid out at the end of the frame
  EXPECT_EQ(TopLeftOf(a), (Vec2{5, 20}));
  EXPECT_EQ(TopLeftOf(b), (Vec2{5, 130}));
  EXPECT_EQ(TopLeftOf(c), (Vec2{5, 190}));
  EXPECT_EQ(content->Size().y, 20 + 100 + 10 + 50 + 10 + 80 + 10);
  // Showing the template row and adding one re-lays out next frame.
  hidden->SetActive(true);
  // The template row sits between A and B in child order, so B moves to 130 + 500 + 10 = 640,
  // while D goes last at 640 + 50 + 10 + 80 + 10 = 790.
  Node* d = Row(content, "D", {100, 40});
  engine().Step();
  EXPECT_EQ(TopLeftOf(b), (Vec2{5, 640}));
  EXPECT_EQ(TopLeftOf(d), (Vec2{5, 790}));
  EXPECT_EQ(content->Size().y, 840);
  // Centred children, stretched width, on demand.
  v->childAlignment = TextAnchor::UpperCenter;
  // The padded width is 400 - 5 - 5 = 390, so A, 100 wide, is centred at 5 + (390 - 100) / 2 =
  // 150. Stretching then gives B the whole 390.
  v->LayoutNow();
  EXPECT_EQ(TopLeftOf(a), (Vec2{150, 20}));
  v->childControlWidth = true;
  v->LayoutNow();
  EXPECT_EQ(b->Size().x, 390);
}

// One grid set-up and the cell to look at. The count is the number of children; the constraint
// count is 2 in every case.
struct GridCase {
  const char* name;
  GridConstraint constraint;
  int count;
  GridCorner corner;
  GridAxis axis;
  int probe;     // child index checked
  Vec2 topLeft;  // its expected top-left corner
  float height;  // the fitted height of the group
};

// With two columns, cell 3 is in column 1, row 1: x = 4 + 110 = 114, y = 4 + 70 = 74, and three
// rows need 3 * 50 + 2 * 20 + 8 = 198. From the upper right, cell 0 takes the second of the two
// columns, not the group's right edge. Two fixed rows put five cells in three columns, so cell 2
// is at 4 + 2 * 110 = 224.
TEST_F(LayoutGroupTest, GridPlacesCellsRowByRowAndFitsTheHeight) {
  // Cells 100 x 50, gaps 10 x 20, padding 4 all round, group 336 wide (three columns fit).
  const GridCase cases[] = {
      {"two columns",
       GridConstraint::FixedColumnCount,
       5,
       GridCorner::UpperLeft,
       GridAxis::Horizontal,
       3,
       {114, 74},
       198},
      {"level grid of 100",
       GridConstraint::FixedColumnCount,
       100,
       GridCorner::UpperLeft,
       GridAxis::Horizontal,
       99,
       {114, 49 * 70 + 4},
       50 * 70 - 20 + 8},
      {"flexible by width",
       GridConstraint::Flexible,
       5,
       GridCorner::UpperLeft,
       GridAxis::Horizontal,
       4,
       {114, 74},
       128},
      {"from the upper right",
       GridConstraint::FixedColumnCount,
       4,
       GridCorner::UpperRight,
       GridAxis::Horizontal,
       0,
       {114, 4},
       128},
      {"column by column",
       GridConstraint::FixedColumnCount,
       5,
       GridCorner::UpperLeft,
       GridAxis::Vertical,
       3,
       {114, 4},
       198},
      {"fixed rows",
       GridConstraint::FixedRowCount,
       5,
       GridCorner::UpperLeft,
       GridAxis::Horizontal,
       2,
       {224, 4},
       128},
      {"empty", GridConstraint::FixedColumnCount, 0, GridCorner::UpperLeft, GridAxis::Horizontal, -1, {}, 8},
  };
  for (const GridCase& c : cases) {
    Node* content = Place(canvas, "Grid", {0, 0, 336, 10});
    auto* g = content->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 20};
    g->padding = {4, 4, 4, 4};
    g->constraint = c.constraint;
    g->constraintCount = 2;
    g->startCorner = c.corner;
    g->startAxis = c.axis;
    g->fitHeight = true;
    std::vector<Node*> cells;
    // Children start at 7 x 7, so the later size check shows that the grid imposes its cell size.
    for (int i = 0; i < c.count; ++i) cells.push_back(Row(content, std::to_string(i), {7, 7}));
    engine().Step();
    // The empty grid has no cell to probe; its height is just the padding, 4 + 4 = 8.
    if (c.probe >= 0) {
      EXPECT_EQ(TopLeftOf(cells[c.probe]), c.topLeft) << c.name;
      EXPECT_EQ(cells[c.probe]->Size(), (Vec2{100, 50})) << c.name;
    }
    EXPECT_EQ(content->Size().y, c.height) << c.name;
    DestroyImmediate(content);
  }
}

// The inner grid grows from 10 to 3 * 30 = 90 in the same frame that places its sibling. Were the
// outer group laid out first, it would still see 10 and put After at 10 instead of 90.
TEST_F(LayoutGroupTest, NestedGroupsSettleInnerSizesFirst) {
  Node* outer = Place(canvas, "Outer", {0, 0, 400, 10});
  auto* v = outer->AddComponent<VerticalLayoutGroup>();
  v->fitHeight = true;
  Node* inner = Row(outer, "Inner", {400, 10});
  auto* g = inner->AddComponent<GridLayoutGroup>();
  g->constraint = GridConstraint::FixedColumnCount;
  g->constraintCount = 1;
  g->cellSize = {400, 30};
  g->fitHeight = true;
  for (int i = 0; i < 3; ++i) Row(inner, "Cell", {1, 1});
  Node* after = Row(outer, "After", {400, 10});
  engine().Step();
  EXPECT_EQ(inner->Size().y, 90);
  EXPECT_EQ(TopLeftOf(after), (Vec2{0, 90}));
  EXPECT_EQ(outer->Size().y, 100);
}

}  // namespace
}  // namespace engine::testing
