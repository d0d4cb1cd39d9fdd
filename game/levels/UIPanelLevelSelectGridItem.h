// One cell of the level grid: its number on a background, and one of three badges: passed (below
// the player's current level), ready (the current level) or locked (above it). Tapping it starts the
// level unless it is locked. It follows "LEVEL_CHANGED" from its first start, shown or not.
#pragma once

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class UIPanelLevelSelectGridItem : public engine::Component {
 public:
  int level = 0;                             ///< the cell's level number, set when the grid is built
  engine::Ref<engine::Text> textLevel;       ///< shows the number
  engine::Ref<engine::Image> imageBG;        ///< cell background; may be absent
  engine::Ref<engine::Node> objStateLock;    ///< badge of a locked level
  engine::Ref<engine::Node> objStateReady;   ///< badge of the level to play next
  engine::Ref<engine::Node> objStatePassed;  ///< badge of a passed level
  engine::SpriteRef spriteStateDone;         ///< background of a passed cell
  engine::SpriteRef spriteStateUndo;         ///< background of a ready or locked cell

  /// Listens for "LEVEL_CHANGED" until destroyed.
  void Start() override;
  /// Every showing writes the number and refreshes the look.
  void OnEnable() override;
  /// Stops listening.
  void OnDestroy() override;

  /// Shows the badge, background and number colour for the player's current level.
  void CheckLevelState();
  /// Locked: the message "您还未解锁前面关卡"; otherwise plays the level.
  void ClickPlay();
};
