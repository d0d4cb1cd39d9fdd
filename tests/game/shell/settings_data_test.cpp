/*
 * Drives SettingsData through the inputs it depends on: the application id and version given to
 * Restart, the config loaded as JSON, and the ad switch list. The id selects the flavour and the
 * policy page, the config hosts complete the page address, and release, channel and version
 * together decide IsDebug. The page tests install a RecordingHostBridge for one scope and compare
 * its calls with the URLs the device opened, so the route of each page is visible. The last test
 * samples the reward score.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdwSwitchListEntity.h"
#include "engine/core/log.h"
#include "engine/services/device.h"
#include "game/support/shell_fixture.h"
#include "platform/RecordingHostBridge.h"
#include "shell/Config.h"
#include "shell/SettingsData.h"

namespace {

constexpr const char* kHosts =
    R"({"release":true,"channelId":"desktop","docHost":"doc.example.test","docHostZanthe":"z.example.test",
        "staticHostLorvane":"static.example.test"})";

class SettingsDataTest : public ShellTest {};

TEST_F(SettingsDataTest, FlavourIsTheExactApplicationId) {
  struct Case {
    const char* appId;
    int flavour;  // index into the predicates below, -1 = none
  };
  const std::vector<bool (*)()> predicates = {
      SettingsData::IsProductionLorvane,  SettingsData::IsProductionZanthe,
      SettingsData::IsMirthwellQuellmoor, SettingsData::IsProductionPellaton,
      SettingsData::IsProcutionDravik,    SettingsData::IsMirthwellVelbrook};
  // The index says which single predicate may be true. The three -1 rows are near misses: a
  // capital letter, a trailing space and an unrelated id that contains a flavour name must match
  // no predicate.
  for (const Case& c : {Case{"com.tarnwick.idiom.lorvane", 0}, Case{"com.tarnwick.idiom.zanthe", 1},
                        Case{"com.quellmoor.mirthwell", 2}, Case{"com.tarnwick.idiom.pellaton", 3},
                        Case{"com.tarnwick.idiom.brontal", 4}, Case{"com.tarnwick.mirthwell", 5},
                        Case{"com.tarnwick.idiom.Lorvane", -1}, Case{"com.tarnwick.idiom.lorvane ", -1},
                        Case{"com.lorvane.brainteaser", -1}}) {
    Restart(c.appId);
    for (size_t i = 0; i < predicates.size(); ++i)
      EXPECT_EQ(predicates[i](), int(i) == c.flavour) << c.appId << " predicate " << i;
    // IsOpenAD is false only for the id of index 3; ids without a flavour still get true.
    EXPECT_EQ(SettingsData::IsOpenAD(), c.flavour != 3) << c.appId;
  }
}

TEST_F(SettingsDataTest, AuditBuildComesFromReleaseAndTheSwitchList) {
  Restart("", "1.0.3");
  // Version 1.0.3 is listed for two channels, but only the "desktop" entry counts here because the
  // configs below name that channel.
  const char* list = R"([{"channelId":"other","vers_audit":["1.0.3"]},
                         {"channelId":"desktop","vers_audit":["1.0.2","1.0.3"]}])";
  ASSERT_TRUE(AdwSwitchListEntity::GetInstance().Init(list));

  ASSERT_TRUE(Config::Load(R"({"channelId":"desktop"})"));
  EXPECT_TRUE(SettingsData::IsDebug());  // no "release": always an audit build
  ASSERT_TRUE(Config::Load(R"({"channelId":"desktop","release":false})"));
  EXPECT_TRUE(SettingsData::IsDebug());
  ASSERT_TRUE(Config::Load(R"({"channelId":"desktop","release":true})"));
  EXPECT_TRUE(SettingsData::IsDebug());  // the running version is listed for this channel

  // Listed versions match as whole strings: a longer number, a trailing space and a prefix all
  // fail. The release config loaded above has to survive Restart, since a config without "release"
  // would turn IsDebug true.
  for (const char* version : {"1.0.30", "1.0.3 ", "1.0"}) {
    Restart("", version);
    EXPECT_FALSE(SettingsData::IsDebug()) << version;
  }
  Restart("", "1.0.3");
  AdwSwitchListEntity::GetInstance().Init();  // before the switch list arrives
  EXPECT_FALSE(SettingsData::IsDebug());
}

// Pages of the web page panel go to the host's web view; the others to the device's browser.
TEST_F(SettingsDataTest, PolicyPagesByFlavourTakeTheirRoute) {
  struct Case {
    const char* appId;
    bool privacy;
    const char* url;
    bool inPanel;  // else the device's browser
  };
  const std::vector<Case> cases = {
      {"com.tarnwick.idiom.lorvane", true, "https://static.example.test/lrvqa/privacy_lrvqa.html", true},
      {"com.tarnwick.idiom.lorvane", false, "https://static.example.test/lrvqa/agreement_lrvqa.html", true},
      {"com.tarnwick.idiom.zanthe", true, "https://z.example.test/doc/privacy_zanthe.html", true},
      {"com.tarnwick.idiom.zanthe", false, "https://z.example.test/doc/agreement_zanthe.html", true},
      {"com.quellmoor.mirthwell", true, "https://doc.example.test/doc/privacy_brain.html?t=20220110", false},
      {"com.quellmoor.mirthwell", false, "https://doc.example.test/doc/agreement.html", false},
      {"com.lorvane.brainteaser", true, "https://doc.example.test/doc/privacy.html", true},
      {"com.lorvane.brainteaser", false, "https://doc.example.test/doc/agreement.html", false},
  };
  for (const Case& c : cases) {
    Restart(c.appId);
    ASSERT_TRUE(Config::Load(kHosts));
    RecordingHostBridge host;
    ScopedHostBridge scope(host);
    c.privacy ? SettingsData::OpenPrivacy() : SettingsData::OpenAgreement();
    // Rows that expect an empty browser list follow rows that opened a page there, so this relies
    // on Restart giving a device with no opened URLs.
    const auto& browser = engine().Get<engine::Device>().openedUrls();
    const auto webView = host.CallsOf("com.tarnwick.utils.UtilSystem", "startWebView");
    if (c.inPanel) {
      ASSERT_EQ(webView.size(), 1u) << c.url;
      EXPECT_EQ(webView[0].args, std::vector<std::string>{c.url});
      EXPECT_TRUE(browser.empty());
    } else {
      EXPECT_TRUE(webView.empty()) << c.url;
      EXPECT_EQ(browser, std::vector<std::string>{c.url});
    }
    // The total equals the startWebView count, so opening a page makes no other host call, and a
    // browser page makes none at all.
    EXPECT_EQ(host.calls().size(), webView.size()) << c.url;
  }
}

TEST_F(SettingsDataTest, BadPageHostOpensNothing) {
  // Three ways to have no usable host: the key is absent, the value carries a path and query, or
  // it contains a space. In each case both pages must stay closed and the log must name docHost.
  for (const char* config : {R"({})", R"({"docHost":"evil.test/x?"})", R"({"docHost":"a b"})"}) {
    ASSERT_TRUE(Config::Load(config));
    RecordingHostBridge host;
    ScopedHostBridge scope(host);
    size_t mark = engine::Log::Count();
    SettingsData::OpenPrivacy();
    SettingsData::OpenAgreement();
    EXPECT_TRUE(host.calls().empty()) << config;
    EXPECT_TRUE(engine().Get<engine::Device>().openedUrls().empty()) << config;
    EXPECT_TRUE(engine::Log::ContainsSince(mark, "page host missing: docHost")) << config;
  }
}

TEST_F(SettingsDataTest, RewardScoreIsDrawnFrom200To799) {
  // Both start values lie outside the expected range on the far side, so the first draw replaces
  // them.
  int low = 1000, high = 0;
  for (int i = 0; i < 4000; ++i) {
    int s = SettingsData::GetRewardScore(i);
    low = std::min(low, s);
    high = std::max(high, s);
  }
  // The range holds 600 scores, so 4000 even draws hit each about 6.7 times on average, which
  // makes reaching both ends very likely.
  EXPECT_EQ(low, 200);
  EXPECT_EQ(high, 799);
}

}  // namespace
