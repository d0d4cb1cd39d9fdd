/*
 * Start copies the slice once per target, and ClickOK compares the entered number with the target
 * count, then sends the copies off in staggered tweens. Both walk the targets by index, so with
 * every point set, as CheckLevel demands, slice i belongs to target i. The last tween reports the
 * win.
 */
#include "levels/minigames/Game13.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/tween/tween.h"

void Game13::Start() {
  const engine::Node* slice = objTomatoSlice.get();
  engine::Node* parent = parentPosTrans.get();
  if (!slice || !parent || arrayInitTransforms.empty()) return;
  for (size_t i = 0; i < arrayOkTransforms.size(); ++i) {
    // Modulo, so any number of targets shares the start points without running past their end.
    const engine::Node* from = arrayInitTransforms[i % arrayInitTransforms.size()].get();
    engine::Node* copy = engine::Instantiate(slice, parent);
    if (!copy || !from) continue;
    copy->SetWorldPosition(from->WorldPosition());
    // The copy is activated explicitly, so the slice it was made from may itself be hidden.
    copy->SetActive(true);
    listObj.emplace_back(copy);
  }
}

void Game13::ClickOK() {
  if (!EntryOpen()) return;
  const std::optional<int> entered = Entered();
  if (!entered || *entered != static_cast<int>(arrayOkTransforms.size())) return;
  // Set before the tweens start, because the result comes only after the last one: EntryOpen turns
  // false at once, and a second press cannot start the moves again.
  bAccepted = true;
  if (engine::Node* numbers = objNumbersRoot.get()) numbers->SetActive(true);
  const size_t count = std::min(listObj.size(), arrayOkTransforms.size());
  for (size_t i = 0; i < count; ++i) {
    engine::Node* slice = listObj[i].get();
    const engine::Node* target = arrayOkTransforms[i].get();
    if (!slice || !target) continue;
    // With 3 targets the moves start at 0, 0.5 and 1.0 s, and the last one ends at 1.5 s, when
    // ShowWin is called.
    engine::TweenHandle move = engine::Tween::Move(slice, target->WorldPosition(), 0.5f)
                                   .SetDelay(0.5f * static_cast<float>(i))
                                   .SetOwner(this);
    if (i + 1 == count) move.OnComplete([this] { ShowWin(parentPosTrans.get(), 0.8f); });
  }
}

bool Game13::CheckLevel(std::string& why) const {
  if (arrayInitTransforms.empty() || arrayOkTransforms.empty()) {
    why = "needs at least one start point and one target point";
    return false;
  }
  // ClickOK skips a null target, and a null last target would leave no tween to report the win, so
  // each point must be set.
  for (const auto* points : {&arrayInitTransforms, &arrayOkTransforms})
    for (const engine::Ref<engine::Node>& p : *points)
      if (!p.get()) {
        why = "a start or target point is not set";
        return false;
      }
  if (!objTomatoSlice.get() || !parentPosTrans.get()) {
    why = "objTomatoSlice or parentPosTrans not set";
    return false;
  }
  return CheckEntry("textNumber", why);
}

REGISTER_COMPONENT(Game13) {
  r.Base<NumberEntryLevel>()
      .Field("arrayOkTransforms", &Game13::arrayOkTransforms)
      .Field("arrayInitTransforms", &Game13::arrayInitTransforms)
      .Field("parentPosTrans", &Game13::parentPosTrans)
      .Field("objTomatoSlice", &Game13::objTomatoSlice)
      .Field("textNumber", &Game13::textNumber)
      .Field("objNumbersRoot", &Game13::objNumbersRoot);
}
