// Goods on the account server (paid with account points) and on the goods-order service.
#include <gtest/gtest.h>

#include <algorithm>

#include "server_fixture.h"

namespace opserver::testing {
namespace {

using nlohmann::json;

class GoodsTest : public ServerTest {
 protected:
  // The fields carry stray blanks on purpose, among them the full-width space (the bytes e3 80 80)
  // before the address, so each order placed here also tests the trimming. The blanks and the &
  // inside the address must survive.
  json Order(const Session& s, const std::string& goodId, const std::string& count = "1") {
    return Call("/v1/trans/add_good_trans/",
                {{"goodId", goodId},
                 {"name", " 张三 "},
                 {"phoneNum", "13800001111 "},
                 {"count", count},
                 {"address", "\xe3\x80\x80北京市朝阳区 1号 & 2号 "}},
                &s);
  }
  int Points(const Session& s) { return Call("/v1/balance/query_balance/", {}, &s)["data"]["pointBalance"]; }
};

TEST_F(GoodsTest, CatalogueIsPagedInPositionOrderWithPicturesFromThisServer) {
  Session s = Login("alice");
  json page = Call("/v1/good/query_good/", {{"startIndex", "1"}}, &s)["data"];
  EXPECT_EQ(page["pageIndex"], 1);
  // Three goods at two to a page make 2 pages, the second with one record.
  EXPECT_EQ(page["pageSum"], 2);
  EXPECT_EQ(page["recordSum"], 3);
  ASSERT_EQ(page["recordList"].size(), 2u);
  // Good 2 comes before good 1, so the order is the catalogue's position and not the id.
  EXPECT_EQ(page["recordList"][0]["id"], "2");
  // A picture on another host keeps its address. The one below gets this server's host and the
  // port in use, which is why the expected text is built at run time.
  EXPECT_EQ(page["recordList"][0]["poster"], "http://example.invalid/b.png");
  EXPECT_EQ(page["recordList"][1]["name"], "保温杯");
  EXPECT_EQ(page["recordList"][1]["poster"], "http://127.0.0.1:" + std::to_string(port_) + "/pictures/a.png");
  EXPECT_TRUE(page["recordList"][1].contains("creatTime"));
  // Past the last page the asked index is echoed with an empty list, while an index below 1 or an
  // empty one is a parameter error.
  page = Call("/v1/good/query_good/", {{"startIndex", "3"}}, &s)["data"];
  EXPECT_EQ(page["pageIndex"], 3);
  EXPECT_TRUE(page["recordList"].empty());
  for (const char* bad : {"0", "-1", ""})
    EXPECT_EQ(Call("/v1/good/query_good/", {{"startIndex", bad}}, &s)["content"], "参数错误:startIndex")
        << bad;
}

TEST_F(GoodsTest, OrderTakesPointsOnlyWhenItIsPlaced) {
  Session s = Login("alice");
  // 400 points pay for one good 1 at 300 but not for two at 600, which the last refusal below
  // relies on.
  Call("/v1/balance/add_balance_trans/", {{"taskCode", "6010"}, {"pointSum", "400"}, {"cashAmount", "0"}},
       &s);

  // Plain letters of one byte each, so the lengths are 33 and 201 whether bytes or characters are
  // counted.
  const std::string longName(33, 'n'), longAddress(201, 'a');
  // Each row spoils one thing in an otherwise valid order. Six pieces at 300 would also cost more
  // than the 400 in hand, yet the answer is 400 for the count: the fields are checked before the
  // points. A name or address of blanks alone, full-width ones included, counts as empty after
  // trimming. The last row has valid fields and fails on points only.
  const struct {
    const char* goodId;
    const char* count;
    std::string name, phone, address;
    int code;
    const char* content;
  } refusals[] = {
      {"99", "1", "张三", "13800001111", "x", 404, "商品不存在"},
      {"abc", "1", "张三", "13800001111", "x", 400, "参数错误:goodId"},
      {"1", "0", "张三", "13800001111", "x", 400, "参数错误:count"},
      {"1", "-1", "张三", "13800001111", "x", 400, "参数错误:count"},
      {"1", "6", "张三", "13800001111", "x", 400, "参数错误:count"},
      {"1", "1.5", "张三", "13800001111", "x", 400, "参数错误:count"},
      {"1", "1", " \xe3\x80\x80 ", "13800001111", "x", 400, "参数错误:name"},
      {"1", "1", longName, "13800001111", "x", 400, "参数错误:name"},
      {"1", "1", "张三", "12a", "x", 400, "参数错误:phoneNum"},
      {"1", "1", "张三", " ", "x", 400, "参数错误:phoneNum"},
      {"1", "1", "张三", "13800001111", "  ", 400, "参数错误:address"},
      {"1", "1", "张三", "13800001111", longAddress, 400, "参数错误:address"},
      {"1", "1", "张三", "13800001111", "a\nb", 400, "参数错误:address"},
      {"1", "2", "张三", "13800001111", "x", 409, "积分不足"},
  };
  for (const auto& r : refusals) {
    // Names the row in any failure below, as the loop's checks share the same lines.
    SCOPED_TRACE(std::string(r.goodId) + " " + r.count + " " + r.name + " " + r.phone + " " + r.address);
    json reply = Call("/v1/trans/add_good_trans/",
                      {{"goodId", r.goodId},
                       {"name", r.name},
                       {"phoneNum", r.phone},
                       {"count", r.count},
                       {"address", r.address}},
                      &s);
    EXPECT_EQ(reply["code"], r.code);
    EXPECT_EQ(reply["content"], r.content);
  }
  // Checked once after all the refusals: a single one that took points or stored an order would
  // show here.
  EXPECT_EQ(Points(s), 400);
  EXPECT_TRUE(Call("/v1/trans/query_good_trans/", {}, &s)["data"].empty());

  json order = Order(s, "1");
  ASSERT_EQ(order["code"], 200) << order.dump();
  EXPECT_EQ(order["data"]["goodName"], "保温杯");
  EXPECT_EQ(order["data"]["amount"], 300);
  EXPECT_EQ(order["data"]["name"], "张三");  // trimmed
  EXPECT_EQ(order["data"]["phoneNum"], "13800001111");
  EXPECT_EQ(order["data"]["address"], "北京市朝阳区 1号 & 2号");
  EXPECT_EQ(order["data"]["shipStatus"], "0");
  EXPECT_FALSE(order["data"]["orderId"].get<std::string>().empty());
  // 400 less 300 leaves 100.
  EXPECT_EQ(Points(s), 100);
  // The second argument is the good's id, not a count: this buys one piece of good 2 at 80, and
  // 100 becomes 20.
  EXPECT_EQ(Order(s, "2")["code"], 200);
  EXPECT_EQ(Points(s), 20);

  json list = Call("/v1/trans/query_good_trans/", {}, &s);
  ASSERT_EQ(list["code"], 200);
  ASSERT_EQ(list["data"].size(), 2u);
  // The latest order comes first.
  EXPECT_EQ(list["data"][0]["goodId"], "2");
  EXPECT_EQ(list["data"][1]["goodId"], "1");
  // Another player sees none of them.
  Session bob = Login("bob");
  EXPECT_TRUE(Call("/v1/trans/query_good_trans/", {}, &bob)["data"].empty());
}

TEST_F(GoodsTest, OrderServiceListsSubmitsAndRefusesInItsOwnReplyForm) {
  auto [status, text] = Get("/quindar/goods/list");
  ASSERT_EQ(status, 200);
  json list = json::parse(text);
  EXPECT_EQ(list["flag"], true);
  // This service reports success as code 0 with flag true, where the account server uses 200.
  EXPECT_EQ(list["code"], 0);
  ASSERT_EQ(list["data"].size(), 3u);
  // Ids are numbers here but strings on the account server, so the two lists cannot be compared
  // field by field.
  EXPECT_EQ(list["data"][0]["id"], 2);
  EXPECT_EQ(list["data"][2]["priceExpress"], 5);
  EXPECT_EQ(list["data"][1]["summary"], "杯");
  EXPECT_EQ(list["data"][1]["coverUrlBig"],
            "http://127.0.0.1:" + std::to_string(port_) + "/pictures/a_big.png");

  // Once decoded, the value holds &, =, # and ?. Decoding before the query is split would cut the
  // address at the & and make the rest a parameter of its own.
  const std::string address = "%E5%8C%97%E4%BA%AC%20%26%20x%3Dy%23%3F";  // "北京 & x=y#?"
  // Seven refusals and then one valid order, so dev1 ends up with exactly one. The fourth row
  // leaves the address out altogether, while the seventh sends only an encoded full-width space;
  // both are a 400. Most rows end in a bare &, which must not disturb the parsing.
  const struct {
    std::string query;
    int code;
  } cases[] = {
      {"userId=dev1&productId=99&name=a&phone=13800001111&address=b&", 404},
      {"userId=dev1&productId=x&name=a&phone=13800001111&address=b&", 400},
      {"userId=&productId=1&name=a&phone=13800001111&address=b&", 400},
      {"userId=dev1&productId=1&name=a&phone=13800001111&", 400},
      {"userId=dev1&productId=1&name=%20%20&phone=13800001111&address=b&", 400},
      {"userId=dev1&productId=1&name=a&phone=1380000x&address=b&", 400},
      {"userId=dev1&productId=1&name=a&phone=13800001111&address=%E3%80%80&", 400},
      {"userId=dev1&productId=1&name=%20%E5%BC%A0&phone=13800001111&address=" + address + "&", 0},
  };
  for (const auto& c : cases) {
    auto [code, body] = Get("/quindar/order/submit?" + c.query);
    // The HTTP status is 200 even for a refusal; the outcome is in the body's code and flag.
    ASSERT_EQ(code, 200) << c.query;
    json reply = json::parse(body);
    EXPECT_EQ(reply["code"], c.code) << c.query;
    EXPECT_EQ(reply["flag"], c.code == 0) << c.query;
    // Reads as: a refusal must come with a text in desc. A success is not held to that.
    EXPECT_FALSE(c.code != 0 && reply["desc"].get<std::string>().empty()) << c.query;
  }

  json orders = json::parse(Get("/quindar/order/list?userId=dev1&ts=0001%2F1%2F1%200%3A00%3A00&").second);
  EXPECT_EQ(orders["flag"], true);
  // One order only, so none of the refused submissions was stored.
  ASSERT_EQ(orders["data"].size(), 1u);
  // The service is unsigned: the list leaves out the phone and the address.
  std::vector<std::string> keys;
  // The whole set of keys is compared, not just the absence of two, so any field added to this
  // reply fails the test until it is listed here.
  for (const auto& [key, value] : orders["data"][0].items()) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"addressee", "createdTime", "expressInfo", "id", "product",
                                            "status", "userId"}));
  EXPECT_EQ(orders["data"][0]["addressee"], "张");  // trimmed
  EXPECT_EQ(orders["data"][0]["status"], 0);
  EXPECT_EQ(orders["data"][0]["product"]["name"], "保温杯");
  // A user without orders gets an empty list; a request without a userId is an error.
  EXPECT_TRUE(json::parse(Get("/quindar/order/list?userId=dev2&").second)["data"].empty());
  EXPECT_EQ(json::parse(Get("/quindar/order/list").second)["code"], 400);
}

}  // namespace
}  // namespace opserver::testing
