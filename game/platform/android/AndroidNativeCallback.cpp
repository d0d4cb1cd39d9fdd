/*
 * Turns a JSON text from the host into an event on the bus. HandleResult parses the text, requires
 * an object with a string event id, checks that id with IsHostAnswer and only then publishes. Each
 * rejection logs a short description and returns false, so nothing reaches the bus from a text
 * that fails a check.
 */
#include "platform/android/AndroidNativeCallback.h"

#include <nlohmann/json.hpp>

#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "shell/Events.h"

namespace {

// The event id and the names of the keys: enough to follow the flow, nothing a player would hide.
std::string DescribeHostResult(const std::string& eventId, const nlohmann::json& doc) {
  std::string keys;
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "EVENT_ID") keys += (keys.empty() ? "" : " ") + it.key().substr(0, 64);
  return eventId + (eventId.empty() ? "{" : " {") + keys + "}";
}

}  // namespace

std::string AndroidNativeCallback::DescribeResult(const std::string& result) {
  // With exceptions turned off, malformed text yields a discarded value, which is not an object.
  // It is then described by its size alone, such as "<12 bytes>".
  nlohmann::json doc = nlohmann::json::parse(result, nullptr, false);
  if (!doc.is_object()) return "<" + std::to_string(result.size()) + " bytes>";
  auto id = doc.find(Events::EVENT_ID);
  return DescribeHostResult(id != doc.end() && id->is_string() ? id->get<std::string>().substr(0, 64) : "",
                            doc);
}

void AndroidNativeCallback::Awake() { node()->dontDestroyOnLoad = true; }

// The list of accepted ids: a new kind of host answer has to be added here, or HandleResult drops
// it.
bool AndroidNativeCallback::IsHostAnswer(const std::string& eventId) {
  return eventId == Events::EVENT_ID_REWARD_GDT || eventId == Events::EVENT_ID_REWARD_JOOMOB ||
         eventId == Events::EVENT_ID_REWARD_MD || eventId == Events::EVENT_WX_LOGIN ||
         eventId == Events::EVENT_WX_LOGIN_INFO;
}

bool AndroidNativeCallback::HandleResult(const std::string& result) {
  nlohmann::json doc = nlohmann::json::parse(result, nullptr, false);
  if (!doc.is_object()) {
    engine::Log::Error("host result is not JSON:", std::to_string(result.size()) + " bytes");
    return false;
  }
  auto id = doc.find(Events::EVENT_ID);
  if (id == doc.end() || !id->is_string()) {
    engine::Log::Error("host result without EVENT_ID:", DescribeHostResult("", doc));
    return false;
  }
  const std::string eventId = id->get<std::string>();
  if (!IsHostAnswer(eventId)) {
    engine::Log::Error("host result dropped:", eventId.substr(0, 64));
    return false;
  }
  engine::Log::Debug("AndroidNativeCallback:", DescribeHostResult(eventId, doc));
  // Subscribers get the original text, not the parsed document, so they parse it again themselves.
  engine::EventBus::Publish(eventId, result);
  return true;
}

REGISTER_COMPONENT(AndroidNativeCallback) { r.Method("OnResult", &AndroidNativeCallback::OnResult); }
