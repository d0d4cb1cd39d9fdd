/*
 * Fills the detail view from one offline order and keeps a copy of that order. The caller hands
 * the record to SetExchangeRecord, which writes the widgets in one pass; the picture goes through
 * AsyncImageDownload, the rest is set directly.
 */
#include "economy/panels/UIPanelExchangeDetail.h"

#include <string>

#include "economy/net/AsyncImageDownload.h"
#include "engine/core/registry.h"

void UIPanelExchangeDetail::SetExchangeRecord(const ExchangeRecord& record) {
  mExchangeRecord = record;
  // An order without a product falls back to a default ShopItem, so the product texts are still
  // overwritten and do not keep the previous order's values.
  const ShopItem product = record.product.value_or(ShopItem{});
  AsyncImageDownload::GetInstance()->SetAsyncImage(product.coverUrlBig, imageCover, false);
  // Each text is optional: one that is not bound is skipped and the others are still filled.
  if (engine::Text* t = textTitle.get()) t->SetText(product.name);
  if (engine::Text* t = textDetail.get()) t->SetText(product.summary);
  if (engine::Text* t = textPrice.get()) t->SetText(std::to_string(product.price));
  if (engine::Text* t = textExpressPrice.get())
    t->SetText("运费" + std::to_string(product.priceExpress) + "元");
  if (engine::Text* t = textExchangeTime.get()) t->SetText(record.createdTime);
  if (engine::Text* t = textExpressInfo.get()) t->SetText(record.IsDelivered() ? "已发货" : "未发货");
}

void UIPanelExchangeDetail::ClickBack() { Close(); }

REGISTER_COMPONENT(UIPanelExchangeDetail) {
  r.Base<UIPanelBase>()
      .Field("imageCover", &UIPanelExchangeDetail::imageCover)
      .Field("textTitle", &UIPanelExchangeDetail::textTitle)
      .Field("textDetail", &UIPanelExchangeDetail::textDetail)
      .Field("textPrice", &UIPanelExchangeDetail::textPrice)
      .Field("textExpressPrice", &UIPanelExchangeDetail::textExpressPrice)
      .Field("textExchangeTime", &UIPanelExchangeDetail::textExchangeTime)
      .Field("textExpressInfo", &UIPanelExchangeDetail::textExpressInfo)
      .Method("ClickBack", &UIPanelExchangeDetail::ClickBack);
}
