/*
 * Runs the start-up of the game scene and its back key. Awake loads the configuration, swaps
 * panels for the Lorvane flavour, prepares the level data and opens the start panel. Two events
 * then report the start-up fetches, and the second to arrive opens the main menu. After that,
 * Update only watches for the back key.
 */
#include "shell/GameManager.h"

#include <string>

#include "economy/api/HttpConst.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/input/input_system.h"
#include "levels/DataManager.h"
#include "levels/UIPanelGame.h"
#include "shell/Config.h"
#include "shell/Events.h"
#include "shell/SettingsData.h"
#include "shell/UIManager.h"
#include "shell/UIMessage.h"
#include "shell/UIPanelStart.h"
#include "shell/UserData.h"

engine::Ref<GameManager> GameManager::Instance;

void GameManager::Awake() {
  Instance = this;
  // Comes first so that later steps can read settings. The result is not needed: after a failure
  // every read gives its default.
  Config::Init();
  // The Lorvane flavour keeps progress and balances on the account server; an address the session
  // may not travel to is reported now (every call then fails as if the server were unreachable).
  UserData::SetAccountApi(&HttpConst::AccountApi());
  if (SettingsData::IsProductionLorvane()) {
    HttpConst::URL_ROOT();
    // The withdrawal panel of this flavour offers the account server's tiers.
    UIManager::ReplacePanel("PanelTiXian", "PanelTiXianLorvane");
    // Its exchange panels trade with the account server.
    for (const char* panel : {"PanelDuiHuan", "PanelDuiHuanDetail", "PanelDuiHuanResult", "PanelExchangeDetail"})
      UIManager::ReplacePanel(panel, std::string(panel) + "Online");
  }
  DataManager::Instance().Init();
  DataManager::Instance().GetLevel(1);
  UIManager::OpenUI("PanelStart", true);
  // The owner and the handler name identify the subscription; OnDestroy must pass the same pair to
  // end it.
  engine::EventBus::Subscribe(Events::INIT_OK, this, "OnEventInitOK",
                              [this](const engine::EventData& e) { OnEventInitOK(e); });
  engine::EventBus::Subscribe(Events::CONFIG_INIT_OK, this, "OnEventInitConfigOK",
                              [this](const engine::EventData& e) { OnEventInitConfigOK(e); });
}

void GameManager::Start() {
  if (!UIPanelStart::instance) UIManager::OpenUI("PanelMain", true);
}

void GameManager::OnDestroy() {
  // The handlers capture `this`, so they must not outlive the component.
  engine::EventBus::Unsubscribe(Events::INIT_OK, this, "OnEventInitOK");
  engine::EventBus::Unsubscribe(Events::CONFIG_INIT_OK, this, "OnEventInitConfigOK");
  // A newer GameManager may have taken over Instance in its own Awake; that one must stay.
  if (Instance.get() == this) Instance.reset();
}

void GameManager::OnEventInitOK(const engine::EventData&) {
  // If INIT_OK comes first, this is false and only the flag is set; CONFIG_INIT_OK then finds
  // bInitOk true and opens the menu. The flag is set before opening, so CheckInitOK already holds
  // while the panel opens.
  bool otherDone = bInitConfigOk;
  bInitOk = true;
  if (otherDone) UIManager::OpenUI("PanelMain", true);
}

void GameManager::OnEventInitConfigOK(const engine::EventData&) {
  bool otherDone = bInitOk;
  bInitConfigOk = true;
  if (otherDone) UIManager::OpenUI("PanelMain", true);
}

void GameManager::Update() {
  if (engine::InputSystem::Get().WasBackPressed()) OnBackKey();
}

void GameManager::OnBackKey() {
  // Each call returns true when it has used the key press, so one press closes one thing at most.
  if (UIMessage::KeyPressBack()) return;
  if (UIManager::CheckPressBack()) return;
  // The dialog asks "Are you sure you want to quit the game?", with the buttons "Quit" and "Play a
  // bit more".
  UIMessage::ShowMiddleTwo(
      "提示", "确定要退出游戏吗",
      [](int result) {
        // Any result other than OK leaves the game running.
        if (result == UIMessage::OK) engine::Engine::Get().Quit();
      },
      true, 300, "退出", "再玩会", engine::TextAnchor::MiddleCenter);
}

void GameManager::LoadLevel(int level) {
  engine::Log::Debug("LoadLevel:", std::to_string(level));
  UIPanelGame::Open(level);
}

void GameManager::ShowGameWin() { UIManager::OpenUI("PanelWin", false); }

// Registered under its text name; renaming the method means keeping this string in step with
// whoever uses it.
REGISTER_COMPONENT(GameManager) { r.Method("ShowGameWin", &GameManager::ShowGameWin); }
