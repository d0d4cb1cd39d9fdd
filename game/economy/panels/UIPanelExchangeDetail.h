// The order detail ("PanelExchangeDetail") of one offline order (the goods-order service's record): the
// good's picture, name, description and price, the postage, the order's time and whether it has been shipped.
#pragma once

#include <optional>

#include "economy/api/ExchangeRecords.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/UIPanelBase.h"

class UIPanelExchangeDetail : public UIPanelBase {
 public:
  std::optional<ExchangeRecord> mExchangeRecord;  ///< the order shown
  engine::Ref<engine::Image> imageCover;          ///< the good's picture
  engine::Ref<engine::Text> textTitle;            ///< the good's name
  engine::Ref<engine::Text> textDetail;           ///< its description
  engine::Ref<engine::Text> textPrice;            ///< the points
  engine::Ref<engine::Text> textExpressPrice;     ///< the postage
  engine::Ref<engine::Text> textExchangeTime;     ///< when it was ordered
  engine::Ref<engine::Text> textExpressInfo;      ///< "已发货" or "未发货"

  /// Shows `record`.
  void SetExchangeRecord(const ExchangeRecord& record);
  /// Hides the panel.
  void ClickBack();
};
