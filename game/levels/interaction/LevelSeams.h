// What the level props ask of the level they sit in. Each mini-game that uses a prop implements the
// matching interface next to its GameBase; a prop finds it on the node its level field names or, when
// that field is empty, on the nearest ancestor.
#pragma once

#include <string_view>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

/// A level answered by tapping the right element (the watermelon and chicken levels).
class TapAnswerLevel {
 public:
  virtual ~TapAnswerLevel() = default;
  /// The right element was tapped.
  virtual void ClickRight(engine::Node* objBtn) = 0;
  /// A wrong element was tapped.
  virtual void ClickError(engine::Node* objBtn) = 0;
};

/// The chicken level: tapping, and shaking the big chicken until the small one falls out.
class ChickenLevel : public TapAnswerLevel {
 public:
  /// Shows the small chicken at an anchored position.
  virtual void ShowSmallChicken(engine::Vec2 posV2) = 0;
};

/// The level whose fires are merged into one. A tapped fire reports the win or the error through
/// the level's GameBase; a seam never re-declares ShowWin or ShowError, which would hide their forms.
class FireMergeLevel {
 public:
  virtual ~FireMergeLevel() = default;
  /// True when exactly one fire is still shown.
  virtual bool CheckOK() = 0;
};

/// The level in which the sun is dragged away.
class SunDragLevel {
 public:
  virtual ~SunDragLevel() = default;
  /// The sun was let go: the level looks where it is.
  virtual void CheckWin() = 0;
};

/// The level whose picture fades as it is brushed.
class BrushFadeLevel {
 public:
  virtual ~BrushFadeLevel() = default;
  /// The picture's opacity, 0..1.
  virtual void ChangeWuziFade(float r) = 0;
};

/// The first component on `node` that implements I, or null.
template <class I>
I* LevelOn(const engine::Node* node) {
  if (!node) return nullptr;
  for (const auto& c : node->components())
    if (auto* level = dynamic_cast<I*>(c.get()); level && !c->destroyed()) return level;
  return nullptr;
}

/// The level a prop talks to: on `named` when it is set, else on the nearest ancestor of `self`.
/// Logs `prop` once per miss, so a template that lacks its level is found, and yields null.
template <class I>
I* FindLevel(const engine::Ref<engine::Node>& named, const engine::Node* self, std::string_view prop) {
  I* level = nullptr;
  if (engine::Node* n = named.get()) {
    level = LevelOn<I>(n);
  } else {
    for (const engine::Node* n = self ? self->parent() : nullptr; n && !level; n = n->parent())
      level = LevelOn<I>(n);
  }
  if (!level) engine::Log::Error("level missing:", std::string(prop) + " " + (self ? self->name() : ""));
  return level;
}
