// Fetches the ad weight configuration at start-up and answers the network and landing page choices
// from it. One instance, on its own object "ConfigManager" that survives scene changes; "CONFIG_INIT_OK"
// is raised when the fetch ends, whatever the outcome, so start-up never waits on it.
#pragma once

#include <optional>
#include <string>

#include "ads/ConfigEntity.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

class ConfigManager : public engine::Component {
 public:
  ConfigEntity _configEntity;                  ///< the current configuration (empty until a reply)
  static engine::Ref<ConfigManager> instance;  ///< the live instance

  /// The live instance; without one, creates the object "ConfigManager" (its start fetches).
  static ConfigManager* getInstance();

  /// Records the instance and keeps its object across scene changes; a later duplicate destroys itself.
  void Awake() override;
  /// Starts the fetch.
  void Start() override;
  /// Forgets the instance.
  void OnDestroy() override;

  /// GETs "configUrl" with the query "random" = Unix time; the reply goes to ApplyReply.
  void Init();
  /// Applies a fetch reply: a body that reads replaces the configuration; a transport error logs
  /// "获取配置错误" and a body that does not read logs "解析错误", both keeping the previous one.
  /// Raises "CONFIG_INIT_OK" in every case.
  void ApplyReply(const std::string& ret, const std::string& response);

  /// Splash network key by weight.
  int getSplashKeyByWeight() const { return _configEntity.getSplashKeyByWeight(); }
  /// Rewarded-video network key by weight.
  int getRewardKeyByWeight() const { return _configEntity.getRewardKeyByWeight(); }
  /// Full-screen network key by weight.
  int getFullKeyByWeight() const { return _configEntity.getFullKeyByWeight(); }
  /// Banner network key by weight.
  int getBannerKeyByWeight() const { return _configEntity.getBannerKeyByWeight(); }
  /// A landing page by weight: the iOS list on an iPhone, else the general list; none when no match.
  std::optional<H5Entity> getH5EntityByWeight() const;
};
