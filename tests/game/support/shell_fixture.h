// An engine on a data folder of its own that a test can restart (a new engine on the same folder),
// with the game's process-wide state reset around each test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "ads/AdwSwitchListEntity.h"
#include "ads/ConfigManager.h"
#include "ads/DesktopAdStage.h"
#include "ads/WeightConfig.h"
#include "economy/net/MyHttpClient.h"
#include "engine/core/engine.h"
#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/http_client.h"
#include "platform/HostInbox.h"
#include "shell/Config.h"
#include "shell/SettingsData.h"
#include "shell/UserData.h"
#include "shell/UserInfoEntity.h"

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "bt-shell-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir_ = pattern;
    ResetGameState();
    Start();
  }

  void TearDown() override {
    engine_.reset();
    ResetGameState();
    engine::WallClock::Release();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  /// Creates the engine (replacing a running one) on the test's data folder.
  void Start(std::string appId = "", std::string appVersion = "", uint32_t seed = 7) {
    engine_.reset();
    engine::EngineDef def;
    def.dataDir = dataDir_;
    def.appId = std::move(appId);
    def.appVersion = std::move(appVersion);
    def.randomSeed = seed;
    engine_ = std::make_unique<engine::Engine>(def);
    engine_->scenes().CreateScene("Game");
  }

  /// A new engine on the same folder: the process restarted.
  void Restart(std::string appId = "", std::string appVersion = "") {
    engine_.reset();
    UserInfoEntity::Instance.reset();
    Start(std::move(appId), std::move(appVersion));
  }

  /// Runs frames, waiting on the network between them, until `done` or about 10 s have passed.
  template <class Pred>
  bool PumpUntil(Pred done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
      engine_->Get<engine::HttpClient>().Poll(10);
      engine_->Step();
    }
    return done();
  }

  /// Runs frames until no request is in flight.
  bool PumpIdle() {
    return PumpUntil([this] { return engine_->Get<engine::HttpClient>().pending() == 0; });
  }

  static void ResetGameState() {
    HostInbox::Take();  // nothing a host sent reaches the next test
    Config::Clear();
    UserInfoEntity::Instance.reset();
    AdwSwitchListEntity::GetInstance().Init();
    UserData::SetAccountApi(nullptr);
    MyHttpClient::SetHintHandler(nullptr);
    WeightConfig::SetCustomPropertyReader(nullptr);
    DesktopAdStage::next = {};
    engine::EventBus::Clear();
  }

  /// Counts every publication of the named events in `events_`.
  void Watch(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      std::string n = name;
      engine::EventBus::Subscribe(n, nullptr, "shell-test",
                                  [this, n](const engine::EventData&) { ++events_[n]; });
    }
  }

  engine::Engine& engine() { return *engine_; }
  std::map<std::string, int> events_;

  std::string dataDir_;
  std::unique_ptr<engine::Engine> engine_;
};
