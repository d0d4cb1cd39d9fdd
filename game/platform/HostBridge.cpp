/*
 * Holds the pointer to the installed host and falls back to the desktop host, which is created on
 * first use.
 */
#include "platform/HostBridge.h"

#include "platform/DesktopHostBridge.h"

namespace {

HostBridge* installedHost = nullptr;

}  // namespace

DesktopHostBridge& DesktopHostBridge::Process() {
  static auto* desktop = new DesktopHostBridge;
  return *desktop;
}

HostBridge& HostBridge::Current() { return installedHost ? *installedHost : DesktopHostBridge::Process(); }

void HostBridge::Install(HostBridge* bridge) { installedHost = bridge; }

// The old pointer is saved before Install overwrites it, so nested scopes must end in reverse
// order.
ScopedHostBridge::ScopedHostBridge(HostBridge& bridge) : previous_(installedHost) {
  HostBridge::Install(&bridge);
}

ScopedHostBridge::~ScopedHostBridge() { HostBridge::Install(previous_); }
