// The red-packet progress badge: "现金 r/10" and a circle filled to r/10, r the levels into the
// current run of ten. Tapping it opens the red-packet panel.
#pragma once

#include <climits>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class RedBagHint : public engine::Component {
 public:
  engine::Ref<engine::Text> hintText;     ///< optional: the progress text
  engine::Ref<engine::Image> imageCycle;  ///< optional: the radially filled circle

  /// Follows the current level (read again only when a stored value changed).
  void Update() override;
  /// Opens "PanelRedbag".
  void ClickOpen();

 private:
  uint64_t seenChanges_ = UINT64_MAX;  // the store's change count when the level was last read
  int shownLevel_ = INT_MIN;
};
