/*
 * Requests a picture and, if the image still exists when a sprite arrives, sets it by address; the
 * sprite itself only signals success.
 */
#include "economy/panels/ExchangePicture.h"

#include "economy/net/C_WebRequest.h"

void ShowExchangePicture(engine::Image* image, const std::string& url) {
  if (!image || url.empty()) return;
  engine::Ref<engine::Image> target(image);
  C_WebRequest::Instance()->GetTexture(url, [target, url](std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* shown = target.get(); shown && sprite) shown->SetSprite(engine::SpriteRef{url});
  });
}
