// A vertical layout group: stacks the active children from the top, `spacing` apart, each at its
// own height; with `fitHeight` the node's height follows them (a scroll view's content).
#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;               ///< gap between rows (reference pixels)
  bool childControlWidth = false;  ///< stretch every child to the inner width

 protected:
  Vec2 Required(const std::vector<Node*>& children) const override;
  void Arrange(const std::vector<Node*>& children) override;
  void AppendSettings(std::vector<float>& out) const override;
};

}  // namespace engine
