#include "platform/HostBridge.h"

#include "platform/DesktopHostBridge.h"

namespace {

HostBridge* installedHost = nullptr;

DesktopHostBridge& DesktopHost() {
  static auto* desktop = new DesktopHostBridge;
  return *desktop;
}

}  // namespace

HostBridge& HostBridge::Current() { return installedHost ? *installedHost : DesktopHost(); }

void HostBridge::Install(HostBridge* bridge) { installedHost = bridge; }

ScopedHostBridge::ScopedHostBridge(HostBridge& bridge) : previous_(installedHost) {
  HostBridge::Install(&bridge);
}

ScopedHostBridge::~ScopedHostBridge() { HostBridge::Install(previous_); }
