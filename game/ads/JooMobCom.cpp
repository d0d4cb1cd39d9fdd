/*
 * Ties the shared host reward flow to its own reward event id, and records itself as the live
 * adapter on Awake before the base subscribes.
 */
#include "ads/JooMobCom.h"

#include "ads/AdAdapterInstance.h"
#include "engine/core/registry.h"
#include "shell/Events.h"

engine::Ref<JooMobCom> JooMobCom::instance;

JooMobCom* JooMobCom::GetInstance() { return AdAdapterInstance(instance, "JooMobCom"); }

void JooMobCom::Awake() {
  instance = this;
  HostRewardAdapter::Awake();
}

const char* JooMobCom::RewardEventId() const { return Events::EVENT_ID_REWARD_JOOMOB; }

REGISTER_COMPONENT(JooMobCom) {}
