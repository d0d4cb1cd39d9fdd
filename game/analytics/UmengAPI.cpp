/*
 * Shapes level, label and attribute events into parameter lists and passes them straight to the
 * shared Record. It has no started flag of its own, so the base class's check of start and consent
 * is the one gate for all its events. Instance handling follows the claim and release hooks called
 * from Awake and OnDestroy.
 */
#include "analytics/UmengAPI.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "shell/Config.h"

engine::Ref<UmengAPI> UmengAPI::instance;

UmengAPI* UmengAPI::getInstance() {
  if (UmengAPI* live = instance.get()) return live;
  engine::Node* n = engine::Node::Create("UmengAPI");
  return n->AddComponent<UmengAPI>();
}

bool UmengAPI::ClaimInstance() {
  // An empty slot, or one already holding this component, can be claimed; another live facade
  // makes Awake destroy this one.
  if (UmengAPI* live = instance.get(); live && live != this) return false;
  instance = this;
  return true;
}

void UmengAPI::ReleaseInstance() {
  if (instance.get() == this) instance = nullptr;
}

void UmengAPI::OnServiceStarted() {
  // A missing key is only logged; the service still counts as started and events are recorded.
  if (Config::GetConfig(Config::umengAppKey, "").empty())
    engine::Log::Error("analytics key missing:", Config::umengAppKey);
}

void UmengAPI::StartLevel(const std::string& level) { Record("StartLevel", {{"level", level}}); }
void UmengAPI::FinishLevel(const std::string& level) { Record("FinishLevel", {{"level", level}}); }
void UmengAPI::SendEventByLabel(const std::string& eventId, const std::string& label) {
  Record(eventId, {{"label", label}});
}
// Without parameters the line is still written, with "params" as an empty object.
void UmengAPI::SendEvent(const std::string& eventId) { Record(eventId, {}); }
void UmengAPI::SendEvent(const std::string& eventId, const std::string& value) {
  Record(eventId, {{"valueInt", value}});
}
void UmengAPI::SendEvent(const std::string& eventId, int value) {
  // The integer goes out as text, so 5 and "5" give the same parameters, {"valueInt":"5"}.
  Record(eventId, {{"valueInt", std::to_string(value)}});
}
void UmengAPI::SendEvent(const std::string& eventId, const std::map<std::string, std::string>& attributes) {
  AnalyticsParams params;
  // The map hands over its entries sorted by key and without duplicates, so no attribute replaces
  // another in Record.
  for (const auto& [k, v] : attributes) params.emplace_back(k, v);
  Record(eventId, params);
}

REGISTER_COMPONENT(UmengAPI) {}
