// The pending reward of one ad route: the latest rewarded request's callback and the values it gets
// back. A reward notice pays it once; the slot is emptied before the callback runs, so a repeated
// notice, or one that arrives with nothing pending, pays nothing.
#pragma once

#include <functional>
#include <string>
#include <utility>

/// Reward callback: the request's `type` and `strParam`, handed back unchanged.
using AdRewardCallback = std::function<void(int type, const std::string& strParam)>;

struct AdRewardSlot {
  AdRewardCallback actionRewardCompleted;  ///< the pending callback (none: nothing pending)
  int paramRewardInt = 0;                  ///< handed back as `type`
  std::string paramRewardString;           ///< handed back as `strParam`

  /// A new request replaces whatever was pending.
  void Store(AdRewardCallback act, int type, std::string strParam) {
    actionRewardCompleted = std::move(act);
    paramRewardInt = type;
    paramRewardString = std::move(strParam);
  }
  /// True while a callback waits for its reward.
  bool Pending() const { return static_cast<bool>(actionRewardCompleted); }
  /// Calls the pending callback once and empties the slot first; false when nothing was pending.
  bool Pay() {
    AdRewardCallback act = std::exchange(actionRewardCompleted, nullptr);
    std::string strParam = std::exchange(paramRewardString, {});
    if (!act) return false;
    act(paramRewardInt, strParam);
    return true;
  }
};
