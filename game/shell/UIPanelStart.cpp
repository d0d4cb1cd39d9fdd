#include "shell/UIPanelStart.h"

#include "ads/AdwSwitchListEntity.h"
#include "economy/net/MyHttpClient.h"
#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "shell/Config.h"
#include "shell/Events.h"
#include "shell/MyUtility.h"

engine::Ref<UIPanelStart> UIPanelStart::instance;

void UIPanelStart::Awake() { instance = this; }

void UIPanelStart::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void UIPanelStart::Start() {
  const std::string url = Config::GetSwitchUrl();
  const std::string random = std::to_string(MyUtility::TimestampNow());
  engine::Log::Debug("request url:", url + " random:" + random);
  engine::Ref<UIPanelStart> self(this);
  MyHttpClient::Get(
      url, {{"random", random}},
      [self](const std::string& ret, const std::string& response) {
        if (UIPanelStart* live = self.get()) live->OnSwitchReply(ret, response);
      },
      id());
}

void UIPanelStart::OnSwitchReply(const std::string& ret, const std::string& response) {
  // On an error the error line below names it; the body is not logged a second time.
  if (ret.empty()) engine::Log::Debug("Response:", response);
  // An error or an unreadable body leaves the empty list (logged there); start-up goes on either way.
  AdwSwitchListEntity::GetInstance().ApplyReply(ret, response);
  engine::EventBus::Publish(Events::INIT_OK);
}

REGISTER_COMPONENT(UIPanelStart) {}
