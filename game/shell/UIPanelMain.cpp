/*
 * Serves as the hub of the menus: button handlers open other panels by name, start the current
 * level or pass control to the host, and many also report an analytics event. Balances are pulled
 * from the stored user data when the menu is shown and again on each score or cash event. Awake
 * sets up the saved record, the instance and the subscriptions, and OnDestroy undoes the last two.
 * Starting a game is the longest path: energy check, level check, payment, icon flight, level
 * load.
 */
#include "shell/UIPanelMain.h"

#include <string_view>

#include "ads/AdwSwitchListEntity.h"
#include "ads/UIPanelWebview.h"
#include "ads/WeightConfig.h"
#include "analytics/TalkingDataAPI.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/services/web_address.h"
#include "levels/UIPanelGame.h"
#include "platform/HostBridge.h"
#include "shell/Events.h"
#include "shell/GameManager.h"
#include "shell/MyUtility.h"
#include "shell/SoundBG.h"
#include "shell/UIHintMessage.h"
#include "shell/UIManager.h"
#include "shell/UserData.h"
#include "shell/UserInfoEntity.h"

engine::Ref<UIPanelMain> UIPanelMain::Instance;

void UIPanelMain::Awake() {
  // Loaded before the instance is published and before any balance is drawn from this menu.
  UserInfoEntity::LoadFromLocal();
  AdwSwitchListEntity::GetInstance();
  Instance = this;
  // Subscribed once per object under the name "RefreshBalances"; OnDestroy must use the same
  // events, owner and name, because the handler captures this object.
  for (const char* event : {Events::SCORE_CHANGED, Events::CASH_CHANGED})
    engine::EventBus::Subscribe(event, this, "RefreshBalances",
                                [this](const engine::EventData&) { RefreshBalances(); });
}

void UIPanelMain::OnEnable() {
  if (SoundBG* music = SoundBG::Instance.get()) music->PlaySound(music->bgMain);
  RefreshBalances();
}

// Each counter is optional: a missing text is skipped and the other one is still written.
void UIPanelMain::RefreshBalances() {
  if (engine::Text* t = scoreText.get()) t->SetText(MyUtility::getScoreString(UserData::GetTotalScore()));
  if (engine::Text* t = cashText.get()) t->SetText(MyUtility::getMoneyString(UserData::GetTotalCash()));
}

void UIPanelMain::Start() {
  engine::Log::Debug("Start UIPanelMain");
  CheckState();
  // The consent panel is made from a template, where the second argument has no effect, so the
  // main menu stays active beneath it.
  if (UserData::IsShowPrivacy()) UIManager::OpenUIPrefab("PanelPrivacy", true);
}

void UIPanelMain::OnDestroy() {
  for (const char* event : {Events::SCORE_CHANGED, Events::CASH_CHANGED})
    engine::EventBus::Unsubscribe(event, this, "RefreshBalances");
  // Cleared only if it still points here, so a menu destroyed after its successor was created does
  // not wipe out the new instance.
  if (Instance.get() == this) Instance.reset();
}

void UIPanelMain::ClickStartGame() {
  // With 1 point left the game starts and the balance drops to 0; the next press ends here. No
  // analytics event is sent on this path or for a missing level.
  if (UserData::GetEnergy() <= 0) {
    UIManager::OpenUI("PanelEnergyEmpty", false);
    return;
  }
  // The point is spent only on a level that will open, so a missing one costs nothing.
  std::string why;
  if (!UIPanelGame::CanOpen(UserData::GetCurrentLevel(), why)) {
    engine::Log::Error("level missing:", why);
    UIHintMessage::Show(UIPanelGame::kMissingLevel, 1);
    return;
  }
  // Paid before the flight begins, so the point is already gone when the level loads.
  UserData::RemoveEnergy(1);
  engine::Node* button = objEnergyBtn.get();
  // The flight's end outlives nothing it needs: it reads the controller and the level when it lands.
  auto start = [] {
    // Captures nothing, so it can run after this menu is destroyed. If there is no game manager by
    // then, no level is loaded.
    if (GameManager* game = GameManager::Instance.get()) game->LoadLevel(UserData::GetCurrentLevel());
  };
  // The flight needs both nodes; if either is missing the level starts at once, so an incomplete
  // scene does not block play.
  if (objEnergy && button)
    MyUtility::PlayMoveAnimator(objEnergy.get(), button, start, 0.5f);
  else
    start();
  TalkingDataAPI::getInstance()->SendEvent(Events::EVENT_UI_MAIN_CLICK_STARTGAME, 1);
}

// Passing false keeps the menu active underneath and puts the opened panel on the back stack, so
// the back key returns here. The other handlers that open panels by name do the same.
void UIPanelMain::ClickPlay() { UIManager::OpenUI("PanelLevelSelect", false); }

void UIPanelMain::ClickDuiHuan() {
  UIManager::OpenUI("PanelDuiHuan", false);
  TalkingDataAPI::getInstance()->SendEvent(Events::EVENT_UI_MAIN_CLICK_DUIHUAN, 1);
}

void UIPanelMain::ClickTiXian() {
  UIManager::OpenUI("PanelTiXian", false);
  TalkingDataAPI::getInstance()->SendEvent(Events::EVENT_UI_MAIN_CLICK_TIXIAN, 1);
}

void UIPanelMain::ClickSettings() {
  UIManager::OpenUI("PanelSettings", false);
  TalkingDataAPI::getInstance()->SendEvent(Events::EVENT_UI_MAIN_CLICK_SETTING, 1);
}

void UIPanelMain::ClickGrade() {
  UIManager::OpenUI("PanelGrade", false);
  TalkingDataAPI::getInstance()->SendEvent(Events::EVENT_UI_MAIN_CLICK_UPGRADE, 1);
}

void UIPanelMain::ClickGuide() { UIManager::OpenUI("PanelGuide", false); }

void UIPanelMain::ClickSign() {
  UIManager::OpenUI("PanelSign", false);
  TalkingDataAPI::getInstance()->SendEvent(Events::EVENT_UI_MAIN_CLICK_SIGN, 1);
}

void UIPanelMain::ClickTask() { UIManager::OpenUI("PanelTask", false); }

void UIPanelMain::ClickShop() { UIManager::OpenUI("PanelShop", false); }

void UIPanelMain::ClickTodayBaoXiang() {
  // The landing page's address comes from the remote configuration: only a checked one is opened.
  auto page = WeightConfig::getH5ConfigEntityByWeight();
  // The null test must come first, since the address is read through the page. No page and a
  // refused address end in the same toast, but only the refusal is logged, with a fixed label
  // instead of the address. The click event is reported in either case.
  if (page && engine::IsSafeWebAddress(page->url)) {
    UIPanelWebview::openUI(page->url, page->title);
  } else {
    if (page) engine::Log::Error("treasure box page refused:", "IAD_DEFAULT");
    UIHintMessage::Show("获取宝箱失败，请稍后再试", 1);
  }
  TalkingDataAPI::getInstance()->SendEvent(Events::EVENT_UI_MAIN_CLICK_BAOXIANG, 1);
}

void UIPanelMain::ClickStartCMGame() {
  HostBridge::Current().StartCMGameActivity();
  TalkingDataAPI::getInstance()->SendEvent(Events::EVENT_UI_MAIN_CLICK_START_CMGAME, 1);
}

void UIPanelMain::ClickStartLetoGame() {
  HostBridge::Current().StartLetoGameCenter();
  TalkingDataAPI::getInstance()->SendEvent(Events::EVENT_UI_MAIN_CLICK_START_LETOGAME, 1);
}

void UIPanelMain::ClickLevelInfo() { UIHintMessage::Show("敬请期待", 1); }

void UIPanelMain::ClickGuaKa() {}

// Handlers are registered by name, so renaming one here breaks scene bindings that use the old
// name. Base also brings in Close from the common panel class.
REGISTER_COMPONENT(UIPanelMain) {
  r.Base<UIPanelBase>()
      .Field("objEnergy", &UIPanelMain::objEnergy)
      .Field("objEnergyBtn", &UIPanelMain::objEnergyBtn)
      .Field("scoreText", &UIPanelMain::scoreText)
      .Field("cashText", &UIPanelMain::cashText)
      .Field("textHint", &UIPanelMain::textHint)
      .Method("ClickStartGame", &UIPanelMain::ClickStartGame)
      .Method("ClickPlay", &UIPanelMain::ClickPlay)
      .Method("ClickDuiHuan", &UIPanelMain::ClickDuiHuan)
      .Method("ClickTiXian", &UIPanelMain::ClickTiXian)
      .Method("ClickSettings", &UIPanelMain::ClickSettings)
      .Method("ClickGrade", &UIPanelMain::ClickGrade)
      .Method("ClickGuide", &UIPanelMain::ClickGuide)
      .Method("ClickSign", &UIPanelMain::ClickSign)
      .Method("ClickTask", &UIPanelMain::ClickTask)
      .Method("ClickShop", &UIPanelMain::ClickShop)
      .Method("ClickTodayBaoXiang", &UIPanelMain::ClickTodayBaoXiang)
      .Method("ClickStartCMGame", &UIPanelMain::ClickStartCMGame)
      .Method("ClickStartLetoGame", &UIPanelMain::ClickStartLetoGame)
      .Method("ClickLevelInfo", &UIPanelMain::ClickLevelInfo)
      .Method("ClickGuaKa", &UIPanelMain::ClickGuaKa);
}
