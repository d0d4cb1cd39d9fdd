// The switch-config documents, fetched with GET and the "random" query as the game does.
#include <gtest/gtest.h>

#include <fstream>

#include "server_fixture.h"

namespace opserver::testing {
namespace {

using nlohmann::json;

class SwitchConfigTest : public ServerTest {
 protected:
  // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
  // statement, so the file is complete before the next request.
  void WriteData(const char* name, const std::string& text) {
    std::ofstream(std::filesystem::path(dir_) / name, std::ios::binary) << text;
  }
};

TEST_F(SwitchConfigTest, DocumentsComeFromTheSettings) {
  auto [status, text] = Get("/config/switch_list.json?random=1700000000&");
  ASSERT_EQ(status, 200);
  // Compares the raw text, so key order matters: sorted keys would put vers_audit before
  // vers_games_off.
  EXPECT_EQ(
      text,
      R"([{"channelId":"desktop","vers_ad_off":["1.0.1"],"vers_games_off":[],"vers_audit":["1.0.3"]}])");
  auto [adStatus, ad] = Get("/config/ad_config.json?random=1700000000&");
  ASSERT_EQ(adStatus, 200);
  EXPECT_EQ(json::parse(ad)["rewardEntities"], json::parse(R"([{"key":2,"weight":10}])"));
  // The query only defeats caches.
  EXPECT_EQ(Get("/config/switch_list.json").second, text);
  // The dot in the path is literal, not a pattern that matches any character.
  EXPECT_EQ(Get("/config/switch_listXjson").first, 404);
}

// No restart follows the writes, so the running server must pick up each file on its next request,
// and go back to the settings once a file is damaged.
TEST_F(SwitchConfigTest, DataFolderFilesOverrideUnlessDamaged) {
  WriteData("switch_list.json", R"([{"channelId":"other"}])");
  WriteData("ad_config.json", R"({"bannerEntities":[{"key":3,"weight":1}]})");
  EXPECT_EQ(Get("/config/switch_list.json?random=1&").second, R"([{"channelId":"other"}])");
  EXPECT_EQ(json::parse(Get("/config/ad_config.json?random=1&").second)["bannerEntities"][0]["key"], 3);

  // Well-formed JSON of the wrong type counts as damaged too: the switch list must be an array.
  WriteData("switch_list.json", R"({"not":"a list"})");
  WriteData("ad_config.json", "{broken");
  EXPECT_EQ(json::parse(Get("/config/switch_list.json?random=2&").second)[0]["channelId"], "desktop");
  EXPECT_EQ(json::parse(Get("/config/ad_config.json?random=2&").second)["rewardEntities"][0]["key"], 2);
}

}  // namespace
}  // namespace opserver::testing
