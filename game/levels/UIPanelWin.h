// The win panel ("PanelWin"): the level's win message, the level counter's advance and the next
// level, with full-screen videos on a fixed rule of the level just won.
#pragma once

#include "engine/ui/text.h"
#include "levels/LevelInfo.h"
#include "shell/UIPanelBase.h"

class UIPanelWin : public UIPanelBase {
 public:
  int mLevel = 0;                         ///< the level just won
  engine::Ref<engine::Text> textWinTalk;  ///< the win message

  /// Opens the win panel for `curLevel`, shows its win message and advances the level counter when
  /// the level is the newest one (curLevel + 1 >= the counter).
  static void Show(const LevelInfo& levelInfo, int curLevel);
  /// Shows the win message.
  void SetLevelInfo(const LevelInfo& levelInfo);
  /// Next button: closes, starts mLevel + 1 in the play panel, requests the full-screen videos.
  void ClickNextLevel();
  /// Full-screen videos requested after winning `levelWon` (0, 1 or 2).
  static int FullVideoCount(int levelWon);
};
