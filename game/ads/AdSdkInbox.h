// Notices of the ad SDKs come on the SDK's own threads; the adapters hand each one here and it runs
// on the main loop at the start of the next frame, in the order posted (reward callbacks change the
// player's record).
#pragma once

#include <functional>

class AdSdkInbox {
 public:
  /// Thread-safe: runs `notice` on the main loop at the start of the next frame.
  static void Post(std::function<void()> notice);
  /// Main loop: runs everything posted so far (a notice posted while running waits for the next frame).
  static void RunPosted();
  /// Forgets everything posted (a new engine starts with nothing waiting).
  static void Clear();
};
