/*
 * Places children in cells of one fixed size. Shape turns the number of children into columns and
 * rows, Required turns those into the space needed with gaps and padding, and Arrange uses both to
 * find the starting offset and place each child.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GridLayoutGroup::Shape(int count, int& columns, int& rows) const {
  columns = rows = 0;
  if (count <= 0) return;
  int fixed = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      columns = std::min(fixed, count);
      // Rounds up so a partly filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
      // rows.
      rows = (count + fixed - 1) / fixed;
      break;
    case GridConstraint::FixedRowCount:
      rows = std::min(fixed, count);
      columns = (count + fixed - 1) / fixed;
      break;
    default: {
      float inner = node()->Size().x - padding.left - padding.right;
      float step = cellSize.x + spacing.x;
      // The last cell has no gap after it, so one gap is added before dividing: an inner width of
      // 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. The 0.001 keeps float
      // rounding from dropping a column that just fits. A step of zero or less puts all children
      // in one row.
      int fit = step > 0 ? static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step)) : count;
      columns = std::clamp(fit, 1, count);
      rows = (count + columns - 1) / columns;
    }
  }
}

void GridLayoutGroup::GridShape(int& columns, int& rows) const {
  Shape(static_cast<int>(LayoutChildren().size()), columns, rows);
}

Vec2 GridLayoutGroup::Required(const std::vector<Node*>& children) const {
  int columns, rows;
  Shape(static_cast<int>(children.size()), columns, rows);
  auto span = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0.f; };
  return {span(columns, cellSize.x, spacing.x) + padding.left + padding.right,
          span(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange(const std::vector<Node*>& children) {
  int columns, rows;
  Shape(static_cast<int>(children.size()), columns, rows);
  Vec2 start = AlignmentOffset(Required(children));
  bool right = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  bool lower = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  for (size_t i = 0; i < children.size(); ++i) {
    int n = static_cast<int>(i);
    // Horizontal fills row by row: with 3 columns, child 4 goes to column 1, row 1. Otherwise
    // columns fill first. An empty list never gets here, so neither divisor is zero.
    int col = startAxis == GridAxis::Horizontal ? n % columns : n / rows;
    int row = startAxis == GridAxis::Horizontal ? n / columns : n % rows;
    // Mirrors the index to start from the other side: of 3 columns, 0 becomes 2.
    if (right) col = columns - 1 - col;
    if (lower) row = rows - 1 - row;
    Place(children[i], start.x + col * (cellSize.x + spacing.x), start.y + row * (cellSize.y + spacing.y),
          cellSize.x, cellSize.y);
  }
}

void GridLayoutGroup::AppendSettings(std::vector<float>& out) const {
  out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, float(startCorner), float(startAxis),
                         float(constraint), float(constraintCount)});
}

REGISTER_COMPONENT(GridLayoutGroup) {
  r.Base<LayoutGroup>()
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace engine
