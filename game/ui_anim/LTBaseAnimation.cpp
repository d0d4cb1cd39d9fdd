#include "ui_anim/LTBaseAnimation.h"

#include "engine/core/engine.h"
#include "engine/tween/tween.h"

LTBaseAnimation::~LTBaseAnimation() {
  if (ownsTarget_ && engine::Engine::Exists())
    if (engine::Node* own = target.get()) engine::Destroy(own);
}

void LTBaseAnimation::cancel(engine::Node* obj) {
  if (obj) engine::Tween::KillTarget(obj);
}

void LTBaseAnimation::finishCallback() {
  // Copies: either callback may replace the other or drop this action.
  LTCallback composite = _finishCallback;
  LTCallback user = _finishCallBackForUser;
  auto keep = weak_from_this().lock();
  if (composite) composite();
  if (user) user();
}

engine::Node* LTBaseAnimation::TargetOrOwn() {
  if (engine::Node* n = target.get()) return n;
  engine::Node* own = engine::Node::Create("LTAnimation");
  target = own;
  ownsTarget_ = true;
  return own;
}

void LTBaseAnimation::FinishWhenDone(const engine::TweenHandle& tween) {
  // The tween's callback keeps the action alive until the tween ends (or is killed and dropped).
  if (auto self = weak_from_this().lock()) {
    tween.OnComplete([self] { self->finishCallback(); });
  } else {
    tween.OnComplete([this] { finishCallback(); });  // not shared: the caller keeps it alive
  }
}
