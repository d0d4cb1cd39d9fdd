// What the host sends back: JSON results (for AndroidNativeCallback.OnResult) and the names of the
// activity's ad notices (the listener's methods). Hosts post from any thread; the main loop takes
// everything at the start of a frame, in the order it was posted.
#pragma once

#include <string>
#include <vector>

/// One message from the host.
struct HostMessage {
  enum class Kind { Result, Notice };
  Kind kind = Kind::Result;  ///< a JSON result, or a listener notice
  std::string text;          ///< the JSON text, or the notice's method name ("onRVAdClose")
  bool operator==(const HostMessage&) const = default;
};

class HostInbox {
 public:
  /// Thread-safe: queues a JSON result.
  static void PostResult(std::string json);
  /// Thread-safe: queues a listener notice.
  static void PostNotice(std::string name);
  /// Main loop: everything queued so far, oldest first; the inbox is left empty.
  static std::vector<HostMessage> Take();
};
