/*
 * Keeps the level hint current and routes the panel's buttons to the withdrawal panel, to closing
 * and to the main menu. ClickStartGame closes this panel first and then passes the press on to
 * UIPanelMain after a short delay.
 */
#include "economy/panels/UIPanelRedbag.h"

#include "analytics/TalkingDataAPI.h"
#include "economy/panels/RedbagHints.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "shell/Events.h"
#include "shell/UIManager.h"
#include "shell/UIPanelMain.h"
#include "shell/UserData.h"

void UIPanelRedbag::Update() {
  // Read again on each update, so a level change needs no event to reach the text.
  if (engine::Text* t = textHint.get()) t->SetText(RedbagPanelHint(UserData::GetCurrentLevel()));
}

void UIPanelRedbag::ClickTiXian() {
  UIManager::OpenUI("PanelTiXian", false);
  TalkingDataAPI::getInstance()->SendEvent(Events::EVENT_UI_MAIN_CLICK_TIXIAN, 1);
}

void UIPanelRedbag::ClickClose() { UIManager::CloseUI(node()); }

void UIPanelRedbag::ClickStartGame() {
  // Closed before the menu is looked up, so the panel goes away even when there is no menu to
  // start from.
  UIManager::CloseUI(node());
  UIPanelMain* main = UIPanelMain::Instance.get();
  if (!main) return;
  // Owned by the menu below: this panel is hidden by now.
  engine::Ref<UIPanelMain> menu(main);
  engine::Tween::DelayedCall(
      0.2f,
      [menu] {
        // Tested again because the menu may have gone during the 0.2 s wait.
        if (UIPanelMain* m = menu.get()) m->ClickStartGame();
      },
      main);
}

REGISTER_COMPONENT(UIPanelRedbag) {
  r.Field("textHint", &UIPanelRedbag::textHint)
      .Method("ClickTiXian", &UIPanelRedbag::ClickTiXian)
      .Method("ClickClose", &UIPanelRedbag::ClickClose)
      .Method("ClickStartGame", &UIPanelRedbag::ClickStartGame);
}
