// The credit table: a signed request proves who asks, not how much may be paid, so every task code
// has its largest credit and how often it may be paid, enforced also under concurrent requests.
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "server_fixture.h"

namespace opserver::testing {
namespace {

using nlohmann::json;

class CreditTest : public ServerTest {
 protected:
  json Credit(const Session& s, const std::string& code, const std::string& points, const std::string& cash) {
    return Call("/v1/balance/add_balance_trans/",
                {{"taskCode", code}, {"pointSum", points}, {"cashAmount", cash}}, &s);
  }
  std::pair<int, int> Balance(const Session& s) {
    json data = Call("/v1/balance/query_balance/", {}, &s)["data"];
    return {data["pointBalance"].get<int>(), data["cashBalance"].get<int>()};
  }
};

TEST_F(CreditTest, EveryTaskCodesTableIsEnforced) {
  struct Case {
    const char* code;
    const char* points;
    const char* cash;
    int expected;  // envelope code
    const char* content;
  };
  const Case cases[] = {
      // The sign-in pays through its own route only.
      {"6000", "1000", "0", 403, "该任务不能领取"},
      {"6000", "0", "0", 403, "该任务不能领取"},
      // New-user reward: its cash once, nothing else.
      {"6001", "0", "31", 403, "奖励超出上限"},
      {"6001", "1", "30", 403, "奖励超出上限"},
      {"6001", "0", "30", 200, ""},
      {"6001", "0", "30", 409, "已领取"},
      {"6001", "0", "1", 409, "已领取"},
      // Level rewards: up to the largest doubled level score, and a little cash.
      {"6010", "1600", "0", 200, ""},
      {"6010", "1601", "0", 403, "奖励超出上限"},
      {"6010", "0", "100", 200, ""},
      {"6010", "0", "101", 403, "奖励超出上限"},
      {"6010", "2147483647", "0", 403, "奖励超出上限"},
      {"6010", "2000000000", "2147483647", 403, "奖励超出上限"},
      {"6010", "-1", "0", 400, "参数错误:pointSum"},
      {"6010", "0", "-2147483648", 400, "参数错误:cashAmount"},
      // A daily task: twice a day.
      {"6020", "100", "0", 200, ""},
      {"6020", "0", "1", 403, "奖励超出上限"},
      {"6020", "100", "0", 200, ""},
      {"6020", "1", "0", 409, "今日已领完"},
  };
  Session s = Login("alice");
  int points = 0, cash = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.points + " " + c.cash);
    json reply = Credit(s, c.code, c.points, c.cash);
    EXPECT_EQ(reply["code"], c.expected) << reply.dump();
    EXPECT_EQ(reply["content"], c.content);
    if (c.expected == 200) {
      points += std::stoi(c.points);
      cash += std::stoi(c.cash);
    }
    EXPECT_EQ(Balance(s), std::make_pair(points, cash));  // a refusal leaves the balances alone
  }
  // The daily count starts again the next day; the once-only one does not.
  AdvanceDays(1);
  EXPECT_EQ(Credit(s, "6020", "100", "0")["code"], 200);
  EXPECT_EQ(Credit(s, "6001", "0", "30")["code"], 409);
  // Counts are per player.
  Session b = Login("bob");
  EXPECT_EQ(Credit(b, "6001", "0", "30")["code"], 200);
  // Only the accepted credits are records.
  json page = Call("/v1/balance/query_cash_trans/", {{"startIndex", "1"}}, &s)["data"];
  EXPECT_EQ(page["recordSum"], 2);
}

TEST_F(CreditTest, ConcurrentOverLimitRequestsAreAllRefused) {
  constexpr int kRequests = 200;
  Session s = Login("alice");
  // Half ask for more than one credit may carry; half repeat a once-only reward already paid, or
  // race for the one payment still open.
  std::vector<json> oversized(kRequests / 2), once(kRequests / 2);
  std::latch go(kRequests);
  std::vector<std::thread> threads;
  for (int i = 0; i < kRequests / 2; ++i) {
    threads.emplace_back([&, i] {
      go.arrive_and_wait();
      oversized[i] = SignedPost(port_, "/v1/balance/add_balance_trans/",
                                {{"taskCode", "6010"}, {"pointSum", "2147483647"}, {"cashAmount", "0"}}, &s)
                         .body;
    });
    threads.emplace_back([&, i] {
      go.arrive_and_wait();
      once[i] = SignedPost(port_, "/v1/balance/add_balance_trans/",
                           {{"taskCode", "6001"}, {"pointSum", "0"}, {"cashAmount", "30"}}, &s)
                    .body;
    });
  }
  for (auto& t : threads) t.join();
  int paid = 0;
  for (const json& r : oversized) EXPECT_EQ(r["code"], 403) << r.dump();
  for (const json& r : once) {
    if (r["code"] == 200) {
      ++paid;
    } else {
      EXPECT_EQ(r["code"], 409) << r.dump();
    }
  }
  EXPECT_EQ(paid, 1);  // exactly one of the racing requests got the once-only reward
  EXPECT_EQ(Balance(s), std::make_pair(0, 30));
}

TEST_F(CreditTest, ATableEntryIsCheckedWhenTheSettingsLoad) {
  for (const char* credit : {R"({"maxPointSum": 5})", R"({"per": "week"})", R"({"per": "day", "times": 0})",
                             R"({"per": "day", "maxCashAmount": -1})", R"("daily")"}) {
    SCOPED_TRACE(credit);
    auto doc = nlohmann::ordered_json::parse(kTestSettings);
    doc["tasks"][1]["credit"] = nlohmann::ordered_json::parse(credit);
    std::string error;
    EXPECT_FALSE(Settings::FromJson(doc, &error));
    EXPECT_NE(error.find("tasks[1].credit"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace opserver::testing
