/*
 * Drives the withdrawal screen from the cash kept on the device. Update rewrites the cash text
 * from UserData, while the tile and payment buttons only change sprites and colours. The chosen
 * tile and method are not kept in a member: they exist only in how the widgets look, and
 * ClickTiXianMoney reads neither.
 */
#include "economy/panels/UIPanelTiXian.h"

#include "economy/panels/TiXianRules.h"
#include "engine/core/registry.h"
#include "shell/MyUtility.h"
#include "shell/UIHintMessage.h"
#include "shell/UserData.h"

void UIPanelTiXian::Update() {
  // Read again on each update, so a change in the stored cash shows without an event.
  if (engine::Text* t = textMoney.get()) t->SetText(MyUtility::getMoneyString(UserData::GetTotalCash()));
}

// Goes through the click handler, so opening and pressing select a tile in the same way. The
// payment method is not touched and keeps the colours it last had.
void UIPanelTiXian::OnEnable() { ClickMoney(0); }

void UIPanelTiXian::ClickMoney(int index) {
  // One pass selects and clears: with three tiles and index 1, tile 1 gets spriteSelected, and
  // tiles 0 and 2 get spriteUnSelected. An index outside the array leaves the tiles all
  // unselected, and an unbound tile is skipped.
  for (size_t i = 0; i < imageMoneyArray.size(); ++i)
    if (engine::Image* tile = imageMoneyArray[i].get())
      tile->SetSprite(static_cast<int>(i) == index ? spriteSelected : spriteUnSelected);
}

// Sets both methods on each call, so the earlier choice need not be known. The icons differ in
// brightness, white against 0.4 grey; the labels stay black and differ only in opacity, 1 against
// about 0.63.
void UIPanelTiXian::ChooseMethod(bool aliPay) {
  const engine::Color chosen{1, 1, 1, 1};
  const engine::Color other{0.4f, 0.4f, 0.4f, 1};
  const engine::Color label{0, 0, 0, 1};
  const engine::Color labelOther{0, 0, 0, 0.627451f};
  // ClickWeChat passes false, so here the Alipay icon gets the grey and on the next line the
  // WeChat icon gets the white.
  if (engine::Image* i = imageAliPayIcon.get()) i->color = aliPay ? chosen : other;
  if (engine::Image* i = imageWeChatIcon.get()) i->color = aliPay ? other : chosen;
  if (engine::Text* t = textAliPay.get()) t->color = aliPay ? label : labelOther;
  if (engine::Text* t = textWeChatPay.get()) t->color = aliPay ? labelOther : label;
}

void UIPanelTiXian::ClickAliPay() { ChooseMethod(true); }

void UIPanelTiXian::ClickWeChat() { ChooseMethod(false); }

// Shows a hint and nothing else: no request is sent and the stored cash stays as it is.
void UIPanelTiXian::ClickTiXianMoney() { UIHintMessage::Show("赶快去答题赚现金", 1); }

void UIPanelTiXian::ClickTiXianShuoMing() { ShowTiXianRules(); }

void UIPanelTiXian::ClickBack() { Close(); }

REGISTER_COMPONENT(UIPanelTiXian) {
  r.Base<UIPanelBase>()
      .Field("textMoney", &UIPanelTiXian::textMoney)
      .Field("imageMoneyArray", &UIPanelTiXian::imageMoneyArray)
      .Field("spriteSelected", &UIPanelTiXian::spriteSelected)
      .Field("spriteUnSelected", &UIPanelTiXian::spriteUnSelected)
      .Field("imageAliPayIcon", &UIPanelTiXian::imageAliPayIcon)
      .Field("textAliPay", &UIPanelTiXian::textAliPay)
      .Field("imageWeChatIcon", &UIPanelTiXian::imageWeChatIcon)
      .Field("textWeChatPay", &UIPanelTiXian::textWeChatPay)
      .Field("templateButton", &UIPanelTiXian::templateButton)
      .Field("rootQuickWithDrawNew", &UIPanelTiXian::rootQuickWithDrawNew)
      .Field("rootNewWithDrawNew", &UIPanelTiXian::rootNewWithDrawNew)
      .Field("rootNormalWithDrawNew", &UIPanelTiXian::rootNormalWithDrawNew)
      .Field("textHintQuickWithDraw", &UIPanelTiXian::textHintQuickWithDraw)
      .Field("imageAliPay", &UIPanelTiXian::imageAliPay)
      .Field("imageWeChat", &UIPanelTiXian::imageWeChat)
      .Method("ClickMoney", &UIPanelTiXian::ClickMoney)
      .Method("ClickAliPay", &UIPanelTiXian::ClickAliPay)
      .Method("ClickWeChat", &UIPanelTiXian::ClickWeChat)
      .Method("ClickTiXianMoney", &UIPanelTiXian::ClickTiXianMoney)
      .Method("ClickTiXianShuoMing", &UIPanelTiXian::ClickTiXianShuoMing)
      .Method("ClickBack", &UIPanelTiXian::ClickBack);
}
