// A list of tween descriptions set in the scene and run by index, by group or all at once (from
// scene events such as a button press with a group number).
#pragma once

#include <vector>

#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/enum_field.h"

/// What an item animates.
enum class LTTweenType { Move = 0, Alpha = 1, Scale = 2, Rotate = 3, Color = 4 };
/// Which axes an item animates.
enum class LTVector3Mode { X = 0, Y = 1, Z = 2, XYZ = 3 };
/// Coordinates of a move: to a world or local position, or by an offset from the current one.
enum class LTCoordMode { World = 0, Local = 1, AppendWorld = 2, AppendLocal = 3 };

/// One tween description (`LTTween::Item`).
struct LTTweenItem {
  static constexpr bool kIsRecord = true;

  int _nGroup = 0;                                    ///< group number for RunGroup
  engine::Ref<engine::Node> _target;                  ///< the element animated
  engine::Ease _animType = engine::Ease::Linear;      ///< easing
  float _fTime = 0;                                   ///< duration in seconds
  float _fDelay = 0;                                  ///< delay in seconds
  bool _bMoveOnTweening = false;                      ///< may start again while its previous run goes on
  engine::TweenHandle _ltDescr;                       ///< the running tween; cleared at its end
  LTTweenType _ltType = LTTweenType::Move;            ///< what is animated
  LTVector3Mode _vtMode = LTVector3Mode::XYZ;         ///< which axes
  engine::Vec3 _vtValue;                              ///< position, offset, scale, Euler angles or axis
  engine::Color _clrValue{1, 1, 1, 1};                ///< target colour
  float _fValue = 0;                                  ///< target opacity, or the angle around an axis
  LTCoordMode _mode_move = LTCoordMode::AppendLocal;  ///< coordinates of a move
  int _mode_alpha = 3;   ///< 1, 2: the element's picture; 3: its canvas group; 0, 4: its rectangle's picture
  int _mode_scale = 1;   ///< 0: the rectangle; 1: the element, per axis mode
  int _mode_rotate = 2;  ///< 0 rect to z, 1 element, 2 element locally, 3-6 around an axis
  int _mode_color = 0;   ///< 0: the element; 1: the rectangle; 2: its text
};

class LTTween : public engine::Component {
 public:
  using Item = LTTweenItem;

  std::vector<Item> _lstItems;     ///< the items, in order
  engine::BoundEvent _OnStart;     ///< an item's tween started (see eventItem)
  engine::BoundEvent _OnComplete;  ///< an item's tween ended (see eventItem)

  /// The LTTween of `target`, attaching a new one when there is none (null for no target).
  static LTTween* Get(engine::Node* target);

  /// The item whose start or end is being raised (null outside those calls).
  const Item* eventItem() const { return eventItem_; }

  /// Starts item `nIndex`; none for a bad index, an item without element or target, an item that may
  /// not restart while it runs, or a type or mode that does not apply.
  engine::TweenHandle RunTween(int nIndex);
  /// Starts every item, unless one still runs.
  void RunAllTween();
  /// Starts every item of group `nGroup`, unless one of them still runs.
  void RunGroup(int nGroup);
  /// Item `nIndex` runs.
  bool IsTweening(int nIndex) const;
  /// Any item runs.
  bool IsTweening() const;
  /// Any item of group `nGroup` runs.
  bool IsGroupTweening(int nGroup) const;

  /// Nothing to set up: the engine's tweens need no initialisation.
  void Awake() override {}

 private:
  engine::TweenHandle Build(Item& item);
  void Raise(const engine::BoundEvent& event, int index);
  const Item* eventItem_ = nullptr;
};

BT_ENUM_FIELD(LTTweenType, "Move", "Alpha", "Scale", "Rotate", "Color");
BT_ENUM_FIELD(LTVector3Mode, "X", "Y", "Z", "XYZ");
BT_ENUM_FIELD(LTCoordMode, "World", "Local", "AppendWorld", "AppendLocal");
