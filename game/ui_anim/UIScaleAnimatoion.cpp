/*
 * Grows the node from `fromScale` to `targetScale` with an OutBack tween on enable. The handle in
 * `_descr` blocks a second start and lets OnDisable cancel; completion clears it.
 */
#include "ui_anim/UIScaleAnimatoion.h"

#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"

void UIScaleAnimatoion::OnEnable() {
  if (_descr.IsRunning()) return;
  // Every new pop restarts from here, so a scale left by a cancelled one does not matter.
  node()->SetLocalScale({fromScale, fromScale, 0});
  engine::Ref<UIScaleAnimatoion> self(this);
  _descr = engine::Tween::Scale(node(), {targetScale, targetScale, 1}, playDuration)
               .SetEase(engine::Ease::OutBack)
               .SetDelay(delayTime)
               .SetOwner(this)
               .OnComplete([self] {
                 UIScaleAnimatoion* live = self.get();
                 if (!live) return;
                 live->_descr = {};
                 // OutBack goes past the target before it settles; this leaves the node at exactly
                 // the end scale.
                 live->node()->SetLocalScale({live->targetScale, live->targetScale, 1});
               });
}

void UIScaleAnimatoion::OnDisable() {
  _descr.Kill();
  _descr = {};
}

REGISTER_COMPONENT(UIScaleAnimatoion) {
  r.Field("fromScale", &UIScaleAnimatoion::fromScale)
      .Field("targetScale", &UIScaleAnimatoion::targetScale)
      .Field("delayTime", &UIScaleAnimatoion::delayTime)
      .Field("playDuration", &UIScaleAnimatoion::playDuration);
}
