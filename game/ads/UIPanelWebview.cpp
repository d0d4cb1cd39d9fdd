/*
 * Checks an outside address and hands it to the host's web view. No engine node is built on the
 * way, so openUI returns null both on refusal and after a hand-over.
 */
#include "ads/UIPanelWebview.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/services/web_address.h"
#include "platform/HostBridge.h"

engine::Node* UIPanelWebview::openUI(const std::string& url, const std::string& title) {
  if (!engine::IsSafeWebAddress(url)) {
    std::string shown = url.substr(0, 200);
    // Control characters become '?' to keep the log entry on one line. The cast matters where char
    // is signed: UTF-8 bytes from 0x80 up would be negative and count as below 0x20.
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    engine::Log::Error("openUI refused:", shown);
    return nullptr;
  }
  engine::Log::Debug("openUI:", url);
  HostBridge::Current().StartWebView(url);
  return nullptr;
}

void UIPanelWebview::ClickClose() { engine::DestroyImmediate(node()); }

REGISTER_COMPONENT(UIPanelWebview) {
  r.Field("textTitle", &UIPanelWebview::textTitle)
      .Field("url", &UIPanelWebview::url)
      .Method("ClickClose", &UIPanelWebview::ClickClose);
}
