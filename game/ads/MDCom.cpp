/*
 * Gives HostRewardAdapter the event id to subscribe to, and makes the awakened component the one
 * held in instance.
 */
#include "ads/MDCom.h"

#include "ads/AdAdapterInstance.h"
#include "engine/core/registry.h"
#include "shell/Events.h"

engine::Ref<MDCom> MDCom::instance;

MDCom* MDCom::GetInstance() { return AdAdapterInstance(instance, "MDCom"); }

void MDCom::Awake() {
  instance = this;
  HostRewardAdapter::Awake();
}

const char* MDCom::RewardEventId() const { return Events::EVENT_ID_REWARD_MD; }

REGISTER_COMPONENT(MDCom) {}
