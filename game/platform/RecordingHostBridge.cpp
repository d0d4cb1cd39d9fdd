#include "platform/RecordingHostBridge.h"

std::string RecordingHostBridge::CallStatic(const std::string& className, const std::string& method,
                                            const std::vector<std::string>& args) {
  if (!HasClass(className)) return {};
  calls_.push_back({className, method, args});
  auto it = results_.find({className, method});
  return it == results_.end() ? std::string() : it->second;
}

void RecordingHostBridge::SetStaticInt(const std::string& className, const std::string& field, int value) {
  if (!HasClass(className)) return;
  calls_.push_back({className, field + "=", {std::to_string(value)}});
  fields_[{className, field}] = value;
}

std::vector<HostCall> RecordingHostBridge::CallsOf(const std::string& className,
                                                   const std::string& member) const {
  std::vector<HostCall> out;
  for (const auto& c : calls_)
    if (c.className == className && c.member == member) out.push_back(c);
  return out;
}

int RecordingHostBridge::StaticInt(const std::string& className, const std::string& field,
                                   int fallback) const {
  auto it = fields_.find({className, field});
  return it == fields_.end() ? fallback : it->second;
}
