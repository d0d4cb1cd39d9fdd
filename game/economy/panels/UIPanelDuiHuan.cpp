/*
 * Builds a list of exchangeable goods once and keeps the rows for later showings. OnEnable sends
 * the query, the reply goes into the shared ShopProductList::_instance, and BuildRows clones the
 * template for each item. The showing_ counter ties a reply to the showing that asked for it.
 */
#include "economy/panels/UIPanelDuiHuan.h"

#include <string>

#include "economy/api/GoodsOrderApi.h"
#include "energy/ShopItemCom.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "shell/MyUtility.h"
#include "shell/UIManager.h"
#include "shell/UserData.h"

void UIPanelDuiHuan::OnEnable() {
  const uint64_t showing = ++showing_;
  if (built_) return;
  engine::Ref<UIPanelDuiHuan> self(this);
  GoodsOrderApi::QueryGoodsList(
      [self, showing](std::shared_ptr<ShopProductList> list) {
        UIPanelDuiHuan* panel = self.get();
        // For example, the first showing asks as 1, hiding makes the counter 2 and the next
        // showing asks as 3: the reply for 1 is dropped and the reply for 3 builds the rows.
        if (!panel || showing != panel->showing_ || panel->built_ || !panel->node()->activeInHierarchy()) {
          engine::Log::Debug("goods list reply dropped:", std::to_string(showing));
          return;
        }
        ShopProductList::_instance = std::move(list);
        panel->BuildRows();
      },
      node()->id());
}

void UIPanelDuiHuan::OnDisable() { ++showing_; }

void UIPanelDuiHuan::Update() {
  if (engine::Text* t = textScore.get()) t->SetText(MyUtility::getScoreString(UserData::GetTotalScore()));
}

void UIPanelDuiHuan::BuildRows() {
  built_ = true;
  engine::Node* source = objShopItem.get();
  engine::Node* content = rootTransContent.get();
  if (!source || !content || !ShopProductList::_instance) return;
  for (const ShopItem& item : ShopProductList::_instance->data) {
    engine::Node* copy = engine::Instantiate(source, content);
    auto* cell = copy ? copy->GetComponent<ShopItemCom>() : nullptr;
    if (!cell) {
      engine::Log::Error("UIPanelDuiHuan:", "objShopItem without ShopItemCom");
      if (copy) engine::Destroy(copy);
      // The rows are all cloned from one template, so the next would fail too; stopping here logs
      // the error once.
      return;
    }
    // The template is hidden, so its copy has to be switched on.
    copy->SetActive(true);
    cell->mShopItem = item;
    cell->RefreshUI();
  }
}

void UIPanelDuiHuan::ClickHome() { UIManager::OpenUI("PanelMain", true); }

void UIPanelDuiHuan::ClickGoodExchange() { UIManager::OpenUI("PanelDuiHuanResult", false); }

REGISTER_COMPONENT(UIPanelDuiHuan) {
  r.Base<UIPanelBase>()
      .Field("objShopItem", &UIPanelDuiHuan::objShopItem)
      .Field("rootTransContent", &UIPanelDuiHuan::rootTransContent)
      .Field("textScore", &UIPanelDuiHuan::textScore)
      .Method("ClickHome", &UIPanelDuiHuan::ClickHome)
      .Method("ClickGoodExchange", &UIPanelDuiHuan::ClickGoodExchange);
}
