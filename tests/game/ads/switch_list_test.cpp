/*
 * Checks the switch list, which tells per channel and version whether ads and other games are
 * shown and whether the version is under audit. The first tests fill the list by hand with Init or
 * ApplyReply; the later ones fetch it over HTTP together with the ad configuration and watch its
 * effect on SettingsData::IsDebug. The answers depend on three things set beforehand: the running
 * version, the configured channelId and the list last applied. A reply that can't be used leaves
 * the list empty, which means ads on and no audit.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdwSwitchListEntity.h"
#include "ads/ConfigManager.h"
#include "economy/net/MyHttpClient.h"
#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/support/loopback_server.h"
#include "game/support/shell_fixture.h"
#include "shell/Config.h"
#include "shell/MyUtility.h"
#include "shell/SettingsData.h"

namespace {

class SwitchListTest : public ShellTest {
 protected:
  // The instance is shared, so the tests that use it fill it first instead of relying on what it
  // holds.
  AdwSwitchListEntity& list() { return AdwSwitchListEntity::GetInstance(); }
};

TEST_F(SwitchListTest, EntryAnswersByExactVersion) {
  AdwSwitchEntity e;
  EXPECT_TRUE(e.IsShowAD("1.0.3"));  // absent lists allow everything
  EXPECT_TRUE(e.IsShowMoreGame("1.0.3"));
  EXPECT_FALSE(e.IsAuditVersion("1.0.3"));
  e.vers_audit = {{"1.0.3"}};
  e.vers_ad_off = {{"1.0.3", "2.0"}};
  // A list that is present but empty names no version, so it allows the same as an absent one.
  e.vers_games_off = std::vector<std::string>{};
  for (const char* v : {"1.0.3"}) {
    EXPECT_TRUE(e.IsAuditVersion(v));
    EXPECT_FALSE(e.IsShowAD(v));
    EXPECT_TRUE(e.IsShowMoreGame(v));
  }
  // Near misses of "1.0.3": longer, with a trailing space, shorter and empty. Matching by prefix
  // or substring, or after trimming, would let some of them through.
  for (const char* v : {"1.0.30", "1.0.3 ", "1.0", ""}) {
    EXPECT_FALSE(e.IsAuditVersion(v)) << v;
    EXPECT_TRUE(e.IsShowAD(v)) << v;
  }
}

TEST_F(SwitchListTest, ChannelEntryIsTheFirstOfItsName) {
  Restart("", "1.0.3");
  ASSERT_TRUE(Config::Load(R"({"channelId":"desktop"})"));
  ASSERT_TRUE(list().Init("[]"));
  EXPECT_TRUE(list().IsShowAD());
  EXPECT_TRUE(list().IsShowMoreGame());
  EXPECT_FALSE(list().IsAuditVersion());

  // Four elements give three entries, because the null is skipped. "Desktop" differs from the
  // configured "desktop" in case only, and its audit list must not count either.
  ASSERT_TRUE(list().Init(R"([null,{"channelId":"Desktop","vers_audit":["1.0.3"]},
                              {"channelId":"desktop","vers_ad_off":["1.0.3"],"vers_games_off":["1.0.3"]},
                              {"channelId":"desktop","vers_audit":["1.0.3"]}])"));
  EXPECT_EQ(list().listSwitchEntity.size(), 3u);
  EXPECT_FALSE(list().IsAuditVersion());  // the second "desktop" entry never counts
  EXPECT_FALSE(list().IsShowAD());
  EXPECT_FALSE(list().IsShowMoreGame());
  EXPECT_EQ(list().GetSwitchEntity("nobody"), nullptr);

  ASSERT_TRUE(list().Init(R"([{"channelId":"desktop","vers_audit":[103, "1.0.3"]}])"));
  EXPECT_EQ((*list().GetSwitchEntity("desktop")->vers_audit)[0], "103");  // numbers read as texts
  EXPECT_TRUE(list().IsAuditVersion());
}

TEST_F(SwitchListTest, MalformedListFallsBackToEmpty) {
  for (const char* bad : {"", "{", "{}", "[1]", R"([{"vers_audit":"1.0.3"}])", R"([{"channelId":{}}])",
                          R"([{"vers_audit":[["1.0.3"]]}])"}) {
    // Starts from a filled list, so that finding it empty afterwards shows the bad reply cleared
    // it. The ad configuration behaves differently and keeps its previous content.
    ASSERT_TRUE(list().Init(R"([{"channelId":"x"}])"));
    size_t mark = engine::Log::Count();
    EXPECT_FALSE(list().ApplyReply("", bad)) << bad;
    EXPECT_TRUE(list().listSwitchEntity.empty()) << bad;
    EXPECT_TRUE(engine::Log::ContainsSince(mark, "解析错误")) << bad;
  }
  ASSERT_TRUE(list().Init(R"([{"channelId":"x"}])"));
  size_t mark = engine::Log::Count();
  // The body "{}" is no list either, but a non-empty error is reported as a failed fetch and not
  // as a parse error.
  EXPECT_FALSE(list().ApplyReply("Not Found", "{}"));
  EXPECT_TRUE(list().listSwitchEntity.empty());
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "获取文件错误"));
}

// The two start-up documents from a loopback switch-config server, fetched the way start-up does.
class StartupDocumentsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Restart("", "1.0.3");
    // The clock stands still so that the "random" parameter, made from the current time, has a
    // known value in the recorded requests.
    engine::WallClock::SetFixed(1700000000);
    auto& s = server_.server();
    s.Get("/config/switch_list.json", [this](const httplib::Request& req, httplib::Response& res) {
      server_.Record(req);
      res.set_content(switchList_, "application/json");
    });
    s.Get("/config/ad_config.json", [this](const httplib::Request& req, httplib::Response& res) {
      server_.Record(req);
      res.set_content(
          R"({"bannerEntities":[{"key":2,"weight":10}],"rewardEntities":[{"key":"3","weight":"5"}]})",
          "application/json");
    });
    server_.Start();
    // Loaded after the server has started, since both URLs point at it.
    ASSERT_TRUE(Config::Load(R"({"release":true,"channelId":"desktop","switchUrl":")" +
                             server_.Url("/config/switch_list.json") + R"(","configUrl":")" +
                             server_.Url("/config/ad_config.json") + "\"}"));
    Watch({"INIT_OK", "CONFIG_INIT_OK"});
  }

  // What the start panel does when it starts.
  void FetchSwitchList() {
    // INIT_OK is published whether or not ApplyReply accepted the list, so waiting for it also
    // works in the tests with a bad list.
    MyHttpClient::Get(Config::GetSwitchUrl(), {{"random", std::to_string(MyUtility::TimestampNow())}},
                      [](const std::string& ret, const std::string& response) {
                        AdwSwitchListEntity::GetInstance().ApplyReply(ret, response);
                        engine::EventBus::Publish("INIT_OK");
                      });
  }

  // Compares with exactly 1, so it fits only the first fetch of each document, or one after
  // events_ was cleared.
  bool BothDone() {
    return PumpUntil([this] { return events_["INIT_OK"] == 1 && events_["CONFIG_INIT_OK"] == 1; });
  }

  LoopbackServer server_;
  std::string switchList_ = R"([{"channelId":"desktop","vers_ad_off":[],"vers_audit":["1.0.2","1.0.3"]}])";
};

TEST_F(StartupDocumentsTest, AuditListNamingTheRunningVersionMakesAnAuditBuild) {
  EXPECT_FALSE(SettingsData::IsDebug());  // a release build until the list says otherwise
  FetchSwitchList();
  ConfigManager* manager = ConfigManager::getInstance();
  ASSERT_TRUE(BothDone());
  EXPECT_TRUE(SettingsData::IsDebug());
  EXPECT_EQ(manager->getBannerKeyByWeight(), 2);
  EXPECT_EQ(manager->getRewardKeyByWeight(), 3);
  auto seen = server_.Requests();
  ASSERT_EQ(seen.size(), 2u);
  // Both documents are requested with the same parameter; the "&" at the end is part of the query
  // the client builds.
  for (const auto& r : seen) EXPECT_EQ(r.target, r.path + "?random=1700000000&");
}

TEST_F(StartupDocumentsTest, OtherVersionOrUnreadableListIsAReleaseBuild) {
  switchList_ = R"([{"channelId":"desktop","vers_audit":["1.0.30"]}])";
  FetchSwitchList();
  ConfigManager::getInstance();
  ASSERT_TRUE(BothDone());
  EXPECT_FALSE(SettingsData::IsDebug());

  switchList_ = R"({"channelId":"desktop","vers_audit":["1.0.3"]})";  // not a list
  // Cleared so that the next INIT_OK counts as 1 again. CONFIG_INIT_OK is not awaited below,
  // because only the switch list is fetched a second time.
  events_.clear();
  size_t mark = engine::Log::Count();
  FetchSwitchList();
  ASSERT_TRUE(PumpUntil([this] { return events_["INIT_OK"] == 1; }));
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "解析错误"));
  EXPECT_FALSE(SettingsData::IsDebug());
}

}  // namespace
