/*
 * Requests rewarded videos from the host and pays the pending reward when the matching event
 * arrives on the EventBus.
 */
#include "ads/HostRewardAdapter.h"

#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "platform/HostBridge.h"

void HostRewardAdapter::Awake() {
  HostBannerAdapter::Awake();
  engine::EventBus::Subscribe(RewardEventId(), this, "OnRewardResult",
                              [this](const engine::EventData&) { OnRewardResult(); });
}

void HostRewardAdapter::OnDestroy() {
  // The subscribed lambda holds a raw this, so it must be gone before the component is.
  engine::EventBus::UnsubscribeAll(this);
  HostBannerAdapter::OnDestroy();
}

void HostRewardAdapter::LoadRewardAd(const std::string& codeId) {
  HostBridge::Current().ShowRewardVideo(codeId);
}

void HostRewardAdapter::OnRewardResult() {
  // Nothing is paid when no reward is pending, as with a repeated result; it is only logged.
  if (!reward.Pay())
    engine::Log::Debug(node()->name() + ":", std::string(RewardEventId()) + " with no reward pending");
}
