/*
 * Builds the hint texts from one number, the level's remainder by ten, which RedbagLevelsDone
 * keeps within 0 to 9.
 */
#include "economy/panels/RedbagHints.h"

namespace {
constexpr int kLevelsPerRedbag = 10;
constexpr const char* kLastLevelHint = "<color=yellow>玩完这关奖励现金红包</color>";
}  // namespace

int RedbagLevelsDone(int level) {
  const int r = level % kLevelsPerRedbag;
  // In C++ the remainder takes the sign of the level: -3 gives -3, which becomes 7.
  return r < 0 ? r + kLevelsPerRedbag : r;
}

std::string RedbagPanelHint(int level) {
  const int r = RedbagLevelsDone(level);
  if (r == 0) return kLastLevelHint;
  // Level 13 leaves 10 - 3 = 7 levels.
  return "还有" + std::to_string(kLevelsPerRedbag - r) + "关可领取现金";
}

std::string RedbagBannerHint(int level) {
  const int r = RedbagLevelsDone(level);
  if (r == 0) return kLastLevelHint;
  return "再玩<color=yellow>" + std::to_string(kLevelsPerRedbag - r) + "关</color>奖励现金红包";
}

// There is no last-level text here: level 20 shows 0/10.
std::string RedbagProgressHint(int level) {
  return "<color=yellow>现金</color> " + std::to_string(RedbagLevelsDone(level)) + "/" +
         std::to_string(kLevelsPerRedbag);
}
