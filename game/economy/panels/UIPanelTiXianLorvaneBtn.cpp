/*
 * Draws one tier button and passes its press on. Init writes the amount from `_WithDrawEntity` and
 * applies the normal look, so the owner sets the tier first. Both looks go through SetLook; a
 * press only calls `action` and leaves the look unchanged here.
 */
#include "economy/panels/UIPanelTiXianLorvaneBtn.h"

#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "shell/MyUtility.h"

void UIPanelTiXianLorvaneBtn::Init() {
  if (engine::Text* t = textMoney.get()) t->SetText(MyUtility::getMoneyString(_WithDrawEntity.cashAmount));
  ClickUnSelect();
}

void UIPanelTiXianLorvaneBtn::ClickBtn() {
  // Calling an empty std::function throws, hence the test.
  if (action) action(this);
}

void UIPanelTiXianLorvaneBtn::ClickSelected() { SetLook(spriteSelect); }

void UIPanelTiXianLorvaneBtn::ClickUnSelect() { SetLook(spriteUnSelect); }

void UIPanelTiXianLorvaneBtn::SetLook(const engine::SpriteRef& sprite) {
  // Without a sprite the present picture stays.
  if (sprite.empty()) return;
  if (auto* image = node()->GetComponent<engine::Image>()) {
    image->SetSprite(sprite);
    image->overrideSprite = sprite;
  }
  // The button's target graphic can be an image on another node, so it gets the sprite too. The
  // cast gives null for a missing graphic or another kind, which is then skipped.
  if (auto* button = node()->GetComponent<engine::Button>())
    if (auto* target = dynamic_cast<engine::Image*>(button->targetGraphic.get())) target->SetSprite(sprite);
}

REGISTER_COMPONENT(UIPanelTiXianLorvaneBtn) {
  r.Field("bQuickWithDraw", &UIPanelTiXianLorvaneBtn::bQuickWithDraw)
      .Field("spriteSelect", &UIPanelTiXianLorvaneBtn::spriteSelect)
      .Field("spriteUnSelect", &UIPanelTiXianLorvaneBtn::spriteUnSelect)
      .Field("textMoney", &UIPanelTiXianLorvaneBtn::textMoney)
      .Method("ClickBtn", &UIPanelTiXianLorvaneBtn::ClickBtn)
      .Method("ClickSelected", &UIPanelTiXianLorvaneBtn::ClickSelected)
      .Method("ClickUnSelect", &UIPanelTiXianLorvaneBtn::ClickUnSelect);
}
