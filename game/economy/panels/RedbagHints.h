// The texts of the three red-packet hints: one cash red packet every 10 levels, counted from the
// current level.
#pragma once

#include <string>

/// Levels into the current run of ten (the current level modulo 10, floor for negatives).
int RedbagLevelsDone(int level);
/// The red-packet panel's hint: "还有{0}关可领取现金", or the last-level text at a multiple of 10.
std::string RedbagPanelHint(int level);
/// The banner's hint: "再玩<color=yellow>{0}关</color>奖励现金红包", or the last-level text.
std::string RedbagBannerHint(int level);
/// The progress hint: "<color=yellow>现金</color> {0}/10".
std::string RedbagProgressHint(int level);
