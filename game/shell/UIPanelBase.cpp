/*
 * Gives panels a clean-up for audit builds and a close that waits for the slide animation when
 * there is one.
 */
#include "shell/UIPanelBase.h"

#include "economy/panels/MoneyCom.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "shell/SettingsData.h"
#include "ui_anim/UIMoveXAnimation.h"

void UIPanelBase::CheckState() {
  if (!SettingsData::IsDebug()) return;
  // The tag search is not limited to this panel.
  for (engine::Node* n : engine::FindNodesWithTag("Reward"))
    if (n->activeInHierarchy()) n->SetActive(false);
  if (node()->name() == "PanelGame") return;
  // The balance displays stay, centred in their row: the shortcuts beside them are gone.
  for (MoneyCom* money : node()->GetComponentsInChildren<MoneyCom>(true)) {
    const engine::Vec3 p = money->node()->LocalPosition();
    money->node()->SetLocalPosition({0, p.y, p.z});
  }
}

void UIPanelBase::Close() {
  // The slide ends later, when the panel may already be destroyed; the reference then yields null
  // and the callback does nothing.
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
