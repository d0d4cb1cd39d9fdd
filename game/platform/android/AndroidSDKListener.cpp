/*
 * Checks the name of a host notice against a fixed list and writes it to the debug log. The check
 * and the list share Notices, so a name added there is accepted at once.
 */
#include "platform/android/AndroidSDKListener.h"

#include <algorithm>

#include "engine/core/log.h"

const std::vector<std::string>& AndroidSDKListener::Notices() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> names = {
      "onRVError",          "onRVLoaded",          "onRVAdShow",          "onRVAdClick",
      "onRVAdClose",        "onRVAdVideoComplete", "onRVAdVideoError",    "onRVAdVideoSkipped",
      "onRVAdRewardVerify", "onFVError",           "onFVLoaded",          "onFVAdShow",
      "onFVAdClick",        "onFVAdClose",         "onFVAdVideoComplete", "onFVAdVideoSkipped",
  };
  return names;
}

AndroidSDKListener::AndroidSDKListener() { engine::Log::Debug("New AndroidSDKListener"); }

void AndroidSDKListener::OnNotice(const std::string& name) {
  const auto& names = Notices();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    engine::Log::Error("host notice dropped:", name.substr(0, 64));
    return;
  }
  engine::Log::Debug(name);
}
