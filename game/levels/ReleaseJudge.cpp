/*
 * Delays the wrong-release callback and looks at the level's result only when it fires.
 */
#include "levels/ReleaseJudge.h"

#include "levels/GameBase.h"

void JudgeReleaseLater(GameBase& level, std::function<void()> wrong) {
  level.After(kReleaseJudgeDelay, [&level, wrong = std::move(wrong)] {
    if (!level.HasResult()) wrong();
  });
}
