/*
 * Keeps one component that downloads the ad weights at start and serves weighted choices from
 * them. Awake settles which instance is live, Start lets only that one fetch, and the reply is
 * applied only if the component still exists. Until a body parses, the choices run on empty lists.
 */
#include "ads/ConfigManager.h"

#include "economy/net/MyHttpClient.h"
#include "engine/core/engine.h"
#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/services/device.h"
#include "shell/Config.h"
#include "shell/MyUtility.h"

engine::Ref<ConfigManager> ConfigManager::instance;

ConfigManager* ConfigManager::getInstance() {
  if (ConfigManager* live = instance.get()) return live;
  engine::Node* n = engine::Node::Create("ConfigManager");
  return n->AddComponent<ConfigManager>();
}

void ConfigManager::Awake() {
  if (ConfigManager* live = instance.get(); live && live != this) {
    engine::Destroy(node());
    return;
  }
  instance = this;
  node()->dontDestroyOnLoad = true;
}

void ConfigManager::Start() {
  // Should a duplicate still get here after Awake asked for its destruction, this keeps it from
  // sending a second request.
  if (instance.get() == this) Init();
}

void ConfigManager::OnDestroy() {
  // A duplicate going away must not clear the reference to the live instance.
  if (instance.get() == this) instance.reset();
}

void ConfigManager::Init() {
  const std::string url = Config::GetConfigUrl();
  // The changing query value makes the URL differ over time, which keeps an HTTP cache from
  // answering with an earlier copy.
  const std::string random = std::to_string(MyUtility::TimestampNow());
  engine::Log::Debug("request url:", url + " random:" + random);
  // The callback holds this reference instead of a bare `this`, since the reply may come after the
  // component is destroyed. In that case the reply is ignored and ApplyReply raises no event.
  engine::Ref<ConfigManager> self(this);
  MyHttpClient::Get(
      url, {{"random", random}},
      [self](const std::string& ret, const std::string& response) {
        if (ConfigManager* live = self.get()) live->ApplyReply(ret, response);
      },
      id());
}

void ConfigManager::ApplyReply(const std::string& ret, const std::string& response) {
  if (!ret.empty()) {
    engine::Log::Error("获取配置错误", ret);
  } else {
    engine::Log::Debug("Response:", response);
    std::string why;
    if (!ConfigEntity::Parse(response, _configEntity, &why)) engine::Log::Error("解析错误", why);
  }
  engine::EventBus::Publish("CONFIG_INIT_OK");
}

std::optional<H5Entity> ConfigManager::getH5EntityByWeight() const {
  if (engine::Engine::Get().Get<engine::Device>().platform() == engine::PlatformKind::IPhone)
    return _configEntity.getH5EntityIOSByWeight();
  return _configEntity.getH5EntityByWeight();
}

REGISTER_COMPONENT(ConfigManager) {}
