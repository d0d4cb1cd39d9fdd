// The rules the game's cash flows rely on: refusals of withdrawals and sign-ins change no balance,
// concurrent sign-ins of one player credit once, concurrent full withdrawals never overdraw, quick
// tiers follow the series, and the operator's command moves the day and credits cash.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "operator_command.h"
#include "server_fixture.h"

namespace opserver::testing {
namespace {

using json = nlohmann::json;

class CashRulesTest : public ServerTest {
 protected:
  // Hands back the whole data object, so a test can compare two snapshots with == and catch a
  // change in any field, points as well as cash.
  json Balance(const Session& s) { return Call("/v1/balance/query_balance/", {}, &s)["data"]; }
  // Pays through task 6010 with zero points, so only the cash moves. That task takes at most 100
  // cash in one credit, so a larger value is refused here. The ASSERT leaves only this helper: the
  // calling test runs on with the failure recorded.
  void Credit(const Session& s, int cents) {
    ASSERT_EQ(
        Call("/v1/balance/add_balance_trans/",
             {{"taskCode", "6010"}, {"pointSum", "0"}, {"cashAmount", std::to_string(cents)}}, &s)["code"],
        200);
  }
  // Runs the command in this process on the fixture's settings and data folder while the server is
  // up. The output is shown if the return code is not the expected one, and is returned so that a
  // test can look into it.
  std::string Operator(const std::vector<std::string>& args, int expectRc = 0) {
    std::string out;
    EXPECT_EQ(RunOperatorCommand(settings_, dir_, args, &out), expectRc) << out;
    return out;
  }
};

TEST_F(CashRulesTest, EveryRefusalIsAnEnvelopeAndLeavesTheBalanceAlone) {
  Session s = Login("alice");
  Credit(s, 60);
  ASSERT_EQ(Call("/v1/sign/update_sign/", {}, &s)["code"], 200);
  // Taken after one credit and one sign-in: 60 cash and a series of 1. Each refusal below is
  // measured against this state.
  const json before = Balance(s);
  struct Case {
    const char* path;
    Fields fields;
    int code;
    const char* content;
  };
  // Each row is meant to fail for one reason. 8002 asks for 50, which the 60 in hand would cover,
  // so only the series of 1 stops it. 8010 asks for 3000, far beyond the balance, yet the answer
  // names the missing days: the series is checked before the balance. For 8001 the cash must be
  // the tier's own 30, so 60 is refused although the player has it.
  const Case cases[] = {
      {"/v1/sign/update_sign/", {}, 409, "今日已签到"},
      {"/v1/balance/add_cash_trans/", {{"taskCode", "8010"}, {"cash", "3000"}}, 409, "签到天数不足"},
      {"/v1/balance/add_cash_trans/", {{"taskCode", "8002"}, {"cash", "50"}}, 409, "签到天数不足"},
      {"/v1/balance/add_cash_trans/", {{"taskCode", "8099"}, {"cash", "50"}}, 404, "提现档位不存在"},
      {"/v1/balance/add_cash_trans/", {{"taskCode", "8001"}, {"cash", "60"}}, 400, "参数错误:cash"},
      {"/v1/balance/add_cash_trans/", {{"taskCode", "8001"}, {"cash", "-30"}}, 400, "参数错误:cash"},
  };
  for (const Case& c : cases) {
    json reply = Call(c.path, c.fields, &s);
    EXPECT_EQ(reply["code"], c.code) << c.path << " " << reply.dump();
    EXPECT_EQ(reply["content"], c.content) << c.path;
    EXPECT_EQ(Balance(s), before) << c.path;
  }
  // The new-user tier once; the second try and an overdraft are refused without a change.
  ASSERT_EQ(Call("/v1/balance/add_cash_trans/", {{"taskCode", "8001"}, {"cash", "30"}}, &s)["code"], 200);
  // 60 less the 30 of the tier leaves 30, enough to pay 8001 again. The next refusal therefore
  // comes from the once-only rule and not from a lack of cash.
  const json after = Balance(s);
  EXPECT_EQ(after["cashBalance"], 30);
  json again = Call("/v1/balance/add_cash_trans/", {{"taskCode", "8001"}, {"cash", "30"}}, &s);
  EXPECT_EQ(again["code"], 409);
  EXPECT_EQ(again["content"], "已领取过新人提现");
  // A second sign-in on the next day brings the series to the 2 days that 8002 needs. What is left
  // to refuse it is the balance: 30 in hand, 50 asked.
  AdvanceDays(1);
  ASSERT_EQ(Call("/v1/sign/update_sign/", {}, &s)["code"], 200);
  // A new snapshot is needed because the sign-in itself adds points.
  const json signedTwice = Balance(s);
  json over = Call("/v1/balance/add_cash_trans/", {{"taskCode", "8002"}, {"cash", "50"}}, &s);
  EXPECT_EQ(over["code"], 409);
  EXPECT_EQ(over["content"], "余额不足");
  EXPECT_EQ(Balance(s), signedTwice);
}

TEST_F(CashRulesTest, TwoHundredConcurrentSignInsCreditOnce) {
  Session s = Login("bob");
  // Both outcomes are counted, so a request that got no proper answer shows up as a total below
  // 200 instead of passing as a refusal.
  std::atomic<int> ok{0}, refused{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 200; ++i)
    threads.emplace_back([&] {
      Reply r = SignedPost(port_, "/v1/sign/update_sign/", {}, &s);
      // A body that failed to parse throws when indexed by key, and an exception that leaves a
      // thread function ends the whole test program. Hence the is_object check first.
      if (r.body.is_object() && r.body["code"] == 200) ++ok;
      if (r.body.is_object() && r.body["code"] == 409) ++refused;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(ok.load(), 1);
  EXPECT_EQ(refused.load(), 199);
  // One sign-in is worth 1000 points; a second one slipping through would show here as 2000.
  EXPECT_EQ(Balance(s)["pointBalance"], 1000);
  EXPECT_EQ(Call("/v1/sign/query_sign/", {}, &s)["data"], json::parse(R"({"isSignDay":true,"serialDay":1})"));
}

TEST_F(CashRulesTest, TwoConcurrentFullWithdrawalsLetExactlyOneThrough) {
  Session s = Login("carol");
  // Exactly one withdrawal's worth. Carol has not signed in, which the 8001 tier does not ask for.
  Credit(s, 30);
  std::atomic<int> ok{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 2; ++i)
    threads.emplace_back([&] {
      Reply r = SignedPost(port_, "/v1/balance/add_cash_trans/", {{"taskCode", "8001"}, {"cash", "30"}}, &s);
      if (r.body.is_object() && r.body["code"] == 200) ++ok;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(ok.load(), 1);
  // Two payments would have left -30. Zero together with one success shows that the cash left
  // once.
  EXPECT_EQ(Balance(s)["cashBalance"], 0);
}

TEST_F(CashRulesTest, QuickTiersAndTaskStatesFollowTheSeries) {
  Session s = Login("dave");
  // Both helpers ask the server anew at each call, so the same expression can be checked before
  // and after a sign-in or a change of day.
  auto quick = [&] { return Call("/v1/balance/query_withdraw_data/", {}, &s)["data"]["quickWithdrawData"]; };
  auto done = [&](const char* code) {
    return Call("/v1/user/query_user_task/", {{"taskCode", code}}, &s)["data"]["isDone"];
  };
  EXPECT_EQ(quick(), json::array());
  EXPECT_EQ(done("6000"), false);
  EXPECT_EQ(done("6001"), false);
  Call("/v1/sign/update_sign/", {}, &s);
  EXPECT_EQ(quick(), json::array());  // series 1, the tier asks for 2
  EXPECT_EQ(done("6000"), true);
  AdvanceDays(1);
  // The sign-in task is done per day, so a new day opens it again, while the series of 1 can still
  // be continued.
  EXPECT_EQ(done("6000"), false);
  Call("/v1/sign/update_sign/", {}, &s);
  // Dave has no cash at this point: sign-ins pay points only. The tier is offered by the length of
  // the series, not by what the balance could pay.
  EXPECT_EQ(quick(), json::parse(R"([{"cashAmount":50,"days":2,"taskCode":"8002"}])"));
  ASSERT_EQ(Call("/v1/balance/add_balance_trans/",
                 {{"taskCode", "6001"}, {"pointSum", "0"}, {"cashAmount", "30"}}, &s)["code"],
            200);
  EXPECT_EQ(done("6001"), true);
  AdvanceDays(2);  // a missed day ends the series: the quick tier goes again
  EXPECT_EQ(quick(), json::array());
}

TEST_F(CashRulesTest, OperatorCommandMovesTheDayAndCreditsCash) {
  Session s = Login("erin");
  Call("/v1/sign/update_sign/", {}, &s);
  // The server is not restarted, so the calls that follow also show that the running server picks
  // up the new day.
  EXPECT_NE(Operator({"move-days", "1"}).find("server time now"), std::string::npos);
  EXPECT_EQ(Call("/v1/sign/query_sign/", {}, &s)["data"],
            json::parse(R"({"isSignDay":false,"serialDay":1})"));
  // The day moved by exactly one, so the series goes on from 1 to 2 instead of starting over.
  EXPECT_EQ(Call("/v1/sign/update_sign/", {}, &s)["data"]["serialDay"], 2);

  // 500 is above the 100 that a single 6010 credit may carry; the operator's command is not held
  // to that limit.
  Operator({"credit-cash", s.userId, "500"});
  EXPECT_EQ(Balance(s)["cashBalance"], 500);
  // An unknown player, a zero amount, a day count that is no number and an unknown command each
  // return 1, and the cash stays at 500.
  Operator({"credit-cash", "999999", "500"}, 1);
  Operator({"credit-cash", s.userId, "0"}, 1);
  Operator({"move-days", "soon"}, 1);
  Operator({"drop-tables"}, 1);
  EXPECT_EQ(Balance(s)["cashBalance"], 500);
  std::string out;
  // Called directly because the Operator helper always passes dir_. A data folder that does not
  // exist must be an error too.
  EXPECT_EQ(RunOperatorCommand(settings_, dir_ + "/missing", {"move-days", "1"}, &out), 1);
}

}  // namespace
}  // namespace opserver::testing
