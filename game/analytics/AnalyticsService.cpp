/*
 * Gates an analytics service behind the player's consent and appends its events to a file as JSON
 * lines. Awake claims the facade's single slot and subscribes to the agreement event, and Start
 * covers consent that was stored earlier. Both routes end in Init, which runs the facade's hook
 * once, and Record checks the consent again for every event.
 */
#include "analytics/AnalyticsService.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/services/device.h"
#include "shell/Config.h"
#include "shell/Events.h"
#include "shell/MyUtility.h"
#include "shell/UserData.h"

void AnalyticsService::Awake() {
  if (!ClaimInstance()) {
    // A duplicate leaves before subscribing, so only the slot's holder reacts to the agreement.
    engine::Destroy(node());
    return;
  }
  node()->dontDestroyOnLoad = true;
  engine::EventBus::Subscribe(Events::AGREE_PRIVACY, this, "Init",
                              [this](const engine::EventData&) { Init(); });
}

void AnalyticsService::Start() {
  if (UserData::HasAgreePrivacyForThisVersion()) Init();
}

void AnalyticsService::OnDestroy() {
  engine::EventBus::Unsubscribe(Events::AGREE_PRIVACY, this, "Init");
  ReleaseInstance();
}

void AnalyticsService::Init() {
  if (started_ || !UserData::HasAgreePrivacyForThisVersion()) return;
  // Set before the hook below, so that events recorded inside OnServiceStarted are not dropped by
  // Running.
  started_ = true;
  // The SDKs' chatter stays out of release builds.
  debugOutput_ = !Config::GetConfig(Config::Release, false);
  OnServiceStarted();
}

// Consent is read afresh on each call. As started_ stays set, recording resumes without another
// Init if consent returns.
bool AnalyticsService::Running() const { return started_ && UserData::HasAgreePrivacyForThisVersion(); }

void AnalyticsService::Record(const std::string& eventId, const AnalyticsParams& params) const {
  if (!Running()) return;
  nlohmann::json values = nlohmann::json::object();
  for (const auto& [key, value] : params) {
    if (const auto* text = std::get_if<std::string>(&value))
      values[key] = *text;
    else
      values[key] = std::get<long long>(value);
  }
  nlohmann::json line = {{"service", ServiceName()},
                         {"event", eventId},
                         {"params", values},
                         {"time", MyUtility::TimestampNow()}};
  // The replace handler turns invalid UTF-8 into a replacement character, where the default
  // handler would throw. The newline ends the record.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  const std::string path =
      (std::filesystem::path(engine::Engine::Get().Get<engine::Device>().dataPath()) / kFileName).string();
  // O_APPEND puts each write at the current end of the file, O_NOFOLLOW refuses a symbolic link as
  // the last path component, and mode 0600 applies only when the file is created.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    engine::Log::Error("analytics not written:", kFileName);
  if (fd >= 0) ::close(fd);
  if (debugOutput_) engine::Log::Debug("analytics:", std::string(ServiceName()) + " " + eventId);
}
