// The release check of the drag levels: a piece let go is judged a moment later, so that a drop
// delivered in the same gesture (which marks the level won) comes first and the check then does
// nothing.
#pragma once

#include <functional>

class GameBase;

/// Seconds between letting a piece go and judging the release.
constexpr float kReleaseJudgeDelay = 0.2f;

/// After kReleaseJudgeDelay runs `wrong` (the error and the piece's way back) unless the level has a
/// result by then. The call dies with the level.
void JudgeReleaseLater(GameBase& level, std::function<void()> wrong);
