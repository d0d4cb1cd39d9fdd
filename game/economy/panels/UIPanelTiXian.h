// The withdrawal panel of the flavours that keep cash on the device ("PanelTiXian"): the local cash,
// amount tiles and two payment methods. Withdrawing only encourages the player to earn more.
#pragma once

#include <vector>

#include "economy/api/WithDrawEntities.h"
#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/UIPanelBase.h"

class UIPanelTiXian : public UIPanelBase {
 public:
  engine::Ref<engine::Text> textMoney;                      ///< the local cash
  std::vector<engine::Ref<engine::Image>> imageMoneyArray;  ///< the amount tiles
  engine::SpriteRef spriteSelected;                         ///< a chosen tile
  engine::SpriteRef spriteUnSelected;                       ///< the other tiles
  engine::Ref<engine::Image> imageAliPayIcon;               ///< Alipay picture
  engine::Ref<engine::Text> textAliPay;                     ///< Alipay label
  engine::Ref<engine::Image> imageWeChatIcon;               ///< WeChat picture
  engine::Ref<engine::Text> textWeChatPay;                  ///< WeChat label
  // Held for the template only.
  QueryWithDrawEntity _queryWithDrawEntity;
  engine::Ref<engine::Node> templateButton, rootQuickWithDrawNew, rootNewWithDrawNew, rootNormalWithDrawNew;
  engine::Ref<engine::Node> textHintQuickWithDraw, imageAliPay, imageWeChat;

  /// The cash text follows the local record.
  void Update() override;
  /// The first tile is chosen on every showing.
  void OnEnable() override;

  void ClickMoney(int index);  ///< tile `index` chosen, the others not
  void ClickAliPay();          ///< Alipay as the method
  void ClickWeChat();          ///< WeChat as the method
  void ClickTiXianMoney();     ///< "赶快去答题赚现金"
  void ClickTiXianShuoMing();  ///< the rules text
  void ClickBack();            ///< hides the panel

 private:
  void ChooseMethod(bool aliPay);
};
