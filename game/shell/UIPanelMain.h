// The main menu ("PanelMain"): the hub every other screen is opened from. Its buttons are bound in
// the scene to the Click handlers below.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "shell/UIPanelBase.h"

class UIPanelMain : public UIPanelBase {
 public:
  static engine::Ref<UIPanelMain> Instance;  ///< the main menu, set when it is created

  engine::Ref<engine::Node> objEnergy;     ///< the energy icon that flies when a game starts
  engine::Ref<engine::Node> objEnergyBtn;  ///< the energy button it flies to
  engine::Ref<engine::Text> scoreText;     ///< the stored score of the player's flavour
  engine::Ref<engine::Text> cashText;      ///< the stored cash of the player's flavour
  engine::Ref<engine::Text> textHint;      ///< hint line

  /// Loads the saved server record, makes sure the switch list exists, becomes the instance.
  void Awake() override;
  /// Plays the main-menu music and shows the balances every time it is shown.
  void OnEnable() override;
  /// Writes the stored score and cash into the counters (also on "SCORE_CHANGED"/"CASH_CHANGED").
  void RefreshBalances();
  /// Audit clean-up; asks for the privacy consent until it was answered for this version.
  void Start() override;
  /// Forgets the instance.
  void OnDestroy() override;

  /// Spends one energy point, flies the energy icon, then starts the current level; opens
  /// "PanelEnergyEmpty" instead when there is no energy, and spends nothing on a level that cannot
  /// open ("正在拼命开发中...").
  void ClickStartGame();
  void ClickPlay();           ///< the level select panel
  void ClickDuiHuan();        ///< goods exchange
  void ClickTiXian();         ///< withdrawal
  void ClickSettings();       ///< settings
  void ClickGrade();          ///< grades
  void ClickGuide();          ///< the guide
  void ClickSign();           ///< daily sign-in
  void ClickTask();           ///< tasks
  void ClickShop();           ///< the shop
  void ClickTodayBaoXiang();  ///< the daily treasure box's landing page
  void ClickStartCMGame();    ///< the host's mini-game centre
  void ClickStartLetoGame();  ///< the host's game centre
  void ClickLevelInfo();      ///< "敬请期待"
  void ClickGuaKa();          ///< the scratch card: nothing
};
