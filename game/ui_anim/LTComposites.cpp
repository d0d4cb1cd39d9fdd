#include "ui_anim/LTComposites.h"

#include <algorithm>

#include "engine/core/log.h"

// A composite keeps itself alive while it plays (its children hold it only weakly) and lets go when
// it reports its end, or when its element is cancelled.

void LTSequenceAnimation::internalPlay() {
  KeepWhilePlaying();
  PlayFrom(0);
}

void LTSequenceAnimation::PlayFrom(size_t index) {
  if (index >= mAnims.size()) {
    auto keep = LetGo();
    finishCallback();
    return;
  }
  std::shared_ptr<LTBaseAnimation> anim = mAnims[index];
  anim->_finishCallback = WhileAlive(
      [index](LTBaseAnimation* self) { static_cast<LTSequenceAnimation*>(self)->PlayFrom(index + 1); });
  anim->play();
}

void LTSpawnAnimation::internalPlay() {
  KeepWhilePlaying();
  playing_ = static_cast<int>(mAnims.size());
  if (playing_ == 0) {
    auto keep = LetGo();
    finishCallback();
    return;
  }
  auto anims = mAnims;  // a child ending at once may lead to edits of the list
  for (const auto& anim : anims) {
    anim->_finishCallback =
        WhileAlive([](LTBaseAnimation* self) { static_cast<LTSpawnAnimation*>(self)->OneFinished(); });
    anim->play();
  }
}

void LTSpawnAnimation::OneFinished() {
  --playing_;
  if (playing_ < 0) {
    engine::Log::Error("Spawn : playing anim count < 0");
    return;
  }
  if (playing_ == 0) {
    auto keep = LetGo();
    finishCallback();
  }
}

LTRepeatAnimation::LTRepeatAnimation(std::shared_ptr<LTBaseAnimation> anim, int repeatCount_)
    : m_anim(std::move(anim)), repeatCount(repeatCount_) {}

void LTRepeatAnimation::internalPlay() {
  KeepWhilePlaying();
  runs_ = 0;
  if (!m_anim) {
    auto keep = LetGo();
    finishCallback();
    return;
  }
  RunLoop();
}

void LTRepeatAnimation::RunLoop() {
  auto keep = weak_from_this().lock();
  // Runs that end at once are looped here rather than recursed into.
  do {
    again_ = false;
    inRun_ = true;
    ++runs_;
    m_anim->_finishCallback =
        WhileAlive([](LTBaseAnimation* self) { static_cast<LTRepeatAnimation*>(self)->RunEnded(); });
    m_anim->play();
    inRun_ = false;
    if (again_ && repeatCount < 0) {
      // An endless repeat of an action that ends at once would never return.
      engine::Log::Error("LTRepeatAnimation:", "endless repeat of an instant action stopped");
      LetGo();
      return;
    }
  } while (again_);
}

void LTRepeatAnimation::RunEnded() {
  bool more = repeatCount < 0 || runs_ < std::max(repeatCount, 1);
  if (!more) {
    auto keep = LetGo();
    finishCallback();
    return;
  }
  if (inRun_)
    again_ = true;
  else
    RunLoop();
}

namespace {
bool AnyAnimates(const std::vector<std::shared_ptr<LTBaseAnimation>>& anims, const engine::Node* obj) {
  return std::any_of(anims.begin(), anims.end(), [obj](const auto& a) { return a && a->Animates(obj); });
}
}  // namespace

bool LTSequenceAnimation::Animates(const engine::Node* obj) const { return AnyAnimates(mAnims, obj); }
bool LTSpawnAnimation::Animates(const engine::Node* obj) const { return AnyAnimates(mAnims, obj); }
bool LTRepeatAnimation::Animates(const engine::Node* obj) const { return m_anim && m_anim->Animates(obj); }
