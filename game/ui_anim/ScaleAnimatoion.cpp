/*
 * Pulses the node's scale with an endless yoyo tween. OnEnable or Start, whichever runs first,
 * records the node's scale once. StopAnimation kills the pulse and writes that record back, so the
 * next showing begins from the same size.
 */
#include "ui_anim/ScaleAnimatoion.h"

#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"

void ScaleAnimatoion::Start() {
  if (!scaleKnown_) {
    scaleOld = node()->LocalScale();
    scaleKnown_ = true;
  }
}

void ScaleAnimatoion::OnEnable() {
  // The first showing comes before Start: remember the own scale before the first pulse moves it.
  if (!scaleKnown_) {
    scaleOld = node()->LocalScale();
    scaleKnown_ = true;
  }
  if (autoPlay) StartAnimation();
}

void ScaleAnimatoion::OnDisable() { StopAnimation(); }

void ScaleAnimatoion::StartAnimation() {
  // A second tween would replace the handle, and StopAnimation could then no longer kill the first
  // one.
  if (_descr.IsRunning()) return;
  _descr = engine::Tween::Scale(node(), {targetScale, targetScale, 1}, playDuration)
               .SetDelay(delayTime)
               .SetLoops(-1, engine::LoopType::Yoyo)
               .SetOwner(this);
}

void ScaleAnimatoion::StopAnimation() {
  if (!_descr.IsRunning()) return;
  _descr.Kill();
  _descr = {};
  // The kill can come at any point of the pulse, so without this the node would keep an in-between
  // scale.
  if (scaleKnown_) node()->SetLocalScale(scaleOld);
}

REGISTER_COMPONENT(ScaleAnimatoion) {
  r.Field("targetScale", &ScaleAnimatoion::targetScale)
      .Field("delayTime", &ScaleAnimatoion::delayTime)
      .Field("playDuration", &ScaleAnimatoion::playDuration)
      .Field("autoPlay", &ScaleAnimatoion::autoPlay)
      .Method("StartAnimation", &ScaleAnimatoion::StartAnimation)
      .Method("StopAnimation", &ScaleAnimatoion::StopAnimation);
}
