// A grid layout group: puts the active children into cells of one size, row by row (or column by
// column) from a start corner; the column or row count can be fixed. With `fitHeight` the node's
// height follows the rows (a scroll view's content).
#pragma once

#include "engine/ui/enum_field.h"
#include "engine/ui/layout_group.h"

namespace engine {

/// Corner of the first cell.
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
/// Direction in which consecutive children fill the grid.
enum class GridAxis { Horizontal, Vertical };
/// What fixes the grid's shape.
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};                               ///< every child's size (reference pixels)
  Vec2 spacing;                                          ///< gaps between columns (x) and rows (y)
  GridCorner startCorner = GridCorner::UpperLeft;        ///< where the first child goes
  GridAxis startAxis = GridAxis::Horizontal;             ///< Horizontal: fill rows first
  GridConstraint constraint = GridConstraint::Flexible;  ///< Flexible: as many columns as fit the width
  int constraintCount = 2;                               ///< the fixed column or row count (at least 1)

  /// Columns and rows the current children take.
  void GridShape(int& columns, int& rows) const;

 protected:
  Vec2 Required(const std::vector<Node*>& children) const override;
  void Arrange(const std::vector<Node*>& children) override;
  void AppendSettings(std::vector<float>& out) const override;

 private:
  void Shape(int count, int& columns, int& rows) const;
};

}  // namespace engine

BT_ENUM_FIELD(engine::GridCorner, "UpperLeft", "UpperRight", "LowerLeft", "LowerRight");
BT_ENUM_FIELD(engine::GridAxis, "Horizontal", "Vertical");
BT_ENUM_FIELD(engine::GridConstraint, "Flexible", "FixedColumnCount", "FixedRowCount");
