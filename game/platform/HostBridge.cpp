#include "platform/HostBridge.h"

#include "engine/core/log.h"
#include "platform/DesktopHostBridge.h"

namespace {

HostBridge* installed = nullptr;
uint64_t bridgeGeneration = 1;

DesktopHostBridge& Desktop() {
  static auto* desktop = new DesktopHostBridge;
  return *desktop;
}

}  // namespace

HostBridge& HostBridge::Current() { return installed ? *installed : Desktop(); }

void HostBridge::Install(HostBridge* bridge) {
  installed = bridge;
  ++bridgeGeneration;
}

uint64_t HostBridge::generation() { return bridgeGeneration; }

std::optional<HostClass> HostClass::Find(const std::string& className) {
  if (!HostBridge::Current().HasClass(className)) return std::nullopt;
  return HostClass(className, HostBridge::generation());
}

std::string HostClass::CallStaticOn(const std::string& className, const std::string& method,
                                    const std::vector<std::string>& args) {
  if (auto handle = Find(className)) return handle->CallStatic(method, args);
  engine::Log::Error("host class missing:", className);
  return {};
}

std::string HostClass::CallStatic(const std::string& method, const std::vector<std::string>& args) const {
  if (!valid()) return {};
  return HostBridge::Current().CallStatic(name_, method, args);
}

void HostClass::SetStaticInt(const std::string& field, int value) const {
  if (valid()) HostBridge::Current().SetStaticInt(name_, field, value);
}

ScopedHostBridge::ScopedHostBridge(HostBridge& bridge) : previous_(installed) {
  HostBridge::Install(&bridge);
}

ScopedHostBridge::~ScopedHostBridge() { HostBridge::Install(previous_); }
