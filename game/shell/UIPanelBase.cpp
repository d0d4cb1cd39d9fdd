#include "shell/UIPanelBase.h"

#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "shell/SettingsData.h"
#include "ui_anim/UIMoveXAnimation.h"

void UIPanelBase::CheckState() {
  if (!SettingsData::IsDebug()) return;
  for (engine::Node* n : engine::FindNodesWithTag("Reward")) n->SetActive(false);
  // The balance displays (MoneyCom) of this panel are moved to x = 0 here once they exist.
}

void UIPanelBase::Close() {
  engine::Ref<engine::Node> panel(node());
  if (auto* slide = node()->GetComponent<UIMoveXAnimation>(); slide && slide->enabled()) {
    slide->Close([panel] {
      if (engine::Node* n = panel.get()) n->SetActive(false);
    });
    return;
  }
  node()->SetActive(false);
}

REGISTER_COMPONENT(UIPanelBase) { r.Method("Close", &UIPanelBase::Close); }
