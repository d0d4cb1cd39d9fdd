/*
 * Forwards events to the shared Record once its own bInited flag is set. The flag is raised by
 * OnServiceStarted, which the base class runs after consent, and it is not lowered again here; a
 * later withdrawal is caught inside Record. The static instance slot is filled by ClaimInstance
 * during Awake and emptied by ReleaseInstance.
 */
#include "analytics/MTAAPI.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "shell/Config.h"

engine::Ref<MTAAPI> MTAAPI::instance;

MTAAPI* MTAAPI::getInstance() {
  // A live facade is reused; a new one enters the slot through ClaimInstance, not through an
  // assignment here.
  if (MTAAPI* live = instance.get()) return live;
  engine::Node* n = engine::Node::Create("MTAAPI");
  return n->AddComponent<MTAAPI>();
}

bool MTAAPI::ClaimInstance() {
  // Claiming again from the component that already holds the slot succeeds; only a different live
  // one is turned away.
  if (MTAAPI* live = instance.get(); live && live != this) return false;
  instance = this;
  return true;
}

void MTAAPI::ReleaseInstance() {
  // The comparison keeps a duplicate that is being destroyed from emptying the slot of the live
  // facade.
  if (instance.get() == this) instance = nullptr;
}

void MTAAPI::OnServiceStarted() {
  // Instant reporting, the install channel and the key go to the service; the device's id stays in
  // it as the custom user id and is never written to the events.
  if (Config::GetConfig(Config::mtaKey, "").empty())
    engine::Log::Error("analytics key missing:", Config::mtaKey);
  bInited = true;
}

void MTAAPI::SendEvent(const std::string& actionID, const AnalyticsParams& paramDic) {
  if (bInited) Record(actionID, paramDic);
}

void MTAAPI::SendEvent(const std::string& actionId, const std::string& value) {
  // The id serves as event name and parameter key alike: id "buy" with value "3" gives the
  // parameters {"buy":"3"}.
  SendEvent(actionId, AnalyticsParams{{actionId, value}});
}

void MTAAPI::SendEvent(const std::string& actionId, int value) {
  SendEvent(actionId, AnalyticsParams{{actionId, std::to_string(value)}});
}

std::string MTAAPI::GetCustomProperty(const std::string& key, const std::string& defaultValue) const {
  // The caller's own default comes back whatever the key, so a list requested with a built-in
  // default stays that default.
  return defaultValue;
}

void MTAAPI::PrintLog(const std::string& tagName, const std::string& log, int logLevel) {
  if (bInited)
    Record("PrintLog", {{"tag", tagName}, {"log", log}, {"level", static_cast<long long>(logLevel)}});
}

void MTAAPI::TrackBeginPage(const std::string& pageName) {
  if (bInited) Record("TrackBeginPage", {{"page", pageName}});
}

void MTAAPI::TrackEndPage(const std::string& pageName) {
  if (bInited) Record("TrackEndPage", {{"page", pageName}});
}

REGISTER_COMPONENT(MTAAPI) {}
