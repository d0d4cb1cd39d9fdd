#include "ui_anim/LTBaseAnimation.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"

LTBaseAnimation::~LTBaseAnimation() {
  if (ownsTarget_ && engine::Engine::Exists())
    if (engine::Node* own = target.get()) engine::Destroy(own);
}

namespace {
// Composites that play: nothing else holds them (their parts hold them only weakly).
std::vector<std::shared_ptr<LTBaseAnimation>>& Playing() {
  static std::vector<std::shared_ptr<LTBaseAnimation>> playing;
  return playing;
}
}  // namespace

void LTBaseAnimation::cancel(engine::Node* obj) {
  if (!obj) return;
  engine::Tween::KillTarget(obj);
  std::vector<std::shared_ptr<LTBaseAnimation>> dropped;  // destroyed after the list is consistent
  auto& playing = Playing();
  for (auto it = playing.begin(); it != playing.end();) {
    if ((*it)->Animates(obj)) {
      dropped.push_back(std::move(*it));
      it = playing.erase(it);
    } else {
      ++it;
    }
  }
}

void LTBaseAnimation::KeepWhilePlaying() {
  if (auto self = weak_from_this().lock())
    if (std::find(Playing().begin(), Playing().end(), self) == Playing().end())
      Playing().push_back(std::move(self));
}

std::shared_ptr<LTBaseAnimation> LTBaseAnimation::LetGo() {
  auto self = weak_from_this().lock();
  if (self) std::erase(Playing(), self);
  return self;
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
