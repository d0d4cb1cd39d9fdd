/*
 * Swaps a picture in for the hint text box when the hint event arrives. The subscription spans
 * Awake to OnDestroy, so it outlasts the hiding in Start and ClickHide, and a hidden picture can
 * still be brought back.
 */
#include "idiom/HintPanelComponent.h"

#include "engine/core/registry.h"
#include "shell/Events.h"
#include "shell/UIMessage.h"

void HintPanelComponent::Awake() {
  engine::EventBus::Subscribe(Events::SHOW_HINT_MESSAGE, this, "OnShowHintMessage",
                              [this](const engine::EventData& e) { OnShowHintMessage(e); });
}

void HintPanelComponent::Start() { node()->SetActive(false); }

void HintPanelComponent::OnDestroy() {
  // The handler captures a bare this, so it must be removed before the component is gone.
  engine::EventBus::Unsubscribe(Events::SHOW_HINT_MESSAGE, this, "OnShowHintMessage");
}

void HintPanelComponent::OnShowHintMessage(const engine::EventData&) {
  // The picture replaces the text box the play panel has just opened.
  UIMessage::Hide();
  node()->SetActive(true);
}

void HintPanelComponent::ClickHide() { node()->SetActive(false); }

REGISTER_COMPONENT(HintPanelComponent) { r.Method("ClickHide", &HintPanelComponent::ClickHide); }
