/*
 * Fills a list cell from a catalogue good or a server good and hands that good to the detail panel
 * on a tap. Each kind has its own optional, refresh method and click method, so callers use the
 * pair matching the member they set; Show and OpenDetail are shared.
 */
#include "energy/ShopItemCom.h"

#include "economy/net/AsyncImageDownload.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "shell/UIManager.h"

void ShopItemCom::RefreshUI() {
  // With no good set, the cell keeps what it displayed before.
  if (!mShopItem) return;
  Show(mShopItem->coverUrl, mShopItem->name, mShopItem->summary, mShopItem->price);
}

void ShopItemCom::RefreshUIOnline() {
  if (!mGoodEntity) return;
  // A server good's poster and desc fill the places of coverUrl and summary.
  Show(mGoodEntity->poster, mGoodEntity->name, mGoodEntity->desc, mGoodEntity->price);
}

void ShopItemCom::Show(const std::string& picture, const std::string& name, const std::string& detail,
                       int price) {
  AsyncImageDownload::GetInstance()->SetAsyncImage(picture, imageIcon, false);
  if (engine::Text* t = textName.get()) t->SetText(name);
  if (engine::Text* t = textDetail.get()) t->SetText(detail);
  if (engine::Text* t = textPrice.get()) t->SetText(std::to_string(price));
}

ShopItemTarget* ShopItemCom::OpenDetail() {
  engine::Node* panel = UIManager::OpenUI("PanelDuiHuanDetail", false);
  if (!panel) return nullptr;
  // Searches by interface, so the cell needs no knowledge of the panel's concrete class.
  // Components already marked destroyed are passed over.
  for (const auto& c : panel->components())
    if (auto* target = dynamic_cast<ShopItemTarget*>(c.get()); target && !c->destroyed()) return target;
  engine::Log::Error("PanelDuiHuanDetail:", "no goods detail component");
  return nullptr;
}

void ShopItemCom::ClickItem() {
  // The optional is handed over as it is, so SetShopItem can receive an empty one.
  if (ShopItemTarget* detail = OpenDetail()) detail->SetShopItem(mShopItem);
}

void ShopItemCom::ClickItemOnline() {
  if (ShopItemTarget* detail = OpenDetail()) detail->SetGoodEntity(mGoodEntity);
}

REGISTER_COMPONENT(ShopItemCom) {
  r.Field("imageIcon", &ShopItemCom::imageIcon)
      .Field("textName", &ShopItemCom::textName)
      .Field("textDetail", &ShopItemCom::textDetail)
      .Field("textPrice", &ShopItemCom::textPrice)
      .Method("RefreshUI", &ShopItemCom::RefreshUI)
      .Method("RefreshUIOnline", &ShopItemCom::RefreshUIOnline)
      .Method("ClickItem", &ShopItemCom::ClickItem)
      .Method("ClickItemOnline", &ShopItemCom::ClickItemOnline);
}
