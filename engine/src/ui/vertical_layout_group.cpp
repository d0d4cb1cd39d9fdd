/*
 * Stacks children in one column in list order, with spacing between them and padding around.
 * Arrange calls Required first because AlignmentOffset needs the whole stack's size to give the
 * starting y.
 */
#include "engine/ui/vertical_layout_group.h"

#include <algorithm>

namespace engine {

Vec2 VerticalLayoutGroup::Required(const std::vector<Node*>& children) const {
  float width = 0, height = 0;
  for (Node* c : children) {
    Vec2 s = c->Size();
    width = std::max(width, s.x);
    height += s.y;
  }
  // Three children have two gaps; on an empty list the unsigned size() - 1 would wrap.
  if (!children.empty()) height += spacing * float(children.size() - 1);
  if (childControlWidth) width = node()->Size().x - padding.left - padding.right;
  return {width + padding.left + padding.right, height + padding.top + padding.bottom};
}

void VerticalLayoutGroup::Arrange(const std::vector<Node*>& children) {
  Vec2 need = Required(children);
  Vec2 start = AlignmentOffset(need);
  float inner = node()->Size().x - padding.left - padding.right;
  // Remainders 0, 1, 2 give 0, 0.5, 1 of the free width: at 0.5, a 60-wide child in an inner 100
  // sits 20 past the left padding.
  float fx = (static_cast<int>(childAlignment) % 3) * 0.5f;
  float y = start.y;
  for (Node* c : children) {
    Vec2 s = c->Size();
    float w = childControlWidth ? inner : s.x;
    Place(c, padding.left + (inner - w) * fx, y, w, s.y);
    y += s.y + spacing;
  }
}

void VerticalLayoutGroup::AppendSettings(std::vector<float>& out) const {
  out.insert(out.end(), {spacing, float(childControlWidth)});
}

REGISTER_COMPONENT(VerticalLayoutGroup) {
  r.Base<LayoutGroup>()
      .Field("spacing", &VerticalLayoutGroup::spacing)
      .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth);
}

}  // namespace engine
