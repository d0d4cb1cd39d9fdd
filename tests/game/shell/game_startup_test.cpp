// Start-up of the real game: the loading scene brings up the game scene, the start panel shows while
// the two start-up fetches run, and the main menu opens exactly when the second one ends.
#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "ads/AdwSwitchListEntity.h"
#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/shell/game_scene_fixture.h"
#include "game/support/loopback_server.h"
#include "shell/Events.h"
#include "shell/GameManager.h"
#include "shell/UIPanelStart.h"

namespace {

// What the main menu looked like at each start-up event, in arrival order.
struct Arrival {
  std::string event;
  bool mainShown;
};

class GameStartupTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    AgreePrivacyBeforeBoot();
  }

  // Listens after the controller (subscribed later), so it sees what each event did.
  void RecordArrivals() {
    for (const char* name : {Events::INIT_OK, Events::CONFIG_INIT_OK}) {
      std::string n = name;
      engine::EventBus::Subscribe(n, nullptr, "startup-test", [this, n](const engine::EventData&) {
        arrivals_.push_back({n, Shown("PanelMain")});
      });
    }
  }
  bool GameSceneUp() { return engine_->scenes().GetScene("game") && GameManager::Instance; }
  std::vector<Arrival> arrivals_;
};

TEST_F(GameStartupTest, OfflineStartShowsStartPanelThenMainMenuOnSecondEvent) {
  // Both start-up addresses are "NONE" in the packed configuration: both fetches fail.
  size_t mark = engine::Log::Count();
  Boot();
  ASSERT_TRUE(StepUntil([this] { return GameSceneUp(); }, 5));
  EXPECT_TRUE(Shown("PanelStart"));
  EXPECT_FALSE(Shown("PanelMain"));
  EXPECT_TRUE(UIPanelStart::instance);
  RecordArrivals();

  ASSERT_TRUE(StepUntil([this] { return Shown("PanelMain"); }));
  ASSERT_EQ(arrivals_.size(), 2u);
  EXPECT_NE(arrivals_[0].event, arrivals_[1].event);
  EXPECT_FALSE(arrivals_[0].mainShown);
  EXPECT_TRUE(arrivals_[1].mainShown);
  EXPECT_FALSE(Shown("PanelStart"));
  EXPECT_TRUE(GameManager::Instance->CheckInitOK());
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "获取文件错误"));

  // The loading scene is gone once the game scene is up.
  engine_->StepFrames(2);
  EXPECT_EQ(engine_->scenes().GetScene("loading"), nullptr);
  // Every other panel stays hidden.
  for (engine::Node* panel : UIManager::Instance->node()->children())
    EXPECT_EQ(panel->activeSelf(), panel->name() == "PanelMain") << panel->name();
}

// A switch-config server whose two documents are each held back until the test lets them go.
class HeldServer {
 public:
  HeldServer() {
    for (const char* path : {"/switch", "/config"}) {
      std::string p = path;
      server_.server().Get(p, [this, p](const httplib::Request& req, httplib::Response& res) {
        server_.Record(req);
        std::unique_lock lock(mutex_);
        released_.wait(lock, [&] { return open_.count(p) > 0; });
        res.status = status_[p];
        res.set_content(body_[p], "application/json");
      });
    }
    server_.Start();
  }
  ~HeldServer() {
    Release("/switch", 200, "[]");
    Release("/config", 200, "{}");
    server_.Stop();
  }
  void Release(const std::string& path, int status, const std::string& body) {
    std::lock_guard lock(mutex_);
    if (open_.count(path)) return;
    status_[path] = status;
    body_[path] = body;
    open_.insert(path);
    released_.notify_all();
  }
  std::string Config() const {
    return R"({"channelId": "desktop", "release": true, "switchUrl": ")" + server_.Url("/switch") +
           R"(", "configUrl": ")" + server_.Url("/config") + R"("})";
  }
  LoopbackServer& server() { return server_; }

 private:
  LoopbackServer server_;
  std::mutex mutex_;
  std::condition_variable released_;
  std::set<std::string> open_;
  std::map<std::string, int> status_;
  std::map<std::string, std::string> body_;
};

TEST_F(GameStartupTest, MainMenuOpensOnWhicheverEventComesSecond) {
  struct Case {
    const char* first;   // document answered first
    const char* second;  // document answered later
    const char* lastEvent;
  };
  for (const Case& c :
       {Case{"/config", "/switch", Events::INIT_OK}, Case{"/switch", "/config", Events::CONFIG_INIT_OK}}) {
    SCOPED_TRACE(c.first);
    HeldServer server;
    arrivals_.clear();
    Boot(MakeAssets(server.Config()));
    ASSERT_TRUE(StepUntil([this] { return GameSceneUp(); }, 5));
    RecordArrivals();

    server.Release(c.first, 200, std::string(c.first) == "/switch" ? "[]" : "{}");
    ASSERT_TRUE(StepUntil([this] { return arrivals_.size() == 1; }));
    // One event alone never opens the main menu, however long it waits.
    engine_->StepSeconds(0.5f);
    EXPECT_FALSE(Shown("PanelMain"));
    EXPECT_TRUE(Shown("PanelStart"));

    server.Release(c.second, 200, std::string(c.second) == "/switch" ? "[]" : "{}");
    ASSERT_TRUE(StepUntil([this] { return arrivals_.size() == 2; }));
    EXPECT_EQ(arrivals_[1].event, c.lastEvent);
    EXPECT_TRUE(arrivals_[1].mainShown);
    EXPECT_FALSE(Shown("PanelStart"));

    engine_.reset();
    std::filesystem::remove_all(assetsDir_);
    ResetGameState();
  }
}

TEST_F(GameStartupTest, SwitchListReplyOutcomes) {
  constexpr int64_t kNow = 1700000123;
  engine::WallClock::SetFixed(kNow);
  struct Case {
    const char* name;
    int status;
    const char* body;
    size_t entries;     // switch list entries after start-up
    const char* error;  // logged, or empty
  };
  const Case cases[] = {
      {"server error", 500, "oops", 0, "获取文件错误"},
      {"unreadable body", 200, "not json", 0, "解析错误"},
      {"document", 200, R"([{"channelId":"desktop","vers_audit":["9.9.9"]},{"channelId":"other"}])", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeldServer server;
    size_t mark = engine::Log::Count();
    Boot(MakeAssets(server.Config()));
    server.Release("/config", 200, "{}");
    server.Release("/switch", c.status, c.body);
    ASSERT_TRUE(StepUntil([this] { return Shown("PanelMain"); }));
    EXPECT_EQ(AdwSwitchListEntity::GetInstance().listSwitchEntity.size(), c.entries);
    if (*c.error) {
      EXPECT_TRUE(engine::Log::ContainsSince(mark, c.error));
    }
    EXPECT_TRUE(engine::Log::ContainsSince(
        mark, "request url: " + server.server().Url("/switch") + " random:" + std::to_string(kNow)));
    // The query carries the time stamp as a decimal integer.
    bool seen = false;
    for (const auto& req : server.server().Requests())
      if (req.path == "/switch") {
        seen = true;
        auto it = req.params.find("random");
        ASSERT_NE(it, req.params.end());
        EXPECT_EQ(it->second, std::to_string(kNow));
      }
    EXPECT_TRUE(seen);

    engine_.reset();
    std::filesystem::remove_all(assetsDir_);
    ResetGameState();
  }
}

TEST_F(GameStartupTest, SceneWithoutStartPanelOpensMainMenuAtOnce) {
  // A game scene of its own: the panel container holds only a main menu, and no fetcher raises
  // anything.
  const std::string scene = R"({"name": "bare", "children": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "PanelContainer", "rect": {"stretch": true}, "components": [{"type": "UIManager"}],
       "children": [{"name": "PanelMain", "active": false}, {"name": "PanelShop", "active": false}]}]},
    {"name": "GameManager", "components": [{"type": "GameManager"}]}]})";
  const std::string loading = R"({"name": "loading", "children": [
    {"name": "Loader", "components": [{"type": "ScenesLoading", "sceneTargetName": "bare"}]}]})";
  Boot(MakeAssets(R"({"switchUrl": "NONE", "configUrl": "NONE"})",
                  {{"Scenes/bare.json", scene}, {"Scenes/loading.json", loading}}));
  ASSERT_TRUE(StepUntil([this] { return engine_->scenes().GetScene("bare") != nullptr; }, 5));
  engine_->Step();
  EXPECT_TRUE(Shown("PanelMain"));
  EXPECT_FALSE(Shown("PanelShop"));
  EXPECT_FALSE(UIPanelStart::instance);
}

TEST_F(GameStartupTest, MissingGameSceneStopsTheGameWithAnExitCode) {
  const std::string loading = R"({"name": "loading", "children": [
    {"name": "Loader", "components": [{"type": "ScenesLoading", "sceneTargetName": "nowhere"}]}]})";
  size_t mark = engine::Log::Count();
  Boot(MakeAssets("{}", {{"Scenes/loading.json", loading}}));
  engine_->StepFrames(5);
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "scene load failed: nowhere"));
  EXPECT_TRUE(engine_->quitRequested());
  EXPECT_EQ(engine_->exitCode(), engine::Engine::kExitDamagedResource);
  EXPECT_NE(engine_->exitMessage().find("\"nowhere\" does not load"), std::string::npos);
}

}  // namespace
