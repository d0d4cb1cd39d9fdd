// The Lorvane player's orders ("PanelDuiHuanResult"), asked of the account server each time the
// panel is shown; one row (TransGoodItemCom) per order, or the empty-list hint. The rows go when it
// is hidden, and a reply for an earlier showing or a hidden panel builds nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "economy/api/RespBase.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "shell/UIPanelBase.h"

class UIPanelDuiHuanResultOnline : public UIPanelBase {
 public:
  engine::Ref<engine::Node> objShopItem;                      ///< the row template (hidden)
  engine::Ref<engine::Node> rootTransContent;                 ///< where the rows go
  engine::Ref<engine::Node> textHint;                         ///< the empty-list hint
  std::optional<QueryGoodTransEntity> mQueryGoodTransEntity;  ///< the last list received
  std::vector<engine::Ref<engine::Node>> listItem;            ///< the rows built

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
