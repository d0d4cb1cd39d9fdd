// Goods orders of both kinds: concurrent orders never overdraw, no name, phone or address reaches the
// log, and the operator marks orders shipped.
#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "log.h"
#include "operator_command.h"
#include "server_fixture.h"

namespace opserver::testing {
namespace {

using nlohmann::json;

// Each test starts its own server on a new, empty data folder, so points and orders never carry
// over. Online orders need a logged-in session and signed fields; offline ones name their user in
// the query.
class OrdersTest : public ServerTest {
 protected:
  // A failed ASSERT leaves only this helper, so the calling test would run on without the points.
  void GivePoints(const Session& s, int points) {
    ASSERT_EQ(
        Call("/v1/balance/add_balance_trans/",
             {{"taskCode", "6010"}, {"pointSum", std::to_string(points)}, {"cashAmount", "0"}}, &s)["code"],
        200);
  }
  // Uses SignedPost rather than Call, so a refusal is read from the body's code and the HTTP
  // status goes unchecked. Each call makes its own client, which lets many threads order at once.
  json OrderOnline(const Session& s, const std::string& goodId, const std::string& name = "张三",
                   const std::string& phone = "13800001111", const std::string& address = "北京市") {
    return SignedPost(port_, "/v1/trans/add_good_trans/",
                      {{"goodId", goodId},
                       {"name", name},
                       {"phoneNum", phone},
                       {"count", "1"},
                       {"address", address}},
                      &s)
        .body;
  }
  // The query goes into the URL as given, so callers pass only text that needs no escaping. A
  // reply that is not JSON makes parse throw, which fails the test.
  json OrderOffline(const std::string& query) {
    return json::parse(Get("/quindar/order/submit?" + query).second);
  }
  // Runs the command in this process on the running server's settings and data folder, so the next
  // HTTP query must show its effect. The output is returned even when the return code is not the
  // expected one.
  std::string Operator(const std::vector<std::string>& args, int expectRc = 0) {
    std::string out;
    EXPECT_EQ(RunOperatorCommand(settings_, dir_, args, &out), expectRc) << out;
    return out;
  }
};

TEST_F(OrdersTest, ConcurrentOrdersWithPointsForOnePlaceExactlyOne) {
  constexpr int kOrders = 40;
  Session s = Login("alice");
  GivePoints(s, 300);  // good 1 costs 300
  std::vector<json> replies(kOrders);
  // Holds each thread until all 40 exist, so the orders compete instead of finishing one by one
  // while threads are still being created.
  std::latch go(kOrders);
  std::vector<std::thread> threads;
  for (int i = 0; i < kOrders; ++i)
    threads.emplace_back([&, i] {
      go.arrive_and_wait();
      // Each thread writes only its own element and the vector never grows, so no lock is needed;
      // the replies are read after the joins.
      replies[i] = OrderOnline(s, "1");
    });
  for (auto& t : threads) t.join();
  int placed = 0;
  for (const json& r : replies) {
    if (r["code"] == 200) {
      ++placed;
    } else {
      // With 300 points and a price of 300, one order takes the balance to 0 and the other 39 must
      // be refused.
      EXPECT_EQ(r["code"], 409) << r.dump();
      EXPECT_EQ(r["content"], "积分不足");
    }
  }
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(Call("/v1/balance/query_balance/", {}, &s)["data"]["pointBalance"], 0);
  EXPECT_EQ(Call("/v1/trans/query_good_trans/", {}, &s)["data"].size(), 1u);
  // The credit and the one payment are the only points records.
  json points = Call("/v1/balance/query_point_trans/", {{"startIndex", "1"}}, &s)["data"];
  // Stops here on a mismatch, since the lines below index the list. The newest record comes first:
  // record 0 is the payment, 300 - 300 = 0.
  ASSERT_EQ(points["recordSum"], 2);
  EXPECT_EQ(points["recordList"][0]["sum"], -300);
  EXPECT_EQ(points["recordList"][0]["balanceNow"], 0);
}

TEST_F(OrdersTest, NoNamePhoneOrAddressReachesTheLog) {
  // Odd values, so a match in the log is unlikely to be chance; the shared start Zq7 also catches
  // a name or address that was cut short.
  const std::string name = "Zq7Name", phone = "13912345678", address = "Zq7Addr";
  Session s = Login("alice");
  GivePoints(s, 300);
  SetDebugLog(true);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(OrderOnline(s, "1", name, phone, address)["code"], 200);
  EXPECT_EQ(OrderOnline(s, "1", name, phone, address)["code"], 409);                         // points spent
  EXPECT_EQ(OrderOnline(s, "99", name, phone, address)["code"], 404);                        // unknown good
  EXPECT_EQ(OrderOnline(s, "1", name, phone + "x", address)["code"], 400);                   // bad phone
  EXPECT_EQ(OrderOnline(s, "1", name + std::string(40, 'z'), phone, address)["code"], 400);  // long name
  const std::string q = "userId=dev1&name=" + name + "&phone=" + phone + "&address=" + address;
  EXPECT_EQ(OrderOffline(q + "&productId=1")["code"], 0);
  EXPECT_EQ(OrderOffline(q + "&productId=99")["code"], 404);
  EXPECT_EQ(OrderOffline(q + "x&productId=1")["code"], 0);
  EXPECT_EQ(OrderOffline("userId=dev1&productId=1&name=" + name + "&phone=" + phone +
                         "x&address=" + address)["code"],
            400);
  Get("/quindar/order/list?userId=dev1");
  Call("/v1/trans/query_good_trans/", {}, &s);
  const std::string log = ::testing::internal::GetCapturedStderr();
  SetDebugLog(false);
  EXPECT_NE(log.find("request path: /quindar/order/submit"), std::string::npos)
      << log;  // the log was captured
  for (const std::string& secret : {name, phone, address, std::string("Zq7")})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << "\n" << log;
}

TEST_F(OrdersTest, TheOperatorMarksEitherKindOfOrderShipped) {
  Session s = Login("alice");
  GivePoints(s, 300);
  json online = OrderOnline(s, "1");
  ASSERT_EQ(online["code"], 200);
  ASSERT_EQ(OrderOffline("userId=dev1&productId=2&name=a&phone=13800001111&address=b")["code"], 0);
  ASSERT_EQ(OrderOffline("userId=dev2&productId=2&name=a&phone=13800001111&address=b")["code"], 0);
  const std::string onlineId = online["data"]["id"];
  // Fetches the list anew on each call, so the status is current; data[0] is the one order that
  // user placed.
  const auto offline = [&](const char* user) {
    return json::parse(Get(std::string("/quindar/order/list?userId=") + user).second)["data"][0];
  };
  const std::string offlineId = std::to_string(offline("dev1")["id"].get<int>());
  EXPECT_EQ(Call("/v1/trans/query_good_trans/", {}, &s)["data"][0]["shipStatus"], "0");
  EXPECT_EQ(offline("dev1")["status"], 0);

  EXPECT_EQ(Operator({"ship-order", onlineId}), "order " + onlineId + " shipped");
  EXPECT_EQ(Call("/v1/trans/query_good_trans/", {}, &s)["data"][0]["shipStatus"], "1");
  EXPECT_EQ(offline("dev1")["status"], 0);  // the other kind's order of the same number is not touched
  EXPECT_EQ(Operator({"ship-service-order", offlineId}), "order " + offlineId + " shipped");
  EXPECT_EQ(offline("dev1")["status"], 1);
  EXPECT_EQ(offline("dev2")["status"], 0);
  // Shipping twice is not an error: the return code stays 0 and only the message differs.
  EXPECT_EQ(Operator({"ship-order", onlineId}), "order " + onlineId + " was already shipped");

  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"ship-order", "999"}, {"ship-service-order", "999"}, {"ship-order", "0"}, {"ship-order", "x"}})
    EXPECT_EQ(Operator(bad, 1).empty(), false) << bad[0] << " " << bad[1];
}

}  // namespace
}  // namespace opserver::testing
