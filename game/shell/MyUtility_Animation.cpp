// The fly-and-vanish animations of MyUtility. The copies capture nothing but their own handles, so
// an animation that outlives the panel that started it stays safe.
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "shell/MyUtility.h"

namespace {

engine::Node* CopyAtSource(engine::Node* srcObj, engine::Node* targetTrans) {
  return engine::Instantiate(srcObj, targetTrans, srcObj->WorldPosition(), engine::Vec3{0, 0, 0});
}

// The callback looks the copy up through a Ref at completion, so a copy destroyed in the meantime
// is skipped while action still runs.
std::function<void()> Finish(engine::Node* copy, std::function<void()> action) {
  engine::Ref<engine::Node> ref(copy);
  return [ref, action = std::move(action)] {
    // The copy goes first, so action runs on a tree that no longer holds it.
    if (engine::Node* n = ref.get()) engine::DestroyImmediate(n);
    if (action) action();
  };
}

}  // namespace

engine::TweenHandle MyUtility::PlayMoveAnimator(engine::Node* srcObj, engine::Node* targetTrans,
                                                std::function<void()> action, float time) {
  // A missing node yields an empty handle and action is not called, so a caller that continues its
  // flow in action must pass two live nodes.
  if (!srcObj || !targetTrans) {
    engine::Log::Error("PlayMoveAnimator:", "missing node");
    return {};
  }
  engine::Node* copy = CopyAtSource(srcObj, targetTrans);
  // The destination is read once, here; a target that moves during the flight is not followed.
  return engine::Tween::Move(copy, targetTrans->WorldPosition(), time)
      .SetEase(engine::Ease::OutCirc)
      .OnComplete(Finish(copy, std::move(action)));
}

engine::TweenHandle MyUtility::PlayScaleAnimator(engine::Node* srcObj, engine::Node* targetTrans,
                                                 std::function<void()> action, float scaleSrc, float time) {
  if (!srcObj || !targetTrans) {
    engine::Log::Error("PlayScaleAnimator:", "missing node");
    return {};
  }
  engine::Node* copy = CopyAtSource(srcObj, targetTrans);
  // The tween runs from scaleSrc to the target's own local scale; the source's scale plays no
  // part.
  copy->SetLocalScale({scaleSrc, scaleSrc, 1});
  return engine::Tween::Scale(copy, targetTrans->LocalScale(), time)
      .OnComplete(Finish(copy, std::move(action)));
}
