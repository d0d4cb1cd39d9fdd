// The goods exchange list of the Lorvane flavour ("PanelDuiHuan"): the account server's goods page
// by page, each page's rows (ShopItemCom) followed by a "more" row. "More" asks for the page after
// the last one asked for, and does nothing while a page is on its way; replies for an earlier
// showing or a hidden panel build nothing. The rows go when the panel is hidden.
#pragma once

#include <cstdint>

#include "economy/api/GoodEntities.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "shell/UIPanelBase.h"

class UIPanelDuiHuanOnline : public UIPanelBase {
 public:
  engine::Ref<engine::Node> objShopItemTemplate;  ///< the row template (a hidden ShopItemCom)
  engine::Ref<engine::Node> rootTransContent;     ///< where the rows go
  engine::Ref<engine::Node> objItemMoreTemplate;  ///< the "more" row template (hidden)
  engine::Ref<engine::Node> objItemMore;          ///< the current "more" row
  engine::Ref<engine::Text> textScore;            ///< the points; may be absent
  QueryGoodEntity _queryGoodEntity;               ///< the last page received

  /// Removes the rows and asks for the first page.
  void OnEnable() override;
  /// Removes the rows; replies still on their way are dropped.
  void OnDisable() override;
  /// Shows the points.
  void Update() override;

  /// The "more" row: the next page, or "没有更多了" after the last one.
  void ClickViewMore();
  /// Opens "PanelMain" alone.
  void ClickHome();
  /// Opens "PanelDuiHuanResult" (the player's orders).
  void ClickGoodExchange();

 private:
  void RequestPage(int page);
  void AddPage(const QueryGoodEntity& page);
  void AddMoreRow();
  void RemoveRows();

  uint64_t showing_ = 0;   // the showing a reply may still build rows for
  int requestedPage_ = 0;  // the last page asked for in this showing
  bool loading_ = false;   // a page is on its way
};
