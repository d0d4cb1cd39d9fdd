// Test double of the host's platform side: records every call, lets a test remove classes and set
// what a static method returns. Logs nothing.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/HostBridge.h"

class RecordingHostBridge : public HostBridge {
 public:
  /// Makes the platform side lack `className` (Find gives none, calls are refused and not recorded).
  void RemoveClass(const std::string& className) { missing_.insert(className); }
  /// What the static `method` of `className` returns from now on.
  void SetResult(const std::string& className, const std::string& method, std::string result) {
    results_[{className, method}] = std::move(result);
  }

  bool HasClass(const std::string& className) override { return !missing_.contains(className); }
  std::string CallStatic(const std::string& className, const std::string& method,
                         const std::vector<std::string>& args) override;
  void SetStaticInt(const std::string& className, const std::string& field, int value) override;

  /// Every call so far, in order.
  const std::vector<HostCall>& calls() const { return calls_; }
  /// The calls of one member of one class, in order.
  std::vector<HostCall> CallsOf(const std::string& className, const std::string& member) const;
  /// The last value written to a static integer field, or `fallback` when none was.
  int StaticInt(const std::string& className, const std::string& field, int fallback = 0) const;
  /// Forgets the recorded calls (fields keep their values).
  void ClearCalls() { calls_.clear(); }

 private:
  std::set<std::string> missing_;
  std::map<std::pair<std::string, std::string>, std::string> results_;
  std::map<std::pair<std::string, std::string>, int> fields_;
  std::vector<HostCall> calls_;
};
