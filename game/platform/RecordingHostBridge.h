// Test double of the host's platform side: records every call under its class path and member name,
// lets a test remove classes and set what a method returns. Logs nothing. The desktop host builds on
// it and adds what a real host does with each call.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/HostBridge.h"

class RecordingHostBridge : public HostBridge {
 public:
  /// Makes the platform side lack `className`: its calls are refused and not recorded.
  void RemoveClass(const std::string& className) { missing_.insert(className); }
  /// True unless the class was removed.
  bool HasClass(const std::string& className) const { return !missing_.contains(className); }
  /// What the method `member` of `className` returns from now on (as text; numbers are parsed, and
  /// "getTypeByWeight" without a number gives none).
  void SetResult(const std::string& className, const std::string& member, std::string result) {
    results_[{className, member}] = std::move(result);
  }

  void AgreePrivacy(const std::string& version) override;
  void CopyText(const std::string& text) override;
  void StartWebView(const std::string& url) override;
  void StartCMGameActivity() override;
  void StartLetoGameCenter() override;
  void Share(const std::string& text) override;
  void SetFutureType(int type) override;
  void ShowBanner(const std::string& code, const std::string& width, const std::string& height) override;
  void HideBanner() override;
  void ShowInteraction(const std::string& code, const std::string& width, const std::string& height) override;
  void ShowRewardVideo(const std::string& code) override;
  std::optional<int> GetTypeByWeight(const std::string& key) override;
  std::string SendEvent(const std::string& eventId, const std::string& jsonString) override;
  bool RegisterCallback() override;
  bool ShowActivityRewardVideo() override;
  bool ShowActivityFullscreenVideo() override;
  bool ShowActivityGameMore() override;

  /// Every call so far, in order.
  const std::vector<HostCall>& calls() const { return calls_; }
  /// The calls of one member of one class, in order.
  std::vector<HostCall> CallsOf(const std::string& className, const std::string& member) const;
  /// The last value written to a static integer field, or `fallback` when none was.
  int StaticInt(const std::string& className, const std::string& field, int fallback = 0) const;
  /// Forgets the recorded calls (fields keep their values).
  void ClearCalls() { calls_.clear(); }

 protected:
  /// Records a call unless its class was removed; returns false when refused.
  virtual bool Record(HostCall call);
  /// The result set for a member ("" when none).
  std::string ResultOf(const std::string& className, const std::string& member) const;

 private:
  std::set<std::string> missing_;
  std::map<std::pair<std::string, std::string>, std::string> results_;
  std::map<std::pair<std::string, std::string>, int> fields_;
  std::vector<HostCall> calls_;
};
