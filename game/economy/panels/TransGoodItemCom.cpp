/*
 * Fills one row from an online order and opens the detail panel for it. The order is copied when
 * the row is filled, so a tap needs nothing more from the caller.
 */
#include "economy/panels/TransGoodItemCom.h"

#include <string>

#include "economy/net/AsyncImageDownload.h"
#include "economy/panels/UIPanelExchangeDetailOnline.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "shell/UIManager.h"

void TransGoodItemCom::SetExchangeData(const GoodTransEntity& order) {
  mGoodTransEntity = order;
  if (engine::Text* t = textName.get()) t->SetText(order.goodName);
  if (engine::Text* t = textPrice.get()) t->SetText(std::to_string(order.amount));
  if (engine::Text* t = textTime.get()) t->SetText(order.createTime);
  AsyncImageDownload::GetInstance()->SetAsyncImage(order.goodPicture, imageIcon, false);
}

void TransGoodItemCom::ClickItem() {
  engine::Node* panel = UIManager::OpenUI("PanelExchangeDetail", false);
  // The panel name is the one offline orders use too, but the component looked up is the online
  // one; a panel without it stays open with no order passed.
  auto* detail = panel ? panel->GetComponent<UIPanelExchangeDetailOnline>() : nullptr;
  // A tap before SetExchangeData finds the optional empty, and the check keeps it from being
  // dereferenced.
  if (detail && mGoodTransEntity) detail->SetExchangeRecord(*mGoodTransEntity);
}

REGISTER_COMPONENT(TransGoodItemCom) {
  r.Field("textName", &TransGoodItemCom::textName)
      .Field("textPrice", &TransGoodItemCom::textPrice)
      .Field("textTime", &TransGoodItemCom::textTime)
      .Field("imageIcon", &TransGoodItemCom::imageIcon)
      .Method("ClickItem", &TransGoodItemCom::ClickItem);
}
