// The shipped goods catalogue and its pictures, and goods taken off sale.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "server_fixture.h"

namespace opserver::testing {
namespace {

using nlohmann::json;

// The shipped settings, signed and logged into as the tests do.
Settings ShippedCatalogueSettings() {
  std::string error;
  auto settings = Settings::Load(OPSERVER_SETTINGS_FILE, &error);
  // ASSERT cannot be used in a function that returns a value. The failure is recorded here and the
  // test settings are returned, so the empty result is not dereferenced.
  EXPECT_TRUE(settings) << error;
  if (!settings) return TestSettings();
  // The test client signs with kTestSalt, so the server has to check with the same salt or every
  // signed call would be refused. The catalogue and the rest stay as shipped.
  settings->salt = kTestSalt;
  settings->loginCodePrefix = "test-";
  return *settings;
}

class ShippedCatalogueTest : public ServerTest {
 protected:
  void SetUp() override {
    // Must come before the base SetUp, so that the server is brought up with the shipped
    // catalogue.
    settings_ = ShippedCatalogueSettings();
    ServerTest::SetUp();
  }
  // The path of an address this server serves, or the address when it is another's.
  std::string OwnPath(const std::string& url) {
    const std::string base = "http://127.0.0.1:" + std::to_string(port_);
    // The slash is part of the comparison, so that port 808 does not match an address on port
    // 8080. Only the base without the slash is cut off, which leaves a path that starts with one.
    return url.rfind(base + "/", 0) == 0 ? url.substr(base.size()) : url;
  }
};

TEST_F(ShippedCatalogueTest, ASignInBuysTheOnlineGoodOf800AndTheListHasMorePages) {
  Session s = Login("lorvane");
  ASSERT_EQ(Call("/v1/sign/update_sign/", {}, &s)["code"], 200);
  json first = Call("/v1/good/query_good/", {{"startIndex", "1"}}, &s)["data"];
  // With at least two pages the first one must be full, which is why the next check can demand
  // exactly pageSize records.
  EXPECT_GE(first["pageSum"].get<int>(), 2);
  ASSERT_EQ(first["recordList"].size(), first["pageSize"].get<size_t>());
  // Only the first page is searched, so the good at 800 without freight has to be among the first
  // records a player sees. The string stays empty if there is none, and the ASSERT then stops the
  // test before an order is tried.
  std::string good800;
  for (const json& g : first["recordList"])
    if (g["price"] == 800 && g["freight"] == 0) good800 = g["id"];
  ASSERT_FALSE(good800.empty()) << first.dump();
  int pages = first["pageSum"];
  json last = Call("/v1/good/query_good/", {{"startIndex", std::to_string(pages)}}, &s)["data"];
  EXPECT_FALSE(last["recordList"].empty());
  // One page past the end is an empty list, not an error.
  EXPECT_TRUE(
      Call("/v1/good/query_good/", {{"startIndex", std::to_string(pages + 1)}}, &s)["data"]["recordList"]
          .empty());

  json order = Call("/v1/trans/add_good_trans/",
                    {{"goodId", good800},
                     {"name", "李四"},
                     {"phoneNum", "13800138000"},
                     {"count", "1"},
                     {"address", "上海市"}},
                    &s);
  ASSERT_EQ(order["code"], 200) << order.dump();
  // 1000 points from the sign-in less 800 for one piece leaves 200, so nothing was added for
  // freight.
  EXPECT_EQ(Call("/v1/balance/query_balance/", {}, &s)["data"]["pointBalance"], 200);
}

TEST_F(ShippedCatalogueTest, OfflineListOffersCheapPostedAndDearGoodsWithServedSvgPictures) {
  json list = json::parse(Get("/quindar/goods/list").second);
  ASSERT_EQ(list["code"], 0);
  // Collected over the whole list and checked once after the loop, since the three kinds may be
  // three different goods.
  bool has300 = false, posted = false, dear = false;
  for (const json& g : list["data"]) {
    SCOPED_TRACE(g.dump());
    has300 = has300 || g["price"] == 300;
    posted = posted || g["priceExpress"].get<int>() > 0;
    dear = dear || g["price"].get<int>() > 1000;
    EXPECT_NE(g["name"], "拼图玩具");  // shipped off sale
    for (const char* key : {"coverUrl", "coverUrlBig"}) {
      std::string type;
      // The third value, the content type, comes back through the pointer. Both sizes of each
      // picture are really fetched, so a catalogue entry whose file is absent fails here.
      auto [status, body] = Get(OwnPath(g[key]), &type);
      EXPECT_EQ(status, 200) << key;
      EXPECT_EQ(type, "image/svg+xml") << key;
      // The body must start with the tag itself; even an XML declaration before it would fail.
      EXPECT_EQ(body.rfind("<svg", 0), 0u) << key;
    }
  }
  EXPECT_TRUE(has300 && posted && dear);
}

TEST_F(ServerTest, APictureInTheDataFolderIsServedBeforeTheShippedOne) {
  // The stream is a temporary, closed at the end of the statement, so the file is complete on disk
  // before the first Get. The name is that of a shipped picture, while extra.svg below exists only
  // in the data folder.
  std::ofstream(std::filesystem::path(dir_) / "pictures" / "good_cup.svg") << "<svg>mine</svg>";
  std::ofstream(std::filesystem::path(dir_) / "pictures" / "extra.svg") << "<svg>extra</svg>";
  EXPECT_EQ(Get("/pictures/good_cup.svg").second, "<svg>mine</svg>");
  EXPECT_EQ(Get("/pictures/extra.svg").second, "<svg>extra</svg>");
  EXPECT_EQ(Get("/pictures/good_cable.svg").second.rfind("<svg", 0), 0u);  // shipped
  EXPECT_EQ(Get("/pictures/missing.svg").first, 404);
  // A path that steps up out of the pictures folder is answered like a missing picture.
  EXPECT_EQ(Get("/pictures/../settings.json").first, 404);
}

TEST_F(ServerTest, ADataFolderFromBeforeTheOnSaleFlagGetsIt) {
  // Stops the server first, so that the table is altered while no server has the database open.
  server_.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ + "/operator.db").c_str(), &db), SQLITE_OK);
  // Takes the column away to get the older table layout.
  EXPECT_EQ(sqlite3_exec(db, "ALTER TABLE goods DROP COLUMN on_sale", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // With one of the three goods off sale the list must have 2. A start that added the column but
  // did not store the catalogue's flag would still list 3.
  settings_.goods[0].onSale = false;
  // Start and not Restart, as the server is already gone.
  Start();
  EXPECT_EQ(json::parse(Get("/quindar/goods/list").second)["data"].size(), 2u);
}

TEST_F(ServerTest, AGoodOffSaleOrDroppedFromTheCatalogueIsListedNowhereAndCannotBeOrdered) {
  // Good 1 off sale, good 3 dropped from the catalogue; good 2 stays.
  settings_.goods[0].onSale = false;
  // Removes the last entry, good 3. The server has already run with all three goods, so a good
  // that is known from an earlier start must vanish as well.
  settings_.goods.pop_back();
  Restart();
  Session s = Login("alice");
  // Gives alice points to spend, so the 404s below come from the goods and not from an empty
  // balance.
  Call("/v1/balance/add_balance_trans/", {{"taskCode", "6010"}, {"pointSum", "1000"}, {"cashAmount", "0"}},
       &s);

  json page = Call("/v1/good/query_good/", {{"startIndex", "1"}}, &s)["data"];
  // The total counts only goods on sale, so the page count cannot promise more than the list
  // holds.
  EXPECT_EQ(page["recordSum"], 1);
  ASSERT_EQ(page["recordList"].size(), 1u);
  EXPECT_EQ(page["recordList"][0]["id"], "2");
  json list = json::parse(Get("/quindar/goods/list").second);
  ASSERT_EQ(list["data"].size(), 1u);
  EXPECT_EQ(list["data"][0]["id"], 2);

  // Both services are tried for both goods: being off sale and being dropped must look the same to
  // a buyer, as if the good did not exist.
  for (const char* id : {"1", "3"}) {
    SCOPED_TRACE(id);
    json online = Call(
        "/v1/trans/add_good_trans/",
        {{"goodId", id}, {"name", "a"}, {"phoneNum", "13800138000"}, {"count", "1"}, {"address", "b"}}, &s);
    EXPECT_EQ(online["code"], 404);
    EXPECT_EQ(online["content"], "商品不存在");
    json offline = json::parse(Get(std::string("/quindar/order/submit?userId=dev1&productId=") + id +
                                   "&name=a&phone=13800138000&address=b")
                                   .second);
    EXPECT_EQ(offline["code"], 404);
    EXPECT_EQ(offline["flag"], false);
  }
  // Neither refused order took points.
  EXPECT_EQ(Call("/v1/balance/query_balance/", {}, &s)["data"]["pointBalance"], 1000);
}

}  // namespace
}  // namespace opserver::testing
