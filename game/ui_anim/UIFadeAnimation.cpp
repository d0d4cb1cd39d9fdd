/*
 * Fades the alpha of the node's own image with a float tween. Awake looks the image up, OnEnable
 * sets the starting alpha and starts the tween, and OnDisable kills it.
 */
#include "ui_anim/UIFadeAnimation.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"

void UIFadeAnimation::Awake() { bgImage = node()->GetComponent<engine::Image>(); }

void UIFadeAnimation::SetAlpha(float value) {
  // The tween runs on the raw field values and each step is converted here: with the defaults
  // alpha goes from 255 / 255 = 1 to 216 / 255, about 0.85.
  if (engine::Image* image = bgImage.get()) image->color.a = ToFraction(value);
}

void UIFadeAnimation::OnEnable() {
  if (_descr.IsRunning()) return;
  // Set ahead of the tween so that the starting opacity already shows during `delayTime`.
  SetAlpha(fromAlpha);
  engine::Ref<UIFadeAnimation> self(this);
  _descr = engine::Tween::Float(fromAlpha, targetAlpha, playDuration,
                                [self](float v) {
                                  if (UIFadeAnimation* live = self.get()) live->SetAlpha(v);
                                })
               .SetDelay(delayTime)
               .SetOwner(this)
               .OnComplete([self] {
                 UIFadeAnimation* live = self.get();
                 if (!live) return;
                 live->_descr = {};
                 if (engine::Image* image = live->bgImage.get())
                   engine::Log::Debug("bgcolor on last:", image->color.ToHex());
               });
}

void UIFadeAnimation::OnDisable() {
  _descr.Kill();
  _descr = {};
}

REGISTER_COMPONENT(UIFadeAnimation) {
  r.Field("fromAlpha", &UIFadeAnimation::fromAlpha)
      .Field("targetAlpha", &UIFadeAnimation::targetAlpha)
      .Field("delayTime", &UIFadeAnimation::delayTime)
      .Field("playDuration", &UIFadeAnimation::playDuration);
}
