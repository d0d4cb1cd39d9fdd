// The goods exchange list of the offline flavours ("PanelDuiHuan"): the goods-order service's goods
// as rows (ShopItemCom) under the points. The list is asked for at the first showing, and again at
// a later showing while none has arrived; a reply for an earlier showing or a hidden panel builds
// nothing.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "shell/UIPanelBase.h"

class UIPanelDuiHuan : public UIPanelBase {
 public:
  engine::Ref<engine::Node> objShopItem;       ///< the row template (a hidden ShopItemCom)
  engine::Ref<engine::Node> rootTransContent;  ///< where the rows go
  engine::Ref<engine::Text> textScore;         ///< the points; may be absent

  /// Asks for the goods unless their rows are built.
  void OnEnable() override;
  /// Drops the reply still on its way.
  void OnDisable() override;
  /// Shows the points.
  void Update() override;

  /// Opens "PanelMain" alone.
  void ClickHome();
  /// Opens "PanelDuiHuanResult" (the player's orders).
  void ClickGoodExchange();

 private:
  void BuildRows();

  uint64_t showing_ = 0;  // the showing a reply may still build rows for
  bool built_ = false;    // the rows of a goods list are built
};
