/*
 * Shows one account-server order in the same set of widgets as the offline detail panel.
 * SetExchangeRecord keeps a copy of the record and writes the widgets from its own fields, with no
 * nested product to unpack.
 */
#include "economy/panels/UIPanelExchangeDetailOnline.h"

#include <string>

#include "economy/net/AsyncImageDownload.h"
#include "engine/core/registry.h"

void UIPanelExchangeDetailOnline::SetExchangeRecord(const GoodTransEntity& record) {
  mExchangeRecord = record;
  AsyncImageDownload::GetInstance()->SetAsyncImage(record.goodPicture, imageCover, false);
  if (engine::Text* t = textTitle.get()) t->SetText(record.goodName);
  if (engine::Text* t = textDetail.get()) t->SetText(record.goodDetail);
  if (engine::Text* t = textPrice.get()) t->SetText(std::to_string(record.amount));
  // The postage is a fixed text here and does not come from the record, so it reads the same for
  // each order.
  if (engine::Text* t = textExpressPrice.get()) t->SetText("运费0元");
  if (engine::Text* t = textExchangeTime.get()) t->SetText(record.createTime);
  // The status is compared as text: exactly "1" reads as shipped, while an empty string or another
  // value such as "0" reads as not shipped.
  if (engine::Text* t = textExpressInfo.get()) t->SetText(record.shipStatus == "1" ? "已发货" : "未发货");
}

void UIPanelExchangeDetailOnline::ClickBack() { Close(); }

REGISTER_COMPONENT(UIPanelExchangeDetailOnline) {
  r.Base<UIPanelBase>()
      .Field("imageCover", &UIPanelExchangeDetailOnline::imageCover)
      .Field("textTitle", &UIPanelExchangeDetailOnline::textTitle)
      .Field("textDetail", &UIPanelExchangeDetailOnline::textDetail)
      .Field("textPrice", &UIPanelExchangeDetailOnline::textPrice)
      .Field("textExpressPrice", &UIPanelExchangeDetailOnline::textExpressPrice)
      .Field("textExchangeTime", &UIPanelExchangeDetailOnline::textExchangeTime)
      .Field("textExpressInfo", &UIPanelExchangeDetailOnline::textExpressInfo)
      .Method("ClickBack", &UIPanelExchangeDetailOnline::ClickBack);
}
