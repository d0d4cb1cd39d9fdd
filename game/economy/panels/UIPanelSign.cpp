/*
 * Runs the daily sign-in against the account server. OnEnable forgets the old state, locks the
 * button and sends two queries; the sign-in reply fills signInfoEntity and calls Refresh, which
 * draws the state and decides whether the button can be pressed. ClickSign sends the sign-in
 * itself and sets signing_ so that a second press is ignored meanwhile. showing_ ties a reply to
 * the showing that asked for it.
 */
#include "economy/panels/UIPanelSign.h"

#include <string>

#include "ads/ADManager.h"
#include "analytics/TalkingDataAPI.h"
#include "economy/api/HttpConst.h"
#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "shell/Events.h"
#include "shell/UIHintMessage.h"
#include "shell/UIManager.h"

void UIPanelSign::OnEnable() {
  const uint64_t showing = ++showing_;
  // With no state stored, Refresh returns at once, so an earlier day's answer cannot unlock the
  // button.
  signInfoEntity.reset();
  SetButton(false, nullptr);
  engine::Ref<UIPanelSign> self(this);
  // Shared by both queries: it gives them either a panel they may write to or null.
  auto current = [self, showing]() -> UIPanelSign* {
    UIPanelSign* panel = self.get();
    // A reply for a hidden panel or an earlier showing builds nothing.
    return panel && panel->showing_ == showing && panel->node()->activeInHierarchy() ? panel : nullptr;
  };
  // This reply is only stored. Refresh does not read taskInfoEntity, so there is nothing to
  // redraw.
  HttpConst::QueryUserTask("6000", [current](const std::string&, const TaskInfoEntity& task) {
    if (UIPanelSign* panel = current()) panel->taskInfoEntity = task;
  });
  HttpConst::QuerySignToday([current](const std::string&, const SignInfoEntity& sign) {
    if (UIPanelSign* panel = current()) {
      panel->signInfoEntity = sign;
      panel->Refresh();
    }
  });
  ADManager::ShowBanner();
}

void UIPanelSign::OnDisable() {
  ++showing_;
  ADManager::HideBanner();
}

void UIPanelSign::SetButton(bool pressable, const char* label) {
  engine::Button* button = btnSign.get();
  if (!button) return;
  button->SetInteractable(pressable);
  // A null label changes only whether the button can be pressed and leaves its text as it was.
  if (!label) return;
  // The label and its shadow.
  for (auto* text : button->node()->GetComponentsInChildren<engine::Text>(true)) text->SetText(label);
}

void UIPanelSign::Refresh() {
  if (!signInfoEntity) return;
  if (engine::Text* t = textSignDay.get()) t->SetText(std::to_string(signInfoEntity->serialDay));
  // The reward is a fixed text and is not taken from the server's state.
  if (engine::Text* t = textCoinReward.get()) t->SetText("1000");
  const bool signedToday = signInfoEntity->isSignDay;
  // Signed or not, a press is answered: today's second press gets the hint, never a request.
  SetButton(!signing_, signedToday ? "已签到" : "立刻签到");
  if (engine::Node* mark = objHasSign.get()) mark->SetActive(signedToday);
}

void UIPanelSign::ClickSign() {
  if (signing_) return;  // one press, one request (and one video)
  // A state that is not known yet is handled like a signed day, so no request goes out on a guess.
  if (!signInfoEntity || signInfoEntity->isSignDay) {
    UIHintMessage::Show("今日已签到，明日再来。", 1);
  } else {
    signing_ = true;
    // Locked before the request is sent, so the button already looks busy while the answer is
    // awaited.
    SetButton(false, nullptr);
    const uint64_t showing = showing_;
    engine::Ref<UIPanelSign> self(this);
    HttpConst::SignToday(
        [self, showing](const std::string&, const SignInfoEntity& sign) {
          // Done before the panel is checked: the sign-in has gone through whether or not the
          // panel is still there, so the balance is asked for either way. The event below is
          // published outside the check for the same reason.
          HttpConst::QueryBalance(nullptr);
          UIPanelSign* panel = self.get();
          if (panel && panel->showing_ == showing) {
            panel->signInfoEntity = sign;
            // Must come before Refresh, which passes !signing_ to SetButton; the other way round
            // the button would stay locked.
            panel->signing_ = false;
            panel->Refresh();
          }
          engine::EventBus::Publish(Events::EVENT_SIGN_TODAY);
        },
        {},
        [self, showing] {
          UIPanelSign* panel = self.get();
          if (!panel) return;
          panel->signing_ = false;
          // A refusal or a failure gives the button back with what was known.
          if (panel->showing_ == showing) panel->Refresh();
        });
  }
  // Reached from both branches, so a press that only gets the hint is also counted and followed by
  // the video call.
  TalkingDataAPI::getInstance()->SendEvent(Events::EVENT_UI_SIGN_CLICK_GET, 1);
  ADManager::ShowFullVideo();
}

void UIPanelSign::ClickClose() {
  UIManager::CloseUI(node());
  TalkingDataAPI::getInstance()->SendEvent(Events::EVENT_UI_SIGN_CLICK_CLOSE, 1);
}

REGISTER_COMPONENT(UIPanelSign) {
  r.Field("textSignDay", &UIPanelSign::textSignDay)
      .Field("textCoinReward", &UIPanelSign::textCoinReward)
      .Field("btnSign", &UIPanelSign::btnSign)
      .Field("objHasSign", &UIPanelSign::objHasSign)
      .Method("ClickSign", &UIPanelSign::ClickSign)
      .Method("ClickClose", &UIPanelSign::ClickClose);
}
