// Base of the layout groups: places the active children of a node (inactive ones are left out)
// inside its rectangle less the padding, and can size the node to fit them, as a content size
// fitter would. Layout runs at the end of every frame in which the children, their sizes or the
// settings changed (nested groups first), and on demand with LayoutNow. A laid-out child gets its
// anchors set to the group's top-left corner.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"

namespace engine {

/// Space kept free inside a layout group's edges (reference pixels).
struct Padding {
  static constexpr bool kIsRecord = true;
  float left = 0;    ///< left edge
  float right = 0;   ///< right edge
  float top = 0;     ///< top edge
  float bottom = 0;  ///< bottom edge
};

class LayoutGroup : public Component {
 public:
  Padding padding;                                    ///< space inside the edges
  TextAnchor childAlignment = TextAnchor::UpperLeft;  ///< where the children sit when they need less room
  bool fitWidth = false;                              ///< resize the node's width to its children
  bool fitHeight = false;                             ///< resize the node's height to its children

  /// Lays out the nested groups below (deepest first), then this one, now.
  void LayoutNow();
  /// Like LayoutNow, but only the groups whose children, sizes or settings changed since their last
  /// layout; true when any was laid out.
  bool Refresh();
  /// Width and height the children need, padding included.
  Vec2 RequiredSize();
  /// The children that take part (active ones, in sibling order).
  std::vector<Node*> LayoutChildren() const;

  void OnEnable() override;   ///< joins the end-of-frame layout
  void OnDisable() override;  ///< leaves it

 protected:
  /// Size the children need, padding included.
  virtual Vec2 Required(const std::vector<Node*>& children) const = 0;
  /// Places the children inside the node's current rectangle.
  virtual void Arrange(const std::vector<Node*>& children) = 0;
  /// Adds the subclass's settings to the change signature.
  virtual void AppendSettings(std::vector<float>& out) const {}
  /// Offset of the children's block from the top-left inner corner for the alignment (x right, y down).
  Vec2 AlignmentOffset(Vec2 required) const;
  /// Puts a child's rectangle at (x, y) from the node's top-left corner (x right, y down), sized w x h.
  static void Place(Node* child, float x, float y, float w, float h);

 private:
  std::vector<LayoutGroup*> NestedDeepestFirst() const;
  void LayoutSelf();
  bool RefreshSelf();
  std::vector<float> Signature() const;
  std::vector<float> signature_;
};

}  // namespace engine
