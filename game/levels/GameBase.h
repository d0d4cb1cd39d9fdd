// The mini-game contract: the component every level template carries. The play panel hands it the
// level's texts; the level reports a solved level with ShowWin and a wrong move with ShowError.
//
// What every level shares lives here, once:
// - one result per level: ShowWin, the direct win and a restart latch; afterwards the level's input
//   handlers do nothing (they start with `if (HasResult()) return;`);
// - a level's own timers (After, tweens with SetOwner(this)) die with it; only the win panel's
//   opening outlives it, carrying copies of the level's texts and number;
// - load-time checks (CheckLevel): a level that cannot be won is reported as missing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/text.h"
#include "levels/LevelInfo.h"

class DragCom;
namespace engine {
class Button;
}

class GameBase : public engine::Component {
 public:
  int curLevel = 0;                        ///< number of the level this mini-game plays as
  LevelInfo levelInfo;                     ///< the level's texts
  engine::Ref<engine::Text> textQuestion;  ///< where the question is shown (set in the template)
  bool bWin = false;                       ///< the level has been won; never cleared

  /// Stores the texts and the level number and shows the question. Called between Awake and Start.
  virtual void SetLevelInfo(const LevelInfo& _levelInfo, int _curLevel);
  /// Load-time check of the values that decide whether the level can be won; false with the reason
  /// in `why` makes the play panel report the level as missing. The default accepts every level.
  virtual bool CheckLevel(std::string& why) const { return true; }

  /// Solved: the "right" marker at `obj` (the level's own element when null), the win panel after
  /// `delay` seconds. Latched: later calls do nothing. `showOK` has no effect.
  virtual void ShowWin(engine::Node* obj, float delay = 0.8f, bool showOK = true);
  /// A wrong move: the "wrong" marker at `obj` and one vibration. Ignored once the level has a result.
  virtual void ShowError(engine::Node* obj);
  /// In-level overlay button: hides `obj` when given.
  void ClickHideHint(engine::Node* obj);

  /// True once the level is won (or claimed, see ClaimWin) or is being restarted.
  bool HasResult() const { return bWin || restarting_ || winClaimed_; }
  /// A right drop whose win is shown after the piece has moved: from now on the level has its result
  /// (a release check due meanwhile does nothing), and the ShowWin that follows still opens the win.
  void ClaimWin() {
    if (!HasResult()) winClaimed_ = true;
  }
  /// The direct win of the levels that open the win panel themselves: the marker at `obj`, then the
  /// win panel after `delay`. Latched like ShowWin.
  void ShowWinDirect(engine::Node* obj, float delay);
  /// The "wrong" marker alone (no vibration); ignored once the level has a result.
  void ShowErrorMarker(engine::Node* obj);
  /// An error at `obj`, then the level reloads from scratch ("RESTART_GAME") `delay` seconds later
  /// (sent once, and not at all once the level is gone); latched from the error on.
  void ShowErrorAndRestart(engine::Node* obj, float delay = 0);
  /// An error at a dragged piece, which goes back to where it started.
  void ShowErrorAndRevert(DragCom* piece);
  /// Runs `fn` after `seconds` unless the level is gone by then.
  engine::TweenHandle After(float seconds, std::function<void()> fn);
  /// One vibration, when the player's vibration switch is on.
  static void Vibrate();

  /// The level's buttons, hidden ones included, whose click binds `method` (load-time checks).
  std::vector<engine::Button*> ButtonsBoundTo(std::string_view method) const;
  /// True when some button of the level binds `method`; else false with the reason in `why`.
  bool CheckButtonBound(std::string_view method, std::string& why) const;

 private:
  void OpenWinLater(engine::Node* obj, float delay);
  bool restarting_ = false;
  bool winClaimed_ = false;
};
