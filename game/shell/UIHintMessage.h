// The toast: a short message under "CanvasTop" ("PanelHintMessage") that hides itself a number of
// seconds after it was shown. Showing it again while shown only changes its text and time.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

class UIHintMessage : public engine::Component {
 public:
  static engine::Ref<UIHintMessage> instance;  ///< the toast, found on first use

  engine::Ref<engine::Text> textMsg;    ///< the message
  engine::Ref<engine::Text> textMsgBg;  ///< the same message laid under it as its backdrop
  float time = 2;                       ///< seconds the toast stays
  float padding = 80;                   ///< the toast's width beyond its text (reference pixels)
  float minWidth = 240;                 ///< narrowest toast
  float maxWidth = 640;                 ///< widest toast; longer messages wrap

  /// Shows `msg` for `time` seconds (callers pass 1 or 2).
  static void Show(const std::string& msg, float time);

  /// Each showing starts the wait after which the toast hides.
  void OnEnable() override;

 private:
  engine::Routine HideAfter(float seconds);
  void FitWidth();
};
