/*
 * Fills one order row and passes its order on to the detail panel. SetExchangeData keeps its own
 * copy of the record, so a later ClickItem does not depend on the caller's data.
 */
#include "economy/panels/ExchangeGoodRecordItemCom.h"

#include <string>

#include "economy/net/AsyncImageDownload.h"
#include "economy/panels/UIPanelExchangeDetail.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "shell/UIManager.h"

void ExchangeGoodRecordItemCom::SetExchangeData(const ExchangeRecord& record) {
  mExchangeRecord = record;
  // An order without a product shows the values of a default ShopItem, which also overwrites
  // whatever the row showed before.
  const ShopItem product = record.product.value_or(ShopItem{});
  if (engine::Text* t = textName.get()) t->SetText(product.name);
  if (engine::Text* t = textPrice.get()) t->SetText(std::to_string(product.price));
  if (engine::Text* t = textTime.get()) t->SetText(record.createdTime);
  AsyncImageDownload::GetInstance()->SetAsyncImage(product.coverUrl, imageIcon, false);
}

void ExchangeGoodRecordItemCom::ClickItem() {
  engine::Node* panel = UIManager::OpenUI("PanelExchangeDetail", false);
  auto* detail = panel ? panel->GetComponent<UIPanelExchangeDetail>() : nullptr;
  // Without the component, or before SetExchangeData, the panel still opens but is given no order.
  if (detail && mExchangeRecord) detail->SetExchangeRecord(*mExchangeRecord);
}

REGISTER_COMPONENT(ExchangeGoodRecordItemCom) {
  r.Field("textName", &ExchangeGoodRecordItemCom::textName)
      .Field("textPrice", &ExchangeGoodRecordItemCom::textPrice)
      .Field("textTime", &ExchangeGoodRecordItemCom::textTime)
      .Field("imageIcon", &ExchangeGoodRecordItemCom::imageIcon)
      .Method("ClickItem", &ExchangeGoodRecordItemCom::ClickItem);
}
