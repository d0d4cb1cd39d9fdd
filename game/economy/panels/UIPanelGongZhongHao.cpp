/*
 * Handles the buttons of a panel that sends the player to WeChat with an account name on the
 * clipboard.
 */
#include "economy/panels/UIPanelGongZhongHao.h"

#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "platform/HostBridge.h"
#include "shell/Events.h"
#include "shell/UserData.h"

void UIPanelGongZhongHao::ClickCopy() {
  // Takes the text from the label itself, so the copied name is the displayed one; without a label
  // nothing is copied.
  if (engine::Text* t = textContent.get()) HostBridge::Current().CopyText(t->text);
}

void UIPanelGongZhongHao::ClickAttention() {
  ClickCopy();
  Events::SendEvent(Events::EVENT_WX_APP_OPEN, "{}");
  // Recorded on the press, without waiting for any answer from WeChat.
  UserData::SetAttentionGzh();
  node()->SetActive(false);
}

void UIPanelGongZhongHao::ClickClose() { node()->SetActive(false); }

REGISTER_COMPONENT(UIPanelGongZhongHao) {
  r.Field("textContent", &UIPanelGongZhongHao::textContent)
      .Method("ClickCopy", &UIPanelGongZhongHao::ClickCopy)
      .Method("ClickAttention", &UIPanelGongZhongHao::ClickAttention)
      .Method("ClickClose", &UIPanelGongZhongHao::ClickClose);
}
