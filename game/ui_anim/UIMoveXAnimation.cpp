#include "ui_anim/UIMoveXAnimation.h"

#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"

float UIMoveXAnimation::CurrentX() const {
  return bLocal ? node()->LocalPosition().x : node()->WorldPosition().x;
}

void UIMoveXAnimation::SetX(float x) {
  if (bLocal) {
    engine::Vec3 p = node()->LocalPosition();
    node()->SetLocalPosition({x, p.y, p.z});
  } else {
    engine::Vec3 p = node()->WorldPosition();
    node()->SetWorldPosition({x, p.y, p.z});
  }
}

void UIMoveXAnimation::OnEnable() {
  if (_descr.IsRunning()) return;
  restX_ = CurrentX();
  SetX(srcX);
  SlideIn();
}

void UIMoveXAnimation::SlideIn() {
  engine::Node* n = node();
  auto tween = bLocal ? engine::Tween::MoveLocalX(n, restX_, playDuration)
                      : engine::Tween::MoveX(n, restX_, playDuration);
  engine::Ref<UIMoveXAnimation> self(this);
  _descr = tween.SetEase(engine::Ease::OutBack).SetDelay(delayTime).SetOwner(this).OnComplete([self] {
    if (UIMoveXAnimation* live = self.get()) live->_descr = {};
  });
}

void UIMoveXAnimation::OnDisable() {
  closing_ = false;
  if (!_descr.IsRunning()) return;
  _descr.Kill();
  _descr = {};
  // Hidden mid-slide: back at its resting place, or the next showing would take the half-way x as home
  // and the panel would open partly off the screen.
  SetX(restX_);
}

void UIMoveXAnimation::Reopen() {
  if (!closing_) return;
  // The closing slide and the hide at its end are dropped: the panel slides back in from where it is.
  closing_ = false;
  _descr.Kill();
  SlideIn();
}

void UIMoveXAnimation::Close(std::function<void()> actionEnd) {
  // A slide still running would fight the closing one.
  _descr.Kill();
  closing_ = true;
  engine::Node* n = node();
  auto tween =
      bLocal ? engine::Tween::MoveLocalX(n, srcX, playDuration) : engine::Tween::MoveX(n, srcX, playDuration);
  engine::Ref<UIMoveXAnimation> self(this);
  _descr = tween.SetEase(engine::Ease::OutBack)
               .SetDelay(delayTime)
               .SetOwner(this)
               .OnComplete([self, actionEnd = std::move(actionEnd)] {
                 UIMoveXAnimation* live = self.get();
                 if (!live) return;
                 live->_descr = {};
                 live->closing_ = false;
                 if (actionEnd) actionEnd();
                 if (!self.get()) return;
                 if (live->bLocal)
                   live->node()->SetLocalPosition({0, 0, 0});
                 else
                   live->node()->SetWorldPosition({0, 0, 0});
               });
}

REGISTER_COMPONENT(UIMoveXAnimation) {
  r.Field("bLocal", &UIMoveXAnimation::bLocal)
      .Field("srcX", &UIMoveXAnimation::srcX)
      .Field("delayTime", &UIMoveXAnimation::delayTime)
      .Field("playDuration", &UIMoveXAnimation::playDuration);
}
