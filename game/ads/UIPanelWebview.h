// Web pages (privacy policy, user agreement, feedback, treasure-box landing pages) are handed to the
// host, which shows them in its own web view. openUI is the one way there, and it passes on only
// addresses that pass the outside-address check. The in-engine panel around an embedded web view is
// kept for templates but nothing opens it.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ui/text.h"

class UIPanelWebview : public engine::Component {
 public:
  engine::Ref<engine::Text> textTitle;  ///< title label (never written)
  std::string url;                      ///< the page the in-engine panel would load

  /// Hands `url` to the host's "startWebView" when it is an absolute http(s) address without control
  /// characters or credentials (else a log line and nothing); `title` is not used. Returns no panel.
  static engine::Node* openUI(const std::string& url, const std::string& title);
  /// Close button of the in-engine panel: the panel goes at once.
  void ClickClose();
};
