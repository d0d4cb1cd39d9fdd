// One row of the online orders list: the ordered good's name and picture, the points paid and the
// order's time. Tapping it opens the order detail ("PanelExchangeDetail").
#pragma once

#include <optional>

#include "economy/api/GoodEntities.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class TransGoodItemCom : public engine::Component {
 public:
  std::optional<GoodTransEntity> mGoodTransEntity;  ///< the order shown
  engine::Ref<engine::Text> textName;               ///< the good's name
  engine::Ref<engine::Text> textPrice;              ///< the points paid
  engine::Ref<engine::Text> textTime;               ///< when it was ordered
  engine::Ref<engine::Image> imageIcon;             ///< the good's picture

  /// Shows `order`.
  void SetExchangeData(const GoodTransEntity& order);
  /// Opens "PanelExchangeDetail" stacked with this order.
  void ClickItem();
};
