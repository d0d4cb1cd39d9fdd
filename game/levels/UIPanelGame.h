// The level play panel ("PanelGame"): level number, the level's template in the content area, the
// "right" and "wrong" markers, hints for energy, restart and close.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event_bus.h"
#include "engine/core/math.h"
#include "engine/ui/text.h"
#include "levels/GameBase.h"
#include "levels/LevelInfo.h"
#include "shell/UIPanelBase.h"

class UIPanelGame : public UIPanelBase {
 public:
  static engine::Ref<UIPanelGame> Instance;  ///< the panel; mini-games reach it through this

  static constexpr const char* kMissingLevel = "正在拼命开发中...";  ///< toast for a level without a template
  static constexpr float kOKTime = 0.7f;                             ///< seconds the "right" marker shows
  static constexpr float kErrorTime = 1.0f;                          ///< seconds the "wrong" marker shows

  engine::Ref<engine::Node> objOK;             ///< the "right" marker
  engine::Ref<engine::Node> objError;          ///< the "wrong" marker
  engine::Ref<engine::Node> transGameContent;  ///< parent of the level's template copy
  engine::Ref<engine::Text> textLevel;         ///< "No." + the level number
  std::optional<LevelInfo> curLevelInfo;       ///< texts of the level being played
  int curLevel = 1;                            ///< number of the level being played
  engine::Ref<GameBase> _gameBase;             ///< the loaded level's mini-game, if any
  static inline int levelStarts = 0;           ///< level copies placed so far (restarts count), for scripts

  /// True when `level` would open: its template and texts are there and its load check passes;
  /// otherwise `why` says what is missing.
  static bool CanOpen(int level, std::string& why);

  /// Becomes the instance and listens for "RESTART_GAME".
  void Awake() override;
  /// Audit clean-up.
  void Start() override;
  /// Plays the level music and hides both markers.
  void OnEnable() override;
  /// Hides both markers.
  void OnDisable() override;
  /// Stops listening; forgets the instance.
  void OnDestroy() override;

  /// Loads and starts `level`: the previous template goes, the new one is placed and gets its texts.
  /// A level without a template, without texts or failing its load-time check shows the toast
  /// "正在拼命开发中..." and closes the panel.
  void StartLevel(int level);
  /// Opens "PanelGame" stacked and starts `level` in it (every way into a level goes through here).
  static void Open(int level);
  /// Restart button.
  void ClickReset() { StartLevel(curLevel); }
  /// Close button.
  void ClickClose() { Close(); }
  /// Skip button: the toast "敬请期待".
  void ClickSkip();
  /// Hint button: one energy point for the level's hints; the shop opens without energy.
  void ClickHint();
  /// The "right" marker at a world position for 0.7 s, with the clip "right".
  void PlayOK(engine::Vec3 pos);
  /// The "wrong" marker at a world position for 1 s, with the clip "error".
  void PlayError(engine::Vec3 pos);
  /// Opens the win panel for the current level.
  void ShowWin();
  /// Does nothing.
  void RefreshUI() {}

 private:
  void HideMarkers();
  void ShowMissing(const std::string& why);
  void OnRestartGame(const engine::EventData&) { StartLevel(curLevel); }
};
