/*
 * Fetches the order list on each showing and turns the reply into rows cloned from a template.
 * OnEnable takes a new showing number, and the reply callback compares its captured copy with
 * showing_ before it stores the list and calls BuildRows. OnDisable moves the same counter on and
 * clears listItem, so rows from one showing don't carry over into the next.
 */
#include "economy/panels/UIPanelDuiHuanResultOnline.h"

#include <string>

#include "economy/api/HttpConst.h"
#include "economy/panels/TransGoodItemCom.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "shell/MyUtility.h"
#include "shell/UIHintMessage.h"

void UIPanelDuiHuanResultOnline::OnEnable() {
  const uint64_t showing = ++showing_;
  // The callback holds a Ref instead of `this` and tests it for null, since the reply can come
  // after the panel has gone.
  engine::Ref<UIPanelDuiHuanResultOnline> self(this);
  HttpConst::QueryTransGood(
      [self, showing](const std::string&, const QueryGoodTransEntity& reply) {
        UIPanelDuiHuanResultOnline* panel = self.get();
        // Shown (1), hidden (2), shown again (3): a reply that captured 1 now meets 3 and is
        // dropped.
        if (!panel || showing != panel->showing_ || !panel->node()->activeInHierarchy()) {
          engine::Log::Debug("order list reply dropped:", std::to_string(showing));
          return;
        }
        panel->mQueryGoodTransEntity = reply;
        panel->BuildRows();
      },
      node()->id());
}

void UIPanelDuiHuanResultOnline::OnDisable() {
  ++showing_;
  RemoveRows();
}

void UIPanelDuiHuanResultOnline::BuildRows() {
  // Clearing first keeps a second call from listing the same orders twice.
  RemoveRows();
  engine::Node* source = objShopItem.get();
  engine::Node* content = rootTransContent.get();
  if (!mQueryGoodTransEntity) return;
  // A reply without data counts as an empty list and so leads to the hint below.
  const std::vector<GoodTransEntity> orders =
      mQueryGoodTransEntity->data.value_or(std::vector<GoodTransEntity>{});
  if (source && content)
    for (const GoodTransEntity& order : orders) {
      engine::Node* copy = engine::Instantiate(source, content);
      auto* row = copy ? copy->GetComponent<TransGoodItemCom>() : nullptr;
      // One failure ends the loop, because each copy comes from the same template. The stray copy
      // is destroyed here since it is not in listItem yet, where RemoveRows would find it.
      if (!row) {
        engine::Log::Error("UIPanelDuiHuanResultOnline:", "objShopItem without TransGoodItemCom");
        if (copy) engine::Destroy(copy);
        break;
      }
      row->SetExchangeData(order);
      listItem.emplace_back(copy);
      copy->SetActive(true);
    }
  // The hint follows the orders received, not the rows built, so a bad template does not make the
  // list look empty.
  if (engine::Node* hint = textHint.get()) hint->SetActive(orders.empty());
  if (orders.empty()) UIHintMessage::Show("暂无兑换记录", 1);
}

void UIPanelDuiHuanResultOnline::RemoveRows() { MyUtility::DestroyRows(listItem); }

void UIPanelDuiHuanResultOnline::ClickHome() { Close(); }

REGISTER_COMPONENT(UIPanelDuiHuanResultOnline) {
  r.Base<UIPanelBase>()
      .Field("objShopItem", &UIPanelDuiHuanResultOnline::objShopItem)
      .Field("rootTransContent", &UIPanelDuiHuanResultOnline::rootTransContent)
      .Field("textHint", &UIPanelDuiHuanResultOnline::textHint)
      .Method("ClickHome", &UIPanelDuiHuanResultOnline::ClickHome);
}
