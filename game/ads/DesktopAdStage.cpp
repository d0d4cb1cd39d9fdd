/*
 * Plays simulated ads on the desktop screen and reports their results. Ad calls from
 * DesktopHostBridge arrive in OnHostAdCall, which switches the banner or passes a rewarded video
 * to PlayVideo. Queued videos run one at a time: StartNext shows the front one, Update counts it
 * down, EndPlaying marks it ended, and ClickClose removes it and starts the next. The front entry
 * stays in the queue until it is closed, because the steps in between read its length, outcome and
 * notices.
 */
#include "ads/DesktopAdStage.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "platform/DesktopHostBridge.h"
#include "platform/HostInbox.h"

DesktopAdStage::NextAds DesktopAdStage::next;

namespace {

// The rewarded video's line under its title: what to do, then that it was done.
void SetRewardBadgeText(engine::Node* badge, const char* text) {
  engine::Node* label = badge ? badge->Find("Text") : nullptr;
  if (engine::Text* t = label ? label->GetComponent<engine::Text>() : nullptr) t->SetText(text);
}

}  // namespace
engine::Ref<DesktopAdStage> DesktopAdStage::instance;

bool DesktopAdStage::ParseOutcome(const std::string& text, Outcome& outcome) {
  if (text == "complete")
    outcome = Outcome::Complete;
  else if (text == "skip")
    outcome = Outcome::Skip;
  else if (text == "fail")
    outcome = Outcome::Fail;
  else if (text == "none")
    outcome = Outcome::NoAnswer;
  else
    return false;
  return true;
}

void DesktopAdStage::Awake() {
  instance = this;
  // The handler captures no stage but looks up instance on each call, so a call that finds no
  // stage does nothing.
  DesktopHostBridge::Process().SetAdStage([](const HostCall& call, int futureType) {
    if (DesktopAdStage* stage = instance.get()) stage->OnHostAdCall(call.member, futureType);
  });
}

void DesktopAdStage::OnDestroy() {
  // A stage that a later one has replaced must not clear the newer instance or its handler.
  if (instance.get() != this) return;
  instance.reset();
  DesktopHostBridge::Process().SetAdStage(nullptr);
}

void DesktopAdStage::OnHostAdCall(const std::string& member, int futureType) {
  if (member == "showBanner") {
    SetBanner(true);
  } else if (member == "hideBanner") {
    SetBanner(false);
  } else if (member == "showRewardVideo") {
    const char* eventId = DesktopHostBridge::RewardEventOf(futureType);
    if (!eventId) {
      engine::Log::Error("desktop ad: no rewarded video for network", std::to_string(futureType));
      return;
    }
    const std::string result = nlohmann::json{{"EVENT_ID", eventId}}.dump();
    // Only a video played to its end posts the reward event; a skipped one posts nothing. The
    // result text is captured by copy because the video ends long after this call returns.
    PlayVideo(VideoKind::Reward, {nullptr,
                                  [result](bool completed) {
                                    if (completed) HostInbox::PostResult(result);
                                  },
                                  nullptr});
  }
}

void DesktopAdStage::SetBanner(bool shown) {
  if (engine::Node* b = banner.get()) b->SetActive(shown);
}

void DesktopAdStage::PlayVideo(VideoKind kind, VideoNotices notices) {
  // Failing and unanswered requests return before anything is queued, so none of their notices is
  // called.
  switch (next.outcome) {
    case Outcome::Fail:
      engine::Log::Error("desktop ad:", "video failed to load");
      return;
    case Outcome::NoAnswer:
      engine::Log::Debug("desktop ad:", "video gets no answer");
      return;
    default:
      break;
  }
  // Outcome and length are copied now, so a later change to next leaves queued videos as they
  // were. A negative length becomes 0, and such a video ends on its first Update.
  queue_.push_back({kind, next.outcome, std::max(next.seconds, 0.0f), std::move(notices)});
  if (!playing_) StartNext();
}

void DesktopAdStage::StartNext() {
  playing_ = !queue_.empty();
  ended_ = false;
  engine::Node* overlay = video.get();
  if (!playing_) {
    if (overlay) overlay->SetActive(false);
    return;
  }
  const Play& play = queue_.front();
  left_ = play.seconds;
  if (overlay) overlay->SetActive(true);
  if (engine::Node* n = rewardBadge.get()) n->SetActive(play.kind == VideoKind::Reward);
  SetRewardBadgeText(rewardBadge.get(), "看完视频即可领取奖励");
  if (engine::Node* n = btnSkip.get()) n->SetActive(play.kind == VideoKind::Reward);
  if (engine::Node* n = btnClose.get()) n->SetActive(false);
  // Rounding up keeps the last second visible: 4.2 shows 5 and 0.3 still shows 1.
  if (engine::Text* t = textCountdown.get()) t->SetText(std::to_string(int(std::ceil(left_))));
  if (play.notices.onShow) play.notices.onShow();
}

void DesktopAdStage::Update() {
  if (!playing_ || ended_) return;
  left_ -= engine::Engine::Get().time().deltaTime;
  const Play& play = queue_.front();
  // A player who skips does so halfway through.
  if (play.outcome == Outcome::Skip && left_ <= play.seconds / 2) {
    ClickSkip();
    return;
  }
  if (left_ <= 0) {
    EndPlaying(true);
    return;
  }
  if (engine::Text* t = textCountdown.get()) t->SetText(std::to_string(int(std::ceil(left_))));
}

void DesktopAdStage::EndPlaying(bool completed) {
  ended_ = true;
  if (engine::Text* t = textCountdown.get()) t->SetText(completed ? "0" : "");
  if (engine::Node* n = btnSkip.get()) n->SetActive(false);
  if (engine::Node* n = btnClose.get()) n->SetActive(true);
  if (completed) SetRewardBadgeText(rewardBadge.get(), "奖励已到账");
  // Copied because the callback may call ClickClose, which pops the queue entry that holds it.
  std::function<void(bool)> onEnd = queue_.front().notices.onEnd;
  if (onEnd) onEnd(completed);
}

void DesktopAdStage::ClickSkip() {
  if (!playing_ || ended_) return;
  EndPlaying(false);
  // A skipped video does not wait for the close button; EndPlaying has just set ended_, which
  // ClickClose requires.
  ClickClose();
}

void DesktopAdStage::ClickClose() {
  if (!playing_ || !ended_) return;
  std::function<void()> onClose = queue_.front().notices.onClose;
  queue_.pop_front();
  // playing_ is still true here, so a PlayVideo made from onClose only queues its video, and
  // StartNext below picks it up.
  if (onClose) onClose();
  StartNext();
}

REGISTER_COMPONENT(DesktopAdStage) {
  r.Field("banner", &DesktopAdStage::banner)
      .Field("video", &DesktopAdStage::video)
      .Field("rewardBadge", &DesktopAdStage::rewardBadge)
      .Field("textCountdown", &DesktopAdStage::textCountdown)
      .Field("btnSkip", &DesktopAdStage::btnSkip)
      .Field("btnClose", &DesktopAdStage::btnClose)
      .Method("ClickSkip", &DesktopAdStage::ClickSkip)
      .Method("ClickClose", &DesktopAdStage::ClickClose);
}
