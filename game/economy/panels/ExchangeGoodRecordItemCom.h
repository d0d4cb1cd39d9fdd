// One row of the offline orders list: the ordered good's name, price and picture and the order's
// time. Tapping it opens the order detail ("PanelExchangeDetail").
#pragma once

#include <optional>

#include "economy/api/ExchangeRecords.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class ExchangeGoodRecordItemCom : public engine::Component {
 public:
  std::optional<ExchangeRecord> mExchangeRecord;  ///< the order shown
  engine::Ref<engine::Text> textName;             ///< the good's name
  engine::Ref<engine::Text> textPrice;            ///< the good's price in points
  engine::Ref<engine::Text> textTime;             ///< when it was ordered
  engine::Ref<engine::Image> imageIcon;           ///< the good's picture

  /// Shows `record`.
  void SetExchangeData(const ExchangeRecord& record);
  /// Opens "PanelExchangeDetail" stacked with this order.
  void ClickItem();
};
