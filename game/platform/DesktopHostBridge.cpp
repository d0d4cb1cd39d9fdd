#include "platform/DesktopHostBridge.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/services/device.h"

namespace {

constexpr const char* kDesktopEventClass = "com.nativecall.Event";

}  // namespace

const std::vector<std::string>& DesktopHostBridge::KnownClasses() {
  static const std::vector<std::string> classes = {
      "com.tarnwick.utils.UtilSystem", "com.tarnwick.future.FutureManager",  "com.config.WeightConfig",
      "com.nativecall.Event",          "com.hestrel.qvd.GamePlayerActivity",
  };
  return classes;
}

std::string DesktopHostBridge::Describe(const HostCall& call) {
  // Arguments as a JSON array: unambiguous even when a text holds spaces or quotes.
  return call.className + " " + call.member + " " + nlohmann::json(call.args).dump();
}

bool DesktopHostBridge::HasClass(const std::string& className) {
  const auto& known = KnownClasses();
  return std::find(known.begin(), known.end(), className) != known.end();
}

std::string DesktopHostBridge::CallStatic(const std::string& className, const std::string& method,
                                          const std::vector<std::string>& args) {
  Record({className, method, args});
  if (className == kDesktopEventClass && method == "SendEvent" && args.size() == 2) {
    std::string answer = AnswerFor(args[0], args[1]);
    // Results reach the game on the main loop, after the call has returned, as on a phone.
    if (!answer.empty() && engine::Engine::Exists())
      engine::Engine::Get().Post([eventId = args[0], answer] {
        engine::Log::Debug("host answer:", eventId);
        engine::EventBus::Publish(eventId, answer);
      });
  }
  return {};
}

std::string DesktopHostBridge::PlayerKey() {
  if (!engine::Engine::Exists()) return {};
  std::string key = engine::Engine::Get().Get<engine::Device>().uniqueId();
  std::erase(key, '-');
  return key;
}

std::string DesktopHostBridge::AnswerFor(const std::string& eventId, const std::string& jsonString) {
  const std::string key = PlayerKey();
  if (eventId == "EVENT_WX_LOGIN") {
    if (key.empty()) return {};
    nlohmann::json request = nlohmann::json::parse(jsonString, nullptr, false);
    nlohmann::json answer = {{"EVENT_ID", eventId}, {"errCode", 0}, {"code", kLoginCodePrefix + key}};
    if (request.is_object() && request.contains("state")) answer["state"] = request["state"];
    return answer.dump();
  }
  if (eventId == "EVENT_WX_LOGIN_INFO") {
    if (key.empty()) return {};
    nlohmann::json answer = {
        {"EVENT_ID", eventId}, {"openid", key}, {"nickname", "桌面玩家"}, {"headimgurl", ""}};
    return answer.dump();
  }
  return {};
}

void DesktopHostBridge::SetStaticInt(const std::string& className, const std::string& field, int value) {
  Record({className, field + "=", {std::to_string(value)}});
}

void DesktopHostBridge::Record(HostCall call) {
  engine::Log::Debug("host:", Describe(call));
  calls_.push_back(std::move(call));
}
