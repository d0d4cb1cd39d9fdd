/*
 * Show finds the toast, fills and sizes it, then activates its node; activation runs OnEnable,
 * which starts the wait that hides it.
 */
#include "shell/UIHintMessage.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/registry.h"

engine::Ref<UIHintMessage> UIHintMessage::instance;

void UIHintMessage::Show(const std::string& msg, float time) {
  // The search is repeated while no toast is held; if none is found, the message is dropped
  // silently.
  if (!instance) {
    engine::Node* top = engine::FindNode("CanvasTop");
    engine::Node* toast = top ? top->Find("PanelHintMessage") : nullptr;
    instance = toast ? toast->GetComponent<UIHintMessage>() : nullptr;
  }
  UIHintMessage* hint = instance.get();
  if (!hint) return;
  if (engine::Text* t = hint->textMsg.get()) t->SetText(msg);
  if (engine::Text* t = hint->textMsgBg.get()) t->SetText(msg);
  // Must precede SetActive, because OnEnable reads time. A wait already running keeps the seconds
  // it began with.
  hint->time = time;
  hint->FitWidth();
  hint->node()->SetActive(true);
}

void UIHintMessage::FitWidth() {
  // The backdrop pill hugs its message.
  engine::Text* t = textMsg.get();
  if (!t) return;
  // With the defaults, a text 100 wide gives 180, raised to 240; 300 gives 380; 600 gives 680, cut
  // to 640.
  float width = std::clamp(t->preferredWidth() + padding, minWidth, maxWidth);
  node()->SetSizeWithCurrentAnchors(true, width);
  // The font size is the least text height, so an empty message still gets a pill one line high.
  float height = std::max(t->preferredHeight(), float(t->fontSize)) + padding * 0.6f;
  node()->SetSizeWithCurrentAnchors(false, height);
}

void UIHintMessage::OnEnable() { StartRoutine(HideAfter(time)); }

engine::Routine UIHintMessage::HideAfter(float seconds) {
  co_await engine::WaitSeconds{seconds};
  node()->SetActive(false);
}

REGISTER_COMPONENT(UIHintMessage) {
  r.Field("textMsg", &UIHintMessage::textMsg)
      .Field("textMsgBg", &UIHintMessage::textMsgBg)
      .Field("time", &UIHintMessage::time)
      .Field("padding", &UIHintMessage::padding)
      .Field("minWidth", &UIHintMessage::minWidth)
      .Field("maxWidth", &UIHintMessage::maxWidth);
}
