/*
 * Shows one good and places an order for it, through the goods-order service for a ShopItem or the
 * account server for a GoodEntity. The setter for each kind fills the same widgets and picks the
 * button, and each click goes through Confirm to the matching place method. That method checks the
 * points and address again, locks the panel with ordering_ and sends the order; its outcome lifts
 * the lock and refreshes the buttons.
 */
#include "economy/panels/UIPanelDuiHuanDetail.h"

#include <string>

#include "economy/api/ExchangeRecords.h"
#include "economy/api/GoodsOrderApi.h"
#include "economy/api/HttpConst.h"
#include "economy/net/AsyncImageDownload.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "shell/UIHintMessage.h"
#include "shell/UIManager.h"
#include "shell/UIMessage.h"
#include "shell/UserData.h"

namespace {

void SetDetailText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

void ShowOrderTaken() {
  UIMessage::ShowMiddle("提示", "恭喜提交成功.\n可在兑换列表查询兑换进度", nullptr, false, 300, "确定",
                        engine::TextAnchor::UpperCenter);
}

void ShowNotEnoughPoints() { UIHintMessage::Show("金币不足，赶快答题", 2); }

}  // namespace

// An empty value clears the stored good but leaves the texts and buttons as they were;
// PlaceOfflineOrder then returns without ordering.
void UIPanelDuiHuanDetail::SetShopItem(const std::optional<ShopItem>& shopItem) {
  mShopItem = shopItem;
  if (!mShopItem) return;
  SetDetailText(textName, mShopItem->name);
  SetDetailText(textSummary, mShopItem->summary);
  SetDetailText(textDetail, mShopItem->detail);
  SetDetailText(textPrice, std::to_string(mShopItem->price));
  SetDetailText(textPriceExpress, std::to_string(mShopItem->priceExpress));
  AsyncImageDownload::GetInstance()->SetAsyncImage(mShopItem->coverUrlBig, imageCorver, false);
  RefreshOfflineButtons();
}

void UIPanelDuiHuanDetail::SetGoodEntity(const std::optional<GoodEntity>& goodEntity) {
  mGoodEntity = goodEntity;
  if (!mGoodEntity) return;
  SetDetailText(textName, mGoodEntity->name);
  SetDetailText(textSummary, mGoodEntity->desc);
  SetDetailText(textDetail, mGoodEntity->detail);
  SetDetailText(textPrice, std::to_string(mGoodEntity->price));
  // Postage is a fixed text here, while the offline good brings its own number.
  SetDetailText(textPriceExpress, "运费0元");
  AsyncImageDownload::GetInstance()->SetAsyncImage(mGoodEntity->posterBig, imageCorver, false);
  CheckShowBtn();
}

// Points equal to the price are enough: a good at 500 can be ordered with 500 points, not with
// 499. Without an offline good the answer is false.
bool UIPanelDuiHuanDetail::CanDuiHuan() const {
  return mShopItem && UserData::GetTotalScore() >= mShopItem->price;
}

void UIPanelDuiHuanDetail::CheckShowBtn() {
  ShowButtons(mGoodEntity && UserData::GetTotalScore() >= mGoodEntity->price);
}

void UIPanelDuiHuanDetail::RefreshOfflineButtons() { ShowButtons(CanDuiHuan()); }

// The two buttons are switched as opposites, so one replaces the other in the same place of the
// flow.
void UIPanelDuiHuanDetail::ShowButtons(bool canOrder) {
  if (engine::Node* n = gameObjectBtnDuiHuan.get()) n->SetActive(canOrder);
  if (engine::Node* n = gameObjectBtnCantDuiHuan.get()) n->SetActive(!canOrder);
}

// Read from UserData on every update, so an address saved in "PanelAddress" shows up without any
// notice to this panel.
void UIPanelDuiHuanDetail::Update() {
  if (engine::Text* t = textOrderInfo.get())
    t->SetText(OrderInfo(UserData::GetName(), UserData::GetPhone(), UserData::GetAddress()));
}

// Phone and address bring their own leading line break, so a stored name and address without a
// phone give two lines with no gap between them.
std::string UIPanelDuiHuanDetail::OrderInfo(const std::string& name, const std::string& phone,
                                            const std::string& address) {
  std::string info;
  if (!name.empty()) info += "收货人:" + name;
  if (!phone.empty()) info += "\n手机号码:" + phone;
  if (!address.empty()) info += "\n邮寄地址:" + address;
  return info;
}

// Besides answering, this shows the hint when a part is missing, so callers simply return on
// false.
bool UIPanelDuiHuanDetail::HasAddress() const {
  if (!UserData::GetName().empty() && !UserData::GetPhone().empty() && !UserData::GetAddress().empty())
    return true;
  UIHintMessage::Show("请完善地址信息", 1);
  return false;
}

// The flag is what blocks a second order; the button's state only shows it, and a missing button
// does not weaken the lock.
void UIPanelDuiHuanDetail::SetOrdering(bool ordering) {
  ordering_ = ordering;
  if (engine::Node* n = gameObjectBtnDuiHuan.get())
    if (auto* button = n->GetComponent<engine::Button>()) button->SetInteractable(!ordering);
}

// Takes the order step as a member pointer so both kinds of good share one dialog. ordering_ is
// not set yet while the dialog is open, which is why the place methods test it again.
void UIPanelDuiHuanDetail::Confirm(void (UIPanelDuiHuanDetail::*placeOrder)()) {
  if (ordering_ || !HasAddress()) return;
  engine::Ref<UIPanelDuiHuanDetail> self(this);
  UIMessage::ShowMiddle(
      "提示", "确认提交",
      [self, placeOrder](int result) {
        UIPanelDuiHuanDetail* panel = self.get();
        if (panel && result == UIMessage::OK) (panel->*placeOrder)();
      },
      true, 300, "确定", engine::TextAnchor::UpperCenter);
}

void UIPanelDuiHuanDetail::ClickDuiHuan() { Confirm(&UIPanelDuiHuanDetail::PlaceOfflineOrder); }

void UIPanelDuiHuanDetail::ClickDuiHuanOnline() { Confirm(&UIPanelDuiHuanDetail::PlaceOnlineOrder); }

void UIPanelDuiHuanDetail::PlaceOfflineOrder() {
  // Checked again now: the points may have gone since the button was shown.
  if (ordering_ || !mShopItem || !HasAddress()) return;
  if (!CanDuiHuan()) {
    ShowNotEnoughPoints();
    RefreshOfflineButtons();
    return;
  }
  const ShopItem item = *mShopItem;  // what is paid for, whatever the panel shows by the outcome
  SubmitExchangeGoods order;
  order.userId = UserData::GetUserID();
  order.productId = std::to_string(item.id);
  order.name = UserData::GetName();
  order.phone = UserData::GetPhone();
  order.address = UserData::GetAddress();
  // Locked before the call, so that a reply arriving at once still unlocks last.
  SetOrdering(true);
  engine::Ref<UIPanelDuiHuanDetail> self(this);
  // A null reply counts as not taken, just like a refusal. The price is captured by value, since
  // the panel may show another good by then.
  GoodsOrderApi::SubmitOrder(order, [self, price = item.price](const SubmitExchangeGoodsResp* reply) {
    const bool taken = reply && reply->IsSuccess();
    // Done before the panel is looked up, so an accepted order is paid for even if the panel is
    // gone.
    if (taken) UserData::RemoveTotalScore(price);
    UIPanelDuiHuanDetail* panel = self.get();
    if (!panel) return;
    panel->SetOrdering(false);
    if (taken) ShowOrderTaken();
    // The deduction may change which button fits: 800 points less a price of 500 leaves 300, so
    // the order button gives way to the other one.
    panel->RefreshOfflineButtons();
  });
}

// Unlike the offline path, this does not lower the points itself; after a successful order it
// queries the balance.
void UIPanelDuiHuanDetail::PlaceOnlineOrder() {
  if (ordering_ || !mGoodEntity || !HasAddress()) return;
  if (UserData::GetTotalScore() < mGoodEntity->price) {
    ShowNotEnoughPoints();
    CheckShowBtn();
    return;
  }
  SetOrdering(true);
  engine::Ref<UIPanelDuiHuanDetail> self(this);
  HttpConst::TransGood(
      mGoodEntity->id, UserData::GetName(), UserData::GetPhone(), 1, UserData::GetAddress(),
      [self](const std::string&, const GoodTransEntity& order) {
        UIPanelDuiHuanDetail* panel = self.get();
        if (!panel) return;
        panel->mGoodTransEntity = order;
        HttpConst::QueryBalance(
            [self](const std::string&, const std::string&) {
              // The button choice waits for the balance reply, because CheckShowBtn compares the
              // price with the points in UserData.
              if (UIPanelDuiHuanDetail* p = self.get()) p->CheckShowBtn();
            },
            panel->node()->id());
        ShowOrderTaken();
      },
      {},
      [self] {
        if (UIPanelDuiHuanDetail* panel = self.get()) panel->SetOrdering(false);
      });
}

void UIPanelDuiHuanDetail::ClickCantDuiHuan() { ShowNotEnoughPoints(); }

void UIPanelDuiHuanDetail::ClickEditAddress() { UIManager::OpenUI("PanelAddress", false); }

void UIPanelDuiHuanDetail::ClickBack() { UIManager::CloseUI(node()); }

// No Base entry here, as the class derives directly from engine::Component.
REGISTER_COMPONENT(UIPanelDuiHuanDetail) {
  r.Field("textName", &UIPanelDuiHuanDetail::textName)
      .Field("textSummary", &UIPanelDuiHuanDetail::textSummary)
      .Field("textDetail", &UIPanelDuiHuanDetail::textDetail)
      .Field("imageCorver", &UIPanelDuiHuanDetail::imageCorver)
      .Field("textPrice", &UIPanelDuiHuanDetail::textPrice)
      .Field("textPriceExpress", &UIPanelDuiHuanDetail::textPriceExpress)
      .Field("textOrderInfo", &UIPanelDuiHuanDetail::textOrderInfo)
      .Field("gameObjectBtnDuiHuan", &UIPanelDuiHuanDetail::gameObjectBtnDuiHuan)
      .Field("gameObjectBtnCantDuiHuan", &UIPanelDuiHuanDetail::gameObjectBtnCantDuiHuan)
      .Method("ClickDuiHuan", &UIPanelDuiHuanDetail::ClickDuiHuan)
      .Method("ClickDuiHuanOnline", &UIPanelDuiHuanDetail::ClickDuiHuanOnline)
      .Method("ClickCantDuiHuan", &UIPanelDuiHuanDetail::ClickCantDuiHuan)
      .Method("ClickEditAddress", &UIPanelDuiHuanDetail::ClickEditAddress)
      .Method("ClickBack", &UIPanelDuiHuanDetail::ClickBack);
}
