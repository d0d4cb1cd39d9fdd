/*
 * Checks how the ad configuration is fetched, read and kept, and how a page is chosen from it by
 * weight. The tests hand replies to ConfigManager directly through ApplyReply or let it fetch them
 * from a loopback server, then look at the chosen keys, the log and the number of CONFIG_INIT_OK
 * events. That event follows failed replies too, so a test can wait for it whatever the outcome. A
 * log mark must be taken before the step whose lines are searched.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "ads/ConfigManager.h"
#include "ads/WeightConfig.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/support/loopback_server.h"
#include "game/support/shell_fixture.h"
#include "platform/RecordingHostBridge.h"
#include "shell/Config.h"

namespace {

class ConfigManagerTest : public ShellTest {};

TEST_F(ConfigManagerTest, OneInstanceOnItsOwnSurvivingObject) {
  Watch({"CONFIG_INIT_OK"});
  ConfigManager* m = ConfigManager::getInstance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->node()->name(), "ConfigManager");
  EXPECT_TRUE(m->node()->dontDestroyOnLoad);
  EXPECT_EQ(ConfigManager::getInstance(), m);

  // The Ref lets the test see the removal: it reads false once its node is destroyed.
  engine::Ref<engine::Node> other(engine::Node::Create("Duplicate"));
  other->AddComponent<ConfigManager>();
  engine().Step();  // starts: the first fetches ("NONE" fails in the transport), the duplicate goes
  EXPECT_EQ(ConfigManager::instance.get(), m);
  EXPECT_FALSE(other);  // the duplicate removed itself

  ASSERT_TRUE(PumpUntil([this] { return events_["CONFIG_INIT_OK"] == 1; }));
  // Two more frames give a second CONFIG_INIT_OK the chance to show up; the wait above ends at the
  // first one and would not notice it.
  engine().StepFrames(2);
  EXPECT_EQ(events_["CONFIG_INIT_OK"], 1);  // only the live instance fetched
  EXPECT_EQ(m->getBannerKeyByWeight(), 1);  // empty configuration after a failure
  EXPECT_FALSE(m->getH5EntityByWeight().has_value());
}

TEST_F(ConfigManagerTest, FailedFetchKeepsThePreviousConfiguration) {
  Watch({"CONFIG_INIT_OK"});
  ConfigManager* m = ConfigManager::getInstance();
  // No frame runs in this test, so the manager's own fetch adds no event to the ones counted at
  // the end.
  m->ApplyReply(
      "", R"({"bannerEntities":[{"key":4,"weight":10}],"h5Entities":[{"key":1,"url":"https://p.test"}]})");
  EXPECT_EQ(m->getBannerKeyByWeight(), 4);
  ASSERT_TRUE(m->getH5EntityByWeight().has_value());  // the desktop uses the general list
  EXPECT_EQ(m->getH5EntityByWeight()->url, "https://p.test");
  struct Case {
    const char* ret;
    const char* body;
    const char* log;
  };
  // The first case pairs an error with a readable body: "{}" would parse as a configuration
  // without lists and give banner key 1. Key 4 surviving shows that the error decides before the
  // body is used.
  for (const Case& c : {Case{"connection failed", "{}", "获取配置错误"}, Case{"", "{bad", "解析错误"},
                        Case{"", "[]", "解析错误"}, Case{"", R"({"bannerEntities":{}})", "解析错误"}}) {
    size_t mark = engine::Log::Count();
    m->ApplyReply(c.ret, c.body);
    EXPECT_TRUE(engine::Log::ContainsSince(mark, c.log)) << c.body;
    EXPECT_EQ(m->getBannerKeyByWeight(), 4) << c.body;
  }
  // One good reply and four bad ones: 1 + 4 = 5 events.
  EXPECT_EQ(events_["CONFIG_INIT_OK"], 5);
}

TEST_F(ConfigManagerTest, AHugeReplyTakesOneCappedLogLine) {
  // A 500 whose message is 10 MB, then a 10 MB body that is not a configuration.
  const std::string huge(10 << 20, 'm');
  LoopbackServer server;
  // Atomic because the server's handler reads it while the test thread writes it.
  std::atomic<bool> failing{true};
  server.server().Get("/ad_config.json", [&](const httplib::Request&, httplib::Response& res) {
    if (failing) res.status = 500;
    res.set_content(failing ? R"({"message":")" + huge + "\"}" : "[" + huge + "]", "application/json");
  });
  server.Start();
  ASSERT_TRUE(Config::Load(R"({"configUrl":")" + server.Url("/ad_config.json") + "\"}"));
  Watch({"CONFIG_INIT_OK"});
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const size_t mark = engine::Log::Count();
    if (round == 0)
      ConfigManager::getInstance();  // fetches when it starts
    else
      ConfigManager::getInstance()->Init();
    ASSERT_TRUE(PumpUntil([&] { return events_["CONFIG_INIT_OK"] == round + 1; }));
    size_t linesWithTheReply = 0;
    for (const std::string& line : engine::Log::Since(mark)) {
      EXPECT_LE(line.size(), engine::Log::kMaxLineBytes + 40);
      // Ten m's in a row mark a line that quotes the reply; such a line must also say that it was
      // cut.
      if (line.find("mmmmmmmmmm") != std::string::npos) {
        ++linesWithTheReply;
        EXPECT_NE(line.find("...(cut, "), std::string::npos);
      }
    }
    // The failure's message once (not the body again); the unreadable body once, and why it failed.
    if (round == 0) {
      EXPECT_EQ(linesWithTheReply, 1u);
    } else {
      EXPECT_GE(linesWithTheReply, 1u);
    }
    failing = false;
  }
}

TEST_F(ConfigManagerTest, TreasureBoxPageFromTheOnlineListOrTheBuiltInOne) {
  ASSERT_TRUE(Config::Init());
  auto page = WeightConfig::getH5ConfigEntityByWeight();
  ASSERT_TRUE(page.has_value());  // built-in list: only key 1 has weight
  EXPECT_EQ(page->key, 1);
  EXPECT_FALSE(page->title.empty());

  WeightConfig::SetCustomPropertyReader([](const std::string& key, const std::string&) {
    return key == "IAD_DEFAULT" ? R"([{"key":1,"weight":0,"url":"a"},{"key":3,"weight":"7","url":"c"}])" : "";
  });
  // Key 1 has weight 0, so every draw must give key 3, whose weight "7" counts although it is a
  // text.
  ASSERT_TRUE(WeightConfig::getH5ConfigEntityByWeight().has_value());
  EXPECT_EQ(WeightConfig::getH5ConfigEntityByWeight()->url, "c");

  {
    RecordingHostBridge host;  // on a phone the platform side makes the choice
    ScopedHostBridge scoped(host);
    host.SetResult("com.config.WeightConfig", "getTypeByWeight", "1");
    // Key 1 wins here in spite of its weight 0: the bridge's answer takes the place of the draw.
    EXPECT_EQ(WeightConfig::getH5ConfigEntityByWeight()->url, "a");
    auto calls = host.CallsOf("com.config.WeightConfig", "getTypeByWeight");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"IAD_DEFAULT"});
    host.SetResult("com.config.WeightConfig", "getTypeByWeight", "9");  // names no page
    EXPECT_FALSE(WeightConfig::getH5ConfigEntityByWeight().has_value());
  }

  // The scoped bridge ended with the block above, so the choice is made from the reader's text
  // again.
  WeightConfig::SetCustomPropertyReader([](const std::string&, const std::string&) { return "{oops"; });
  size_t mark = engine::Log::Count();
  EXPECT_FALSE(WeightConfig::getH5ConfigEntityByWeight().has_value());
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "解析错误"));
}

}  // namespace
