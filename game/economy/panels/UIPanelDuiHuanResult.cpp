/*
 * Lists the player's exchange orders, asking for them afresh at each showing. An accepted reply is
 * stored in mGetExchangeRecordsResp and BuildRows turns it into rows, which listItem tracks so
 * that RemoveRows can destroy them on hiding. Replies are matched to their showing through
 * showing_.
 */
#include "economy/panels/UIPanelDuiHuanResult.h"

#include <string>

#include "economy/api/GoodsOrderApi.h"
#include "economy/panels/ExchangeGoodRecordItemCom.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "shell/MyUtility.h"
#include "shell/UserData.h"

void UIPanelDuiHuanResult::OnEnable() {
  const uint64_t showing = ++showing_;
  engine::Ref<UIPanelDuiHuanResult> self(this);
  GoodsOrderApi::QueryOrders(
      UserData::GetUserID(),
      [self, showing](const GetExchangeRecordsResp& reply) {
        UIPanelDuiHuanResult* panel = self.get();
        // Hiding raises showing_ as well, so a reply that comes after the panel closed fails this
        // test even if the panel has been opened again.
        if (!panel || showing != panel->showing_ || !panel->node()->activeInHierarchy()) {
          engine::Log::Debug("order list reply dropped:", std::to_string(showing));
          return;
        }
        panel->mGetExchangeRecordsResp = reply;
        panel->BuildRows();
      },
      node()->id());
}

void UIPanelDuiHuanResult::OnDisable() {
  ++showing_;
  RemoveRows();
}

void UIPanelDuiHuanResult::BuildRows() {
  // Old rows go first, so building twice cannot list an order twice.
  RemoveRows();
  engine::Node* source = objShopItem.get();
  engine::Node* content = rootTransContent.get();
  if (!source || !content || !mGetExchangeRecordsResp) return;
  for (const ExchangeRecord& record : mGetExchangeRecordsResp->data) {
    engine::Node* copy = engine::Instantiate(source, content);
    auto* row = copy ? copy->GetComponent<ExchangeGoodRecordItemCom>() : nullptr;
    if (!row) {
      engine::Log::Error("UIPanelDuiHuanResult:", "objShopItem without ExchangeGoodRecordItemCom");
      if (copy) engine::Destroy(copy);
      return;
    }
    // Filled while still hidden, then recorded and switched on, so the row appears with its data
    // in place.
    row->SetExchangeData(record);
    listItem.emplace_back(copy);
    copy->SetActive(true);
  }
}

void UIPanelDuiHuanResult::RemoveRows() { MyUtility::DestroyRows(listItem); }

// Goes through Close and opens no other panel, unlike ClickHome in the goods lists.
void UIPanelDuiHuanResult::ClickHome() { Close(); }

REGISTER_COMPONENT(UIPanelDuiHuanResult) {
  r.Base<UIPanelBase>()
      .Field("objShopItem", &UIPanelDuiHuanResult::objShopItem)
      .Field("rootTransContent", &UIPanelDuiHuanResult::rootTransContent)
      .Method("ClickHome", &UIPanelDuiHuanResult::ClickHome);
}
