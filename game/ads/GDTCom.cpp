/*
 * Supplies the reward event id that HostRewardAdapter listens for and publishes the live adapter
 * through instance when it awakes.
 */
#include "ads/GDTCom.h"

#include "ads/AdAdapterInstance.h"
#include "engine/core/registry.h"
#include "shell/Events.h"

engine::Ref<GDTCom> GDTCom::instance;

GDTCom* GDTCom::GetInstance() { return AdAdapterInstance(instance, "GDTCom"); }

void GDTCom::Awake() {
  instance = this;
  HostRewardAdapter::Awake();
}

const char* GDTCom::RewardEventId() const { return Events::EVENT_ID_REWARD_GDT; }

REGISTER_COMPONENT(GDTCom) {}
