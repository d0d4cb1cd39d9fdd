#include "platform/DesktopHostBridge.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

const std::vector<std::string>& DesktopHostBridge::KnownClasses() {
  static const std::vector<std::string> classes = {
      "com.tarnwick.utils.UtilSystem", "com.tarnwick.future.FutureManager",  "com.config.WeightConfig",
      "com.nativecall.Event",          "com.hestrel.qvd.GamePlayerActivity",
  };
  return classes;
}

std::string DesktopHostBridge::Describe(const HostCall& call) {
  // Arguments as a JSON array: unambiguous even when a text holds spaces or quotes.
  return call.className + " " + call.member + " " + nlohmann::json(call.args).dump();
}

bool DesktopHostBridge::HasClass(const std::string& className) {
  const auto& known = KnownClasses();
  return std::find(known.begin(), known.end(), className) != known.end();
}

std::string DesktopHostBridge::CallStatic(const std::string& className, const std::string& method,
                                          const std::vector<std::string>& args) {
  Record({className, method, args});
  return {};
}

void DesktopHostBridge::SetStaticInt(const std::string& className, const std::string& field, int value) {
  Record({className, field + "=", {std::to_string(value)}});
}

void DesktopHostBridge::Record(HostCall call) {
  engine::Log::Debug("host:", Describe(call));
  calls_.push_back(std::move(call));
}
