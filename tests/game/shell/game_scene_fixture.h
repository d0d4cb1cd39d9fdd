// Boots the real game headless with the manual clock: a fresh engine on the test's own data folder
// loads the scene "loading", which brings up the game scene. Host calls go to a recording double.
// A test may boot on an assets folder of its own: the real one with another Config.json and extra
// scene files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/ADManager.h"
#include "engine/automation/script_driver.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "game/support/shell_fixture.h"
#include "platform/HostBridge.h"
#include "platform/RecordingHostBridge.h"
#include "shell/UIManager.h"
#include "shell/UserData.h"

class GameSceneTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine_.reset();  // each test boots the game itself
    bridge_ = std::make_unique<ScopedHostBridge>(host_);
    ADManager::sBannerType = -1;
  }

  void TearDown() override {
    driver_.reset();
    ShellTest::TearDown();
    bridge_.reset();
    std::error_code ec;
    if (!assetsDir_.empty()) std::filesystem::remove_all(assetsDir_, ec);
  }

  /// Records the privacy answer of a player who agreed already, so no consent panel covers the
  /// main menu of the next boot.
  void AgreePrivacyBeforeBoot() {
    ShellTest::Start();
    UserData::AgreePrivacy();
    engine_.reset();
  }

  /// Starts the engine on `assetsDir` (empty: the real assets) and loads the loading scene.
  void Boot(const std::string& assetsDir = "") {
    engine::EngineDef def;
    def.headless = headless_;
    def.manualClock = true;
    def.dataDir = dataDir_;
    def.assetsDir = assetsDir;
    def.randomSeed = 7;
    def.appId = appId_;
    def.appVersion = appVersion_;
    engine_ = std::make_unique<engine::Engine>(def);
    ASSERT_NE(engine_->scenes().LoadScene("loading"), nullptr);
    driver_ = std::make_unique<engine::ScriptDriver>(*engine_);
    driver_->checkReadability = true;  // every screenshot of the suite is checked
  }

  /// Boots and runs frames until the main menu shows.
  void BootToMainMenu() {
    Boot();
    ASSERT_TRUE(StepUntil([this] { return Shown("PanelMain"); }));
  }

  /// Runs frames (letting the network answer between them) until `done`, at most `frames` of them.
  template <class Pred>
  bool StepUntil(Pred done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) {
      engine_->Get<engine::HttpClient>().Poll(5);
      engine_->Step();
    }
    return done();
  }

  /// A child of the panel container by name (null when there is none).
  engine::Node* Panel(const std::string& name) {
    UIManager* manager = UIManager::Instance.get();
    return manager ? manager->node()->Find(name) : nullptr;
  }
  /// The panel exists and is shown.
  bool Shown(const std::string& name) {
    engine::Node* p = Panel(name);
    return p && p->activeSelf();
  }
  /// A dialog or the toast under "CanvasTop".
  engine::Node* Top(const std::string& name) {
    engine::Node* top = engine::FindNode("CanvasTop");
    return top ? top->Find(name) : nullptr;
  }

  /// The host was last asked to show its banner, not to hide it.
  bool BannerShown() {
    for (auto it = host_.calls().rbegin(); it != host_.calls().rend(); ++it)
      if (it->className == hostclass::kFutureManager &&
          (it->member == "showBanner" || it->member == "hideBanner"))
        return it->member == "showBanner";
    return false;
  }
  /// Watches the ad video on the screen to its end and closes it, as a player does.
  void WatchAdToTheEnd() {
    ASSERT_TRUE(StepUntil([this] {
      engine::Node* close = Top("AdStage/Video/BtnClose");
      return close && close->activeInHierarchy();
    }));
    Do("tap CanvasTop/AdStage/Video/BtnClose");
  }

  /// The analytics events written to the data folder so far, one JSON line each, in order.
  std::vector<std::string> AnalyticsLines() {
    std::ifstream in(std::filesystem::path(dataDir_) / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  /// How often TalkingData got `eventId` with its one parameter {"valueInt":1}.
  int AnalyticsCount(const std::string& eventId) {
    const std::string wanted =
        R"("event":")" + eventId + R"(","params":{"valueInt":1},"service":"TalkingData")";
    int n = 0;
    for (const std::string& line : AnalyticsLines()) n += line.find(wanted) != std::string::npos;
    return n;
  }

  /// Runs one script line; fails the test with the driver's message.
  void Do(const std::string& line) { ASSERT_TRUE(driver_->Run(line)) << driver_->error(); }

  /// An assets folder that is the real one except for `configJson` and the extra `files`
  /// (path below the assets folder -> contents).
  std::string MakeAssets(const std::string& configJson,
                         const std::map<std::string, std::string>& files = {}) {
    namespace fs = std::filesystem;
    fs::path real = fs::path(BT_SOURCE_DIR) / "assets";
    assetsDir_ = dataDir_ + "-assets";
    fs::create_directories(assetsDir_);
    for (const auto& entry : fs::directory_iterator(real)) {
      std::string name = entry.path().filename().string();
      if (name == "Config.json" || name == "Scenes") continue;
      fs::create_symlink(entry.path(), fs::path(assetsDir_) / name);
    }
    fs::create_directories(fs::path(assetsDir_) / "Scenes");
    for (const auto& entry : fs::directory_iterator(real / "Scenes"))
      fs::create_symlink(entry.path(), fs::path(assetsDir_) / "Scenes" / entry.path().filename());
    Write("Config.json", configJson);
    for (const auto& [path, text] : files) Write(path, text);
    return assetsDir_;
  }

  RecordingHostBridge host_;
  std::unique_ptr<engine::ScriptDriver> driver_;
  std::string appId_;       ///< the application identity Boot simulates (empty: the manifest's)
  std::string appVersion_;  ///< the version name Boot simulates (empty: the manifest's)
  bool headless_ = true;    ///< false: Boot opens a window (SDL's dummy video driver in tests)
  std::string assetsDir_;

 private:
  void Write(const std::string& path, const std::string& text) {
    namespace fs = std::filesystem;
    // A folder linked to the real one becomes a folder of links first ("Prefabs" and then "UI" for
    // "Prefabs/UI/PanelMain.json"), so the real files are never written through.
    fs::path dir = assetsDir_;
    for (const fs::path& part : fs::path(path).parent_path()) {
      dir /= part;
      if (fs::is_symlink(dir)) {
        fs::path real = fs::read_symlink(dir);
        fs::remove(dir);
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(real))
          fs::create_symlink(entry.path(), dir / entry.path().filename());
      }
    }
    fs::path full = fs::path(assetsDir_) / path;
    fs::create_directories(full.parent_path());
    fs::remove(full);  // a link to the real file is replaced, never written through
    std::ofstream(full, std::ios::binary) << text;
  }
  std::unique_ptr<ScopedHostBridge> bridge_;
};
