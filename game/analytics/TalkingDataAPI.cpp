/*
 * Sends events to the shared Record after the service has started, and keeps the account level in
 * memory. OnServiceStarted raises both flags: hasInited opens the event calls and account opens
 * SetLevel. The single live instance is tracked through the claim and release hooks that the base
 * class calls.
 */
#include "analytics/TalkingDataAPI.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "shell/Config.h"

engine::Ref<TalkingDataAPI> TalkingDataAPI::instance;

TalkingDataAPI* TalkingDataAPI::getInstance() {
  if (TalkingDataAPI* live = instance.get()) return live;
  engine::Node* n = engine::Node::Create("TalkingDataAPI");
  return n->AddComponent<TalkingDataAPI>();
}

bool TalkingDataAPI::ClaimInstance() {
  if (TalkingDataAPI* live = instance.get(); live && live != this) return false;
  instance = this;
  return true;
}

void TalkingDataAPI::ReleaseInstance() {
  // Only the holder may clear the slot; a rejected duplicate leaves it untouched.
  if (instance.get() == this) instance = nullptr;
}

void TalkingDataAPI::OnServiceStarted() {
  // The application id and channel go to the service's start; neither is written anywhere.
  Config::GetTdGAAppId();
  account = true;
  engine::Log::Debug("TD Inited");
  hasInited = true;
}

void TalkingDataAPI::SendEvent(const std::string& actionID, const AnalyticsParams& paramDic) {
  if (hasInited) Record(actionID, paramDic);
}

void TalkingDataAPI::SendEvent(const std::string& actionId, const std::string& value) {
  SendEvent(actionId, AnalyticsParams{{"valueStr", value}});
}

void TalkingDataAPI::SendEvent(const std::string& actionId, int value) {
  // The value stays a JSON number: 7 is written as "valueInt":7, while the text overload writes
  // "valueStr":"7".
  SendEvent(actionId, AnalyticsParams{{"valueInt", static_cast<long long>(value)}});
}

void TalkingDataAPI::SetLevel(int level) {
  // A level set before the service has started is ignored and not kept for later.
  if (account) accountLevel = level;
}

REGISTER_COMPONENT(TalkingDataAPI) {}
