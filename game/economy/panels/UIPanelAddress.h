// The delivery address panel ("PanelAddress", both flavours): name, phone and address, kept on the
// device. Saving checks each field in turn; leaving with something typed asks first.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/input_field.h"
#include "shell/UIPanelBase.h"

class UIPanelAddress : public UIPanelBase {
 public:
  engine::Ref<engine::InputField> inputFieldName;    ///< addressee
  engine::Ref<engine::InputField> inputFieldPhone;   ///< telephone
  engine::Ref<engine::InputField> inputFieldDetail;  ///< address

  /// Fills the fields with the stored address.
  void OnEnable() override;
  /// Checks and stores the three texts, then closes the panel.
  void ClickSave();
  /// Closes the panel, asking first when a field holds text.
  void ClickBack();
};
