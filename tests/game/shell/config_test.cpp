#include "shell/Config.h"

#include <gtest/gtest.h>

#include <cctype>
#include <vector>

#include "ads/H5ConfigEntity.h"
#include "engine/core/log.h"
#include "game/support/shell_fixture.h"
#include "shell/ConfigConst.h"
#include "shell/JsonReader.h"

namespace {

class ConfigTest : public ShellTest {};

TEST_F(ConfigTest, PackedDocumentCarriesTheBuildSettings) {
  ASSERT_TRUE(Config::Init());
  EXPECT_EQ(Config::GetChannelId(), "desktop");
  EXPECT_EQ(Config::GetSwitchUrl(), "NONE");  // offline unless a build names its servers
  EXPECT_EQ(Config::GetConfigUrl(), "NONE");
  EXPECT_TRUE(Config::GetConfig(Config::Release, false));
  EXPECT_FALSE(Config::GetConfig(Config::bUseTopOnSDK, true));
  EXPECT_EQ(Config::GetSignSalt().size(), 3u);

  std::string appId = Config::GetTdGAAppId();
  ASSERT_EQ(appId.size(), 32u);
  for (char c : appId) EXPECT_TRUE(std::isdigit(c) || (c >= 'A' && c <= 'F')) << appId;

  for (const char* key :
       {Config::csjFullID, Config::csjBannerID, Config::csjRewardID, Config::gdtRewardID, Config::gdtBannerID,
        Config::joomobBannerID, Config::joomobRewardID, Config::mtaKey, Config::umengAppKey,
        Config::topOnAppId, Config::topOnAppKey, Config::topOnRewardId, Config::topOnFullId,
        Config::topOnBannerId, Config::docHost, Config::docHostZanthe, Config::staticHostLorvane})
    EXPECT_FALSE(Config::GetConfig(key, "").empty()) << key;
  EXPECT_EQ(ConfigConst::s_server_dir(), "config");

  // The treasure box's built-in landing pages: four providers, only the first weighted.
  std::vector<H5ConfigEntity> pages;
  JsonReader reader("iadDefault");
  ASSERT_TRUE(reader.Read(Config::GetConfig(Config::iadDefault, ""), pages)) << reader.error();
  ASSERT_EQ(pages.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pages[i].key, i + 1);
    EXPECT_EQ(pages[i].weight, i == 0 ? 10 : 0);
    EXPECT_TRUE(pages[i].url.starts_with("https://")) << pages[i].url;
  }
}

TEST_F(ConfigTest, AbsentMembersGiveTheDefaults) {
  ASSERT_TRUE(Config::Load("{}"));
  EXPECT_EQ(Config::GetChannelId(), "NONE");
  EXPECT_EQ(Config::GetSwitchUrl(), "NONE");
  EXPECT_EQ(Config::GetConfigUrl(), "NONE");
  EXPECT_FALSE(Config::GetConfig(Config::Release, false));
  EXPECT_EQ(Config::GetConfig(Config::csjFullID, ""), "");
  EXPECT_EQ(Config::GetConfig("buildCode", 5), 5);
  EXPECT_EQ(Config::GetConfig("missing", "literal"), "literal");  // a literal default stays a text
  size_t mark = engine::Log::Count();
  EXPECT_EQ(Config::GetSignSalt(), "");
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "Config missing: signSalt"));
  EXPECT_EQ(Config::GetTdGAAppId(), "");
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "Config missing: tdGAAppId"));
}

TEST_F(ConfigTest, DocumentThatIsNotAJsonObjectLeavesTheDefaults) {
  for (const char* bad : {"", "{", "[1,2]", "\"text\"", "42", "{\"channelId\": \"a\",}"}) {
    ASSERT_TRUE(Config::Load(R"({"channelId":"earlier"})"));
    size_t mark = engine::Log::Count();
    EXPECT_FALSE(Config::Load(bad)) << bad;
    EXPECT_TRUE(engine::Log::ContainsSince(mark, "Config parse error:")) << bad;
    EXPECT_EQ(Config::GetChannelId(), "NONE") << bad;
  }
}

TEST_F(ConfigTest, MemberOfTheWrongTypeLogsAndGivesTheDefault) {
  ASSERT_TRUE(Config::Load(R"({"release":"yes","channelId":5,"buildCode":"12","csjFullID":true,
                             "bUseTopOnSDK":1,"wxAppSecret":"s3cr3t-value","topOnAppKey":{"a":1},
                             "big":3000000000,"huge":18446744073709551615})",
                           "inline"));
  struct Case {
    std::function<std::string()> read;
    std::string expected;
    const char* errorKey;  // null: reads without an error
  };
  std::vector<Case> cases = {
      {[] { return std::to_string(Config::GetConfig("release", false)); }, "0", "release"},
      {[] { return Config::GetConfig("channelId", "NONE"); }, "5", nullptr},  // numbers read as texts
      {[] { return std::to_string(Config::GetConfig("buildCode", 0)); }, "12", nullptr},  // and back
      {[] { return Config::GetConfig("csjFullID", "def"); }, "def", "csjFullID"},
      {[] { return std::to_string(Config::GetConfig("bUseTopOnSDK", false)); }, "0", "bUseTopOnSDK"},
      {[] { return std::to_string(Config::GetConfig("wxAppSecret", 9)); }, "9", "wxAppSecret"},
      {[] { return Config::GetConfig("topOnAppKey", ""); }, "", "topOnAppKey"},
      {[] { return std::to_string(Config::GetConfig("big", -1)); }, "-1", "big"},
      {[] { return std::to_string(Config::GetConfig("huge", -1)); }, "-1", "huge"},
  };
  for (const Case& c : cases) {
    size_t mark = engine::Log::Count();
    EXPECT_EQ(c.read(), c.expected);
    if (c.errorKey)
      EXPECT_TRUE(engine::Log::ContainsSince(mark, std::string("Config type error: inline ") + c.errorKey));
    else
      EXPECT_EQ(engine::Log::Count(), mark) << c.expected;
    for (const std::string& line : engine::Log::Since(mark))
      EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;  // values never reach the log
  }
}

}  // namespace
