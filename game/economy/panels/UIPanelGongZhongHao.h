// The official-account panel: asks the player to follow the operator's WeChat official account,
// whose name it copies to the clipboard.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"

class UIPanelGongZhongHao : public engine::Component {
 public:
  engine::Ref<engine::Text> textContent;  ///< the account name to copy

  /// Copies the account name through the host.
  void ClickCopy();
  /// Copies, opens WeChat, records the follow and hides the panel.
  void ClickAttention();
  /// Hides the panel.
  void ClickClose();
};
