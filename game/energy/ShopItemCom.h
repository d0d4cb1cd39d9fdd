// One cell of the goods exchange list: the good's picture, name, short description and price, from
// a catalogue good (ShopItem) or a server good (GoodEntity). Tapping it opens the detail panel.
#pragma once

#include <optional>
#include <string>

#include "economy/api/GoodEntities.h"
#include "energy/ShopItem.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

/// What the goods detail panel ("PanelDuiHuanDetail") takes from a list cell: the good to show.
class ShopItemTarget {
 public:
  virtual ~ShopItemTarget() = default;
  /// Shows a catalogue good.
  virtual void SetShopItem(const std::optional<ShopItem>& item) = 0;
  /// Shows a server good.
  virtual void SetGoodEntity(const std::optional<GoodEntity>& good) = 0;
};

class ShopItemCom : public engine::Component {
 public:
  engine::Ref<engine::Image> imageIcon;   ///< the good's picture
  engine::Ref<engine::Text> textName;     ///< name
  engine::Ref<engine::Text> textDetail;   ///< short description
  engine::Ref<engine::Text> textPrice;    ///< price in points
  std::optional<ShopItem> mShopItem;      ///< the catalogue good shown, if any
  std::optional<GoodEntity> mGoodEntity;  ///< the server good shown, if any

  /// Shows `mShopItem` (nothing without one); its picture loads in the background.
  void RefreshUI();
  /// Shows `mGoodEntity` (nothing without one); its picture loads in the background.
  void RefreshUIOnline();
  /// Opens "PanelDuiHuanDetail" stacked and hands it `mShopItem`.
  void ClickItem();
  /// Opens "PanelDuiHuanDetail" stacked and hands it `mGoodEntity`.
  void ClickItemOnline();

 private:
  void Show(const std::string& picture, const std::string& name, const std::string& detail, int price);
  ShopItemTarget* OpenDetail();
};
