// The offline player's orders ("PanelDuiHuanResult"), asked of the goods-order service each time
// the panel is shown; one row (ExchangeGoodRecordItemCom) per order. The rows go when it is hidden,
// and a reply for an earlier showing or a hidden panel builds nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "economy/api/ExchangeRecords.h"
#include "engine/core/component.h"
#include "shell/UIPanelBase.h"

class UIPanelDuiHuanResult : public UIPanelBase {
 public:
  engine::Ref<engine::Node> objShopItem;                          ///< the row template (hidden)
  engine::Ref<engine::Node> rootTransContent;                     ///< where the rows go
  std::optional<GetExchangeRecordsResp> mGetExchangeRecordsResp;  ///< the last list received
  std::vector<engine::Ref<engine::Node>> listItem;                ///< the rows built

  /// Asks for the orders.
  void OnEnable() override;
  /// Removes the rows; the reply still on its way is dropped.
  void OnDisable() override;
  /// Hides the panel.
  void ClickHome();

 private:
  void BuildRows();
  void RemoveRows();

  uint64_t showing_ = 0;  // the showing a reply may still build rows for
};
