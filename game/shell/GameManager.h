// The main controller of the game scene: reads the local configuration, opens the start panel,
// opens the main menu once both start-up fetches have ended, and watches the back key (a dialog
// first, then the newest stacked panel, else the quit dialog).
#pragma once

#include "engine/core/component.h"
#include "engine/core/event_bus.h"

class GameManager : public engine::Component {
 public:
  static engine::Ref<GameManager> Instance;  ///< the live controller

  bool bInitOk = false;        ///< the switch list fetch ended ("INIT_OK" seen)
  bool bInitConfigOk = false;  ///< the ad configuration fetch ended ("CONFIG_INIT_OK" seen)

  /// Reads the configuration, opens "PanelStart" alone and subscribes to both start-up events.
  void Awake() override;
  /// Opens the main menu at once when the scene has no start panel.
  void Start() override;
  /// The back key.
  void Update() override;
  /// Ends both subscriptions.
  void OnDestroy() override;

  /// Starts `level` from the main menu: opens "PanelGame" stacked.
  void LoadLevel(int level);
  /// Opens "PanelWin" stacked.
  void ShowGameWin();
  /// Both start-up fetches have ended.
  bool CheckInitOK() const { return bInitOk && bInitConfigOk; }

  /// "INIT_OK": opens the main menu when the other event came first.
  void OnEventInitOK(const engine::EventData& message);
  /// "CONFIG_INIT_OK": opens the main menu when the other event came first.
  void OnEventInitConfigOK(const engine::EventData& message);

  /// The back key went down: closes a dialog, else the newest stacked panel, else asks to quit.
  void OnBackKey();
};
