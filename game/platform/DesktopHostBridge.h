// The host's platform side on the desktop: it offers every class the game calls, records each call
// and logs it on one line, "host: <class> <member> <arguments as JSON>", so automation scripts and
// tests can see what the game asked of the host. Like a real host it answers the WeChat login and
// profile requests with a JSON result on the event bus at the start of the next frame; the login
// code is one the local operator server accepts, the same for every login from this data folder.
#pragma once

#include <vector>

#include "platform/HostBridge.h"

class DesktopHostBridge : public HostBridge {
 public:
  /// The platform-side classes the game uses; the desktop stands in for all of them.
  static const std::vector<std::string>& KnownClasses();
  /// The log line of a call, without the "host:" label.
  static std::string Describe(const HostCall& call);
  /// Prefix of a login code that the local operator server accepts.
  static constexpr const char* kLoginCodePrefix = "desk-";
  /// The desktop player's key: the device's unique identifier without its "-" characters.
  static std::string PlayerKey();
  /// The JSON result a host sends for the request `eventId` with `jsonString`; empty when a host
  /// sends none.
  static std::string AnswerFor(const std::string& eventId, const std::string& jsonString);

  bool HasClass(const std::string& className) override;
  std::string CallStatic(const std::string& className, const std::string& method,
                         const std::vector<std::string>& args) override;
  void SetStaticInt(const std::string& className, const std::string& field, int value) override;

  /// Every call so far, in order.
  const std::vector<HostCall>& calls() const { return calls_; }
  /// Forgets the recorded calls.
  void ClearCalls() { calls_.clear(); }

 private:
  void Record(HostCall call);
  std::vector<HostCall> calls_;
};
