/*
 * Drives three modal dialog layouts through one shared path. The public show calls pick a layout
 * and hand over to ShowVariant, which finds the dialog, fills its texts, activates its node and
 * stores the callback. A button press or the back key ends in Finish, which plays a sound, runs
 * that callback with the result code and hides the node. The three static slots are shared state:
 * they are filled on first use, and Hide and KeyPressBack look only at dialogs already in them.
 * Activating or hiding a dialog also switches the banner ad through OnEnable and OnDisable.
 */
#include "shell/UIMessage.h"

#include <algorithm>

#include "ads/ADManager.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "shell/SoundBase.h"

engine::Ref<UIMessage> UIMessage::instance;
engine::Ref<UIMessage> UIMessage::instanceMiddle;
engine::Ref<UIMessage> UIMessage::instanceMiddleTwo;

namespace {

// Takes a pointer to member rather than the clip itself, so the clip is read only after the sound
// object is known to exist; without one the call does nothing.
void PlayEffect(engine::SoundRef SoundBase::*clip) {
  if (SoundBase* sound = SoundBase::Instance.get()) sound->PlaySound(sound->*clip);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->SetText(text);
}

}  // namespace

// Returns the cached dialog while it is alive, otherwise searches "CanvasTop" again. The slot is a
// reference, so the result of the search, null included, is written back to the static field.
UIMessage* UIMessage::Find(Variant v) {
  engine::Ref<UIMessage>& slot = v == Variant::Plain    ? instance
                                 : v == Variant::Middle ? instanceMiddle
                                                        : instanceMiddleTwo;
  if (UIMessage* live = slot.get()) return live;
  const char* childName = v == Variant::Plain    ? "PanelMessage"
                          : v == Variant::Middle ? "PanelMessageMiddle"
                                                 : "PanelMessageMiddleTwo";
  engine::Node* top = engine::FindNode("CanvasTop");
  engine::Node* dialog = top ? top->Find(childName) : nullptr;
  slot = dialog ? dialog->GetComponent<UIMessage>() : nullptr;
  return slot.get();
}

// Works in a fixed order: refuse, sound, find, fill, activate, store the callback, lay out. When
// the dialog is refused or not found, the action is dropped without being called, so a caller
// can't count on getting an answer.
void UIMessage::ShowVariant(Variant v, const std::string& title, const std::string& msg, Action action,
                            bool bShowCancel, const std::string* btnText, const std::string* btnCancelText,
                            engine::TextAnchor textAnchor) {
  engine::Ref<UIMessage>& slot = v == Variant::Plain    ? instance
                                 : v == Variant::Middle ? instanceMiddle
                                                        : instanceMiddleTwo;
  // Tested before anything is written, so a second request can't overwrite the texts or the
  // callback of the dialog the player is looking at.
  if (UIMessage* shown = slot.get(); shown && shown->node()->activeSelf()) {
    engine::Log::Debug(v == Variant::Plain ? "已经显示了一个弹窗" : "已经显示了一个Mid弹窗");
    return;
  }
  PlayEffect(&SoundBase::common);
  UIMessage* dialog = Find(v);
  if (!dialog) return;

  bool middle = v != Variant::Plain;
  if (middle)
    if (engine::Text* t = dialog->textMsg.get()) t->alignment = textAnchor;
  SetText(dialog->textMsg, msg);
  SetText(dialog->textTitle, title);
  // A null pointer leaves the label as it is, while an empty string would blank it; the plain
  // layout passes null for both labels.
  if (btnText) SetText(dialog->textBtnOK, *btnText);
  if (btnCancelText) SetText(dialog->textBtnCancel, *btnCancelText);

  dialog->node()->SetActive(true);
  dialog->_actionClick = std::move(action);

  if (middle) {
    engine::Node* body = dialog->transViewHeight.get();
    engine::Node* content = dialog->transTextContent.get();
    if (body && content) {
      // The message area follows its text, as a content size fitter would.
      if (auto* text = content->GetComponent<engine::Text>())
        content->SetSizeWithCurrentAnchors(false, std::max(text->preferredHeight(), float(text->fontSize)));
      // The extra height is added to the message height: a message 120 high gives a body of 470 in
      // the middle layout and 384 in the two-label one. An empty message still counts as one font
      // size high.
      float extra = v == Variant::Middle ? 350.0f : 264.0f;
      body->SetSizeWithCurrentAnchors(false, content->Size().y + extra);
    }
  }
  if (engine::Node* cancel = dialog->objCancel.get()) cancel->SetActive(bShowCancel);
}

void UIMessage::Show(const std::string& title, const std::string& msg, Action action, bool bShowCancel) {
  ShowVariant(Variant::Plain, title, msg, std::move(action), bShowCancel, nullptr, nullptr,
              engine::TextAnchor::MiddleCenter);
}

void UIMessage::ShowMiddle(const std::string& title, const std::string& msg, Action action, bool bShowCancel,
                           int viewHeight, const std::string& btnText, engine::TextAnchor textAnchor) {
  ShowVariant(Variant::Middle, title, msg, std::move(action), bShowCancel, &btnText, nullptr, textAnchor);
}

void UIMessage::ShowMiddleTwo(const std::string& title, const std::string& msg, Action action,
                              bool bShowCancel, int viewHeight, const std::string& btnText,
                              const std::string& btnCancelText, engine::TextAnchor textAnchor) {
  ShowVariant(Variant::MiddleTwo, title, msg, std::move(action), bShowCancel, &btnText, &btnCancelText,
              textAnchor);
}

// Bypasses Finish, so no sound plays either. The stored callback stays in place until the next
// showing replaces it.
void UIMessage::Hide() {
  for (const auto* slot : {&instance, &instanceMiddle, &instanceMiddleTwo})
    if (UIMessage* dialog = slot->get()) dialog->node()->SetActive(false);
}

// One press closes at most one dialog: with the plain and middle ones both shown, the first press
// cancels the plain one and the next press the middle one.
bool UIMessage::KeyPressBack() {
  for (const auto* slot : {&instance, &instanceMiddle, &instanceMiddleTwo}) {
    UIMessage* dialog = slot->get();
    if (dialog && dialog->node()->activeSelf()) {
      dialog->ClickClose();
      return true;
    }
  }
  return false;
}

// The callback is copied to a local first, so it stays valid even if the dialog is destroyed or
// its field is reassigned while it runs. Because the dialog is still active at that point, a
// callback that requests the same layout again is refused, while another layout can open.
void UIMessage::Finish(int code, bool confirmed) {
  PlayEffect(confirmed ? &SoundBase::common : &SoundBase::close);
  // The callback runs before the dialog hides, so it sees this dialog still shown.
  Action act = _actionClick;
  // The callback may destroy the dialog, so the node is held by a reference and looked up again
  // afterwards instead of going through this object.
  engine::Ref<engine::Node> self(node());
  if (act) act(code);
  if (engine::Node* n = self.get()) n->SetActive(false);
}

void UIMessage::ClickOk() { Finish(OK, true); }

void UIMessage::ClickClose() { Finish(CANCEL, false); }

void UIMessage::OnEnable() { ADManager::ShowBanner(); }

void UIMessage::OnDisable() { ADManager::HideBanner(); }

REGISTER_COMPONENT(UIMessage) {
  r.Field("textTitle", &UIMessage::textTitle)
      .Field("textMsg", &UIMessage::textMsg)
      .Field("textBtnOK", &UIMessage::textBtnOK)
      .Field("textBtnCancel", &UIMessage::textBtnCancel)
      .Field("objCancel", &UIMessage::objCancel)
      .Field("transViewHeight", &UIMessage::transViewHeight)
      .Field("transTextContent", &UIMessage::transTextContent)
      .Method("ClickOk", &UIMessage::ClickOk)
      .Method("ClickClose", &UIMessage::ClickClose);
}
