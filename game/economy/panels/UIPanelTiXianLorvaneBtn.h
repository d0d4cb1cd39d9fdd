// One withdrawal tier of the Lorvane withdrawal panel: its amount, and a selected or normal look.
#pragma once

#include <functional>

#include "economy/api/WithDrawEntities.h"
#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

class UIPanelTiXianLorvaneBtn : public engine::Component {
 public:
  WithDrawEntity _WithDrawEntity;                        ///< the tier
  std::function<void(UIPanelTiXianLorvaneBtn*)> action;  ///< called with the button when pressed
  bool bQuickWithDraw = false;                           ///< a button of the quick section
  engine::SpriteRef spriteSelect;                        ///< the selected look
  engine::SpriteRef spriteUnSelect;                      ///< the normal look
  engine::Ref<engine::Text> textMoney;                   ///< the amount text

  /// Writes the amount and gives the normal look.
  void Init();
  /// Calls `action` with this button, if set.
  void ClickBtn();
  /// The selected look.
  void ClickSelected();
  /// The normal look.
  void ClickUnSelect();

 private:
  void SetLook(const engine::SpriteRef& sprite);
};
