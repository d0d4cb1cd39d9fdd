// The goods detail panel ("PanelDuiHuanDetail", both flavours): one good with its picture, texts,
// price and postage, the delivery address, and the order button (or the not-enough-points button).
// An order is placed once: from its confirmation until its outcome the order button does nothing,
// and the points are checked again at the confirmation. Offline, a taken order lowers the local
// points by the price of the good that was confirmed.
#pragma once

#include <optional>
#include <string>

#include "economy/api/GoodEntities.h"
#include "energy/ShopItem.h"
#include "energy/ShopItemCom.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class UIPanelDuiHuanDetail : public engine::Component, public ShopItemTarget {
 public:
  std::optional<ShopItem> mShopItem;                   ///< the offline good shown
  std::optional<GoodEntity> mGoodEntity;               ///< the online good shown
  std::optional<GoodTransEntity> mGoodTransEntity;     ///< the last online order placed
  engine::Ref<engine::Text> textName;                  ///< name
  engine::Ref<engine::Text> textSummary;               ///< short description
  engine::Ref<engine::Text> textDetail;                ///< long description
  engine::Ref<engine::Image> imageCorver;              ///< the large picture
  engine::Ref<engine::Text> textPrice;                 ///< price in points
  engine::Ref<engine::Text> textPriceExpress;          ///< postage
  engine::Ref<engine::Text> textOrderInfo;             ///< the stored delivery address
  engine::Ref<engine::Node> gameObjectBtnDuiHuan;      ///< the order button
  engine::Ref<engine::Node> gameObjectBtnCantDuiHuan;  ///< the not-enough-points button

  /// Shows an offline good.
  void SetShopItem(const std::optional<ShopItem>& shopItem) override;
  /// Shows an online good.
  void SetGoodEntity(const std::optional<GoodEntity>& goodEntity) override;
  /// True when the points reach the offline good's price.
  bool CanDuiHuan() const;
  /// Shows the order button when the points reach the online good's price, else the other one.
  void CheckShowBtn();
  /// Shows the stored address.
  void Update() override;

  /// Orders the offline good (address check, confirmation, the goods-order service).
  void ClickDuiHuan();
  /// Orders the online good (address check, confirmation, the account server).
  void ClickDuiHuanOnline();
  /// "金币不足，赶快答题".
  void ClickCantDuiHuan();
  /// Opens "PanelAddress".
  void ClickEditAddress();
  /// Closes the panel through the panel manager.
  void ClickBack();

  /// The order info text for a stored name, phone and address (each line only when stored).
  static std::string OrderInfo(const std::string& name, const std::string& phone, const std::string& address);

 private:
  bool HasAddress() const;
  void ShowButtons(bool canOrder);
  void RefreshOfflineButtons();
  void SetOrdering(bool ordering);
  void Confirm(void (UIPanelDuiHuanDetail::*placeOrder)());
  void PlaceOfflineOrder();
  void PlaceOnlineOrder();

  bool ordering_ = false;  // from a confirmation until the order's outcome
};
