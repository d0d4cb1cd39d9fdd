// The game's side of the host activity's callback interface ("com.hestrel.qvd.IAndroidNative2Game"):
// the activity's own rewarded and full-screen videos report here. Each notice only writes its name to
// the log; no reward is granted through it.
#pragma once

#include <string>
#include <vector>

class AndroidSDKListener {
 public:
  /// The interface's methods, in its order (all without arguments).
  static const std::vector<std::string>& Notices();
  /// Logs "New AndroidSDKListener".
  AndroidSDKListener();
  /// One notice from the host (main loop): its name is logged; an unknown name is dropped.
  static void OnNotice(const std::string& name);
};
