// The account server over real HTTP: signature, session, fields, balances, sign-in and withdrawal.
#include <gtest/gtest.h>

#include "server_fixture.h"

namespace opserver::testing {
namespace {

using nlohmann::json;

class AccountTest : public ServerTest {};

// Sends one correctly signed credit, then variants whose fields and sign disagree, and checks that
// the balance moved only once. A sign that does not fit gives 403, while a repeated field gives
// 400.
TEST_F(AccountTest, SignatureIsCheckedOverEveryField) {
  Session s = Login("alice");
  const Fields credit = {{"taskCode", "6010"}, {"pointSum", "50"}, {"cashAmount", "0"}};
  EXPECT_EQ(Call("/v1/balance/add_balance_trans/", credit, &s)["code"], 200);

  // Posts the parameters exactly as given, with valid session headers, so a case can choose its
  // own sign or leave it out. The HTTP status is expected to be 200 even for refusals; the outcome
  // is in the envelope's code.
  auto post = [&](httplib::Params params) {
    httplib::Client client("127.0.0.1", port_);
    auto res =
        client.Post("/v1/balance/add_balance_trans/", {{"userId", s.userId}, {"token", s.token}}, params);
    EXPECT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    return json::parse(res->body);
  };
  // This sign covers exactly these three fields and values. Cases reuse it unchanged while
  // altering the fields around it, so a refusal comes from the mismatch and not from a badly
  // formed sign.
  std::string good = SignFields({{"taskCode", "6010"}, {"pointSum", "50"}, {"cashAmount", "0"}}, kTestSalt);
  std::string otherSalt = SignFields({{"taskCode", "6010"}, {"pointSum", "50"}, {"cashAmount", "0"}}, "abd");
  struct Case {
    const char* label;
    httplib::Params params;
    int code;
  };
  const Case cases[] = {
      {"field changed after signing",
       {{"taskCode", "6010"}, {"pointSum", "5000"}, {"cashAmount", "0"}, {"sign", good}},
       403},
      {"signed with another salt",
       {{"taskCode", "6010"}, {"pointSum", "50"}, {"cashAmount", "0"}, {"sign", otherSalt}},
       403},
      {"no sign field", {{"taskCode", "6010"}, {"pointSum", "50"}, {"cashAmount", "0"}}, 403},
      {"field added after signing",
       {{"taskCode", "6010"}, {"pointSum", "50"}, {"cashAmount", "0"}, {"extra", "1"}, {"sign", good}},
       403},
      // (the HTTP library folds a pair repeated with the same value into one)
      {"field repeated",
       {{"taskCode", "6010"}, {"pointSum", "50"}, {"pointSum", "60"}, {"cashAmount", "0"}, {"sign", good}},
       400},
      {"sign repeated",
       {{"taskCode", "6010"}, {"pointSum", "50"}, {"cashAmount", "0"}, {"sign", good}, {"sign", otherSalt}},
       400},
  };
  for (const auto& c : cases) {
    json reply = post(c.params);
    EXPECT_EQ(reply["code"], c.code) << c.label;
    EXPECT_FALSE(reply.value("content", "").empty()) << c.label;
    EXPECT_FALSE(reply.contains("data")) << c.label;
  }
  // Only the first, correctly signed credit counted.
  EXPECT_EQ(Call("/v1/balance/query_balance/", {}, &s)["data"]["pointBalance"], 50);

  // No fields: no sign is expected, and a stray one is refused.
  EXPECT_EQ(post({})["code"], 400);  // pointSum etc. missing, but the signature itself passed
  // The same empty form got past the signature step without a sign and failed later with 400; with
  // a sign it must stop at 403.
  json stray = post({{"sign", good}});
  EXPECT_EQ(stray["code"], 403);
}

// Tries incomplete or mismatched header pairs, then checks that a new login ends the previous
// session of the same account.
TEST_F(AccountTest, SessionHeadersMustMatchTheLatestLogin) {
  Session alice = Login("alice");
  Session bob = Login("bob");
  EXPECT_NE(alice.userId, bob.userId);
  EXPECT_EQ(alice.token.size(), 64u);

  // The wrong-token case changes only the first character, to "1" if it was "0" and to "0"
  // otherwise, so the result differs from the real token whatever was issued, while its length
  // stays the same.
  const Session cases[] = {
      {"", ""},                                                                     // before any login
      {alice.userId, ""},                                                           // token missing
      {"", alice.token},                                                            // user id missing
      {alice.userId, (alice.token[0] == '0' ? "1" : "0") + alice.token.substr(1)},  // wrong token
      {alice.userId, bob.token},                                                    // another player's token
      {"abc", alice.token},                                                         // malformed id
      {"999999", alice.token},                                                      // unknown id
  };
  for (const auto& session : cases) {
    json reply = Call("/v1/balance/query_balance/", {}, &session);
    EXPECT_EQ(reply["code"], 401) << session.userId << " " << session.token;
    EXPECT_FALSE(reply.value("content", "").empty());
  }
  // The refused attempts above used Alice's id several times; her real session must still work
  // afterwards.
  EXPECT_EQ(Call("/v1/balance/query_balance/", {}, &alice)["code"], 200);

  // Logging in again replaces the token: the old one stops working, the account stays the same.
  Session again = Login("alice");
  EXPECT_EQ(again.userId, alice.userId);
  EXPECT_NE(again.token, alice.token);
  EXPECT_EQ(Call("/v1/balance/query_balance/", {}, &alice)["code"], 401);
  EXPECT_EQ(Call("/v1/balance/query_balance/", {}, &again)["code"], 200);
}

// The accepted form is "test-" followed by exactly 64 lowercase hex digits. The refused codes each
// break one part of that, for instance 63 or 65 digits, a 32-digit MD5, a final "G", uppercase
// digits or a leading space.
TEST_F(AccountTest, LoginAcceptsOnlyCodesOfTheConfiguredForm) {
  const std::string key = opserver::Sha256Hex("alice");
  for (const std::string& code :
       {std::string("alice"), std::string("test-"), "Test-" + key, "test-" + key.substr(1),
        "test-" + key + "0", "test-" + opserver::Md5Hex("alice"), std::string("test-Desk_01-x"),
        std::string("test-张三"), "test-" + key.substr(0, 63) + "G", "test-" + std::string(64, 'A'),
        " test-" + key}) {
    json reply = Call("/v1/user/login/", {{"code", code}});
    EXPECT_EQ(reply["code"], 401) << code;
    EXPECT_FALSE(reply.contains("data")) << code;
  }
  // A missing code is a field error, 400, as opposed to the 401 for a code that is present but of
  // the wrong form.
  EXPECT_EQ(Call("/v1/user/login/", {})["code"], 400);

  json reply = Call("/v1/user/login/", {{"code", CodeOf("desk")}});
  ASSERT_EQ(reply["code"], 200);
  const json& user = reply["data"];
  EXPECT_TRUE(user["userId"].is_string());
  EXPECT_EQ(user["openId"], OpenIdOf("desk"));
  EXPECT_EQ(user["remark"], json({{"rank", 1}}));
  // The time is written in the server's UTC+8 calendar: 22:13:20 UTC on 14 November becomes
  // 06:13:20 on the 15th.
  EXPECT_EQ(user["createTime"], "2023-11-15 06:13:20");
  // The record's keys come in the game's declared order.
  auto raw = SignedPost(port_, "/v1/user/login/", {{"code", CodeOf("desk")}}, nullptr);
  // Order is checked on the raw text because nlohmann::json sorts object keys when parsing, which
  // would hide the order sent.
  const std::string& text = raw.text;
  size_t at = 0;
  for (const char* key :
       {"\"code\"",          "\"content\"",  "\"sign\"",       "\"data\"",        "\"userId\"",
        "\"sex\"",           "\"province\"", "\"city\"",       "\"nickName\"",    "\"county\"",
        "\"headUrl\"",       "\"alipayId\"", "\"createTime\"", "\"updateTime\"",  "\"phoneNum\"",
        "\"token\"",         "\"userType\"", "\"status\"",     "\"cashBalance\"", "\"pointBalance\"",
        "\"signSerialDay\"", "\"openId\"",   "\"unionId\"",    "\"remark\""}) {
    // Each search starts at the previous hit, so a key placed before its predecessor is not found.
    // The quotes are part of the needle, which keeps "sign" from matching inside "signSerialDay".
    // On a miss the position stays put, so one absent key does not make the later ones fail too.
    size_t next = text.find(key, at);
    EXPECT_NE(next, std::string::npos) << key << " missing or out of order in " << text;
    if (next != std::string::npos) at = next;
  }
}

// Checks both the code and the exact text for bad input: 400 names the offending field, 404 stands
// for a task or tier that does not exist. Calls are signed and carry a valid session, so the
// refusals come from the field checks themselves.
TEST_F(AccountTest, MalformedFieldsAreRefusedByName) {
  Session s = Login("alice");
  struct Case {
    const char* path;
    Fields fields;
    int code;
    const char* content;
  };
  // Boundaries worth keeping: 2147483648 is one more than a 32-bit int can hold, and the task code
  // containing SQL must simply be an unknown code. Cash 31 for tier 8001, whose amount is 30, is
  // refused as a bad field although the balance is 0, so the amount is compared before the
  // balance.
  const Case cases[] = {
      {"/v1/balance/add_balance_trans/",
       {{"taskCode", "6010"}, {"pointSum", "x"}, {"cashAmount", "0"}},
       400,
       "参数错误:pointSum"},
      {"/v1/balance/add_balance_trans/",
       {{"taskCode", "6010"}, {"pointSum", "-1"}, {"cashAmount", "0"}},
       400,
       "参数错误:pointSum"},
      {"/v1/balance/add_balance_trans/",
       {{"taskCode", "6010"}, {"pointSum", "1"}, {"cashAmount", "1.5"}},
       400,
       "参数错误:cashAmount"},
      {"/v1/balance/add_balance_trans/",
       {{"taskCode", "6010"}, {"pointSum", "1"}},
       400,
       "参数错误:cashAmount"},
      {"/v1/balance/add_balance_trans/",
       {{"taskCode", "6010"}, {"pointSum", "2147483648"}, {"cashAmount", "0"}},
       400,
       "参数错误:pointSum"},
      {"/v1/balance/add_balance_trans/",
       {{"taskCode", "7777"}, {"pointSum", "1"}, {"cashAmount", "0"}},
       404,
       "任务不存在"},
      {"/v1/balance/add_balance_trans/",
       {{"taskCode", "6010'; DROP TABLE users;--"}, {"pointSum", "1"}, {"cashAmount", "0"}},
       404,
       "任务不存在"},
      {"/v1/user/update_user/", {{"remark", "rank=5"}}, 400, "参数错误:remark"},
      {"/v1/user/update_user/", {{"remark", R"({"rank":0})"}}, 400, "参数错误:remark"},
      {"/v1/user/update_user/", {{"sex", "9"}}, 400, "参数错误:sex"},
      {"/v1/user/update_user/", {{"province", "a\nb"}}, 400, "参数错误:province"},
      {"/v1/user/query_user_task/", {}, 400, "参数错误:taskCode"},
      {"/v1/balance/query_award/", {{"taskCode", "6010"}, {"remark", "[]"}}, 400, "参数错误:remark"},
      {"/v1/balance/query_withdraw_trans/", {{"startIndex", "0"}}, 400, "参数错误:startIndex"},
      {"/v1/balance/query_cash_trans/", {{"startIndex", "one"}}, 400, "参数错误:startIndex"},
      {"/v1/balance/add_cash_trans/", {{"taskCode", "8001"}, {"cash", "31"}}, 400, "参数错误:cash"},
      {"/v1/balance/add_cash_trans/", {{"taskCode", "9999"}, {"cash", "30"}}, 404, "提现档位不存在"},
  };
  for (const auto& c : cases) {
    json reply = Call(c.path, c.fields, &s);
    EXPECT_EQ(reply["code"], c.code) << c.path << " " << reply.dump();
    EXPECT_EQ(reply["content"], c.content) << c.path;
  }
  // None of the refused credits may have been applied in part, for example points booked before
  // the bad cash amount was noticed.
  json balance = Call("/v1/balance/query_balance/", {}, &s)["data"];
  EXPECT_EQ(balance["pointBalance"], 0);
  EXPECT_EQ(balance["cashBalance"], 0);
}

TEST_F(AccountTest, CreditsAddUpAndSurviveARestart) {
  Session s = Login("alice");
  json added = Call("/v1/balance/add_balance_trans/",
                    {{"taskCode", "6010"}, {"pointSum", "50"}, {"cashAmount", "0"}}, &s);
  ASSERT_EQ(added["code"], 200);
  // Compares the whole object, so an extra or missing key fails the test too; key order does not
  // matter here.
  EXPECT_EQ(added["data"],
            json::parse(R"({"userId":")" + s.userId +
                        R"(","taskCode":"6010","taskDesc":"闯关奖励","cashBalance":0,"pointBalance":50})"));
  // A credit with zero points must leave the 50 points alone while it adds cash.
  added = Call("/v1/balance/add_balance_trans/",
               {{"taskCode", "6010"}, {"pointSum", "0"}, {"cashAmount", "35"}}, &s);
  EXPECT_EQ(added["data"]["cashBalance"], 35);
  EXPECT_EQ(added["data"]["pointBalance"], 50);

  // The same session is used after the restart, so the token check as well as the balances must
  // come from stored data.
  Restart();
  json balance = Call("/v1/balance/query_balance/", {}, &s);
  ASSERT_EQ(balance["code"], 200);
  EXPECT_EQ(balance["data"],
            json::parse(R"({"userId":")" + s.userId + R"(","cashBalance":35,"pointBalance":50})"));

  // The cash credit is a record of the cash list; newest first, two per page in the test settings.
  Call("/v1/balance/add_balance_trans/", {{"taskCode", "6001"}, {"pointSum", "0"}, {"cashAmount", "30"}}, &s);
  Call("/v1/balance/add_balance_trans/", {{"taskCode", "6010"}, {"pointSum", "0"}, {"cashAmount", "5"}}, &s);
  // The cash credits were 35, 30 and 5, so newest first page 1 holds 5 and 30, and page 2 only 35.
  // Three records at two per page give two pages.
  json page = Call("/v1/balance/query_cash_trans/", {{"startIndex", "2"}}, &s)["data"];
  EXPECT_EQ(page["pageInde"], 2);
  EXPECT_EQ(page["pageSum"], 2);
  EXPECT_EQ(page["recordSum"], 3);
  ASSERT_EQ(page["recordList"].size(), 1u);
  EXPECT_EQ(page["recordList"][0]["sum"], 35);
  // This is the balance right after that movement, not the current one, which is 70 by now.
  EXPECT_EQ(page["recordList"][0]["balanceNow"], 35);
  EXPECT_EQ(page["recordList"][0]["taskCode"], "6010");
  json points = Call("/v1/balance/query_point_trans/", {{"startIndex", "1"}}, &s)["data"];
  // Four credits were made, but three had zero points; a zero amount leaves no record in the
  // points list.
  EXPECT_EQ(points["recordSum"], 1);
  EXPECT_EQ(points["recordList"][0]["sum"], 50);
}

// Updates the profile in steps and checks that the reply still carries the token the request was
// made with.
TEST_F(AccountTest, ProfileUpdateKeepsTheSessionAndStoresTheLevel) {
  Session s = Login("alice");
  json reply = Call("/v1/user/update_user/", {{"remark", R"({"rank":12})"}, {"province", "广东"}}, &s);
  ASSERT_EQ(reply["code"], 200) << reply.dump();
  EXPECT_EQ(reply["data"]["remark"]["rank"], 12);
  EXPECT_EQ(reply["data"]["province"], "广东");
  EXPECT_EQ(reply["data"]["token"], s.token);  // the game stores this record's token
  // A texts-for-numbers mapper may send the rank as a string.
  reply = Call("/v1/user/update_user/", {{"remark", R"({"rank":"13"})"}}, &s);
  EXPECT_EQ(reply["data"]["remark"]["rank"], 13);
  // Kept last because this login replaces the token, after which the session in s no longer works.
  EXPECT_EQ(Login("alice").userId, s.userId);
}

// Walks one player through consecutive days, the midnight boundary and a gap. Each accepted
// sign-in credits 1000 points, so the balance also counts how many were accepted.
TEST_F(AccountTest, SignInSeriesFollowsTheCalendar) {
  Session s = Login("alice");
  // These lambdas ask the server anew on each call, so their answers follow the test clock as it
  // moves.
  auto query = [&] { return Call("/v1/sign/query_sign/", {}, &s)["data"]; };
  auto sign = [&] { return Call("/v1/sign/update_sign/", {}, &s); };
  auto task = [&] { return Call("/v1/user/query_user_task/", {{"taskCode", "6000"}}, &s)["data"]; };

  EXPECT_EQ(query(), json::parse(R"({"isSignDay":false,"serialDay":0})"));
  EXPECT_EQ(task()["isDone"], false);
  EXPECT_EQ(sign()["data"], json::parse(R"({"isSignDay":true,"serialDay":1})"));
  EXPECT_EQ(task()["isDone"], true);
  json twice = sign();
  EXPECT_EQ(twice["code"], 409);
  EXPECT_EQ(twice["content"], "今日已签到");
  // Still 1000 and not 2000: the refused second sign-in credited nothing.
  EXPECT_EQ(Call("/v1/balance/query_balance/", {}, &s)["data"]["pointBalance"], 1000);

  AdvanceDays(1);
  // Before today's sign-in the query still reports yesterday's series, since it can be continued
  // today.
  EXPECT_EQ(query(), json::parse(R"({"isSignDay":false,"serialDay":1})"));
  EXPECT_EQ(task()["isDone"], false);
  EXPECT_EQ(sign()["data"]["serialDay"], 2);

  // The day turns at local midnight (UTC+8), not at UTC midnight.
  now_ = kStartTime + kDay + (24 - 6) * 3600 - 14 * 60;  // next local day 23:59:20
  // The start is 06:13:20 local time. One day and 18 hours later it is 00:13:20, and taking off 14
  // minutes gives 23:59:20, still on the day of the second sign-in.
  EXPECT_EQ(query()["isSignDay"], true);
  // Moves to 00:00:20 local time, which is only 16:00:20 UTC, so a day counted in UTC would not
  // have changed.
  now_ += 60;
  EXPECT_EQ(query(), json::parse(R"({"isSignDay":false,"serialDay":2})"));

  AdvanceDays(1);  // a whole day missed: the series is over
  EXPECT_EQ(query(), json::parse(R"({"isSignDay":false,"serialDay":0})"));
  EXPECT_EQ(sign()["data"]["serialDay"], 1);
  // Three accepted sign-ins, on the first, second and fourth day, at 1000 points each; starting
  // the series anew takes no points away.
  EXPECT_EQ(Call("/v1/balance/query_balance/", {}, &s)["data"]["pointBalance"], 3000);
}

// Follows one cash balance through two tiers: 8001 costs 30 and can be taken once, 8002 costs 50
// and needs a two-day series. The order of steps matters, as each refusal is set up so that only
// one condition fails.
TEST_F(AccountTest, WithdrawalNeedsBalanceSeriesAndAllowsTheNewUserTierOnce) {
  Session s = Login("alice");
  json data = Call("/v1/balance/query_withdraw_data/", {}, &s)["data"];
  EXPECT_EQ(data["isNewUser"], true);
  EXPECT_EQ(data["quickWithdrawData"], json::array());  // offered once the series reaches its days
  // The normal tier is listed although the series is 0 days, unlike the quick tier, which is left
  // out until it can be reached.
  EXPECT_EQ(data["normalWithdrawData"], json::parse(R"([{"cashAmount":3000,"days":30,"taskCode":"8010"}])"));

  auto withdraw = [&](const char* code, const char* cash) {
    return Call("/v1/balance/add_cash_trans/", {{"taskCode", code}, {"cash", cash}}, &s);
  };
  // This refusal for lack of balance must not use up the one-time tier, because the same
  // withdrawal succeeds after the credit.
  EXPECT_EQ(withdraw("8001", "30")["content"], "余额不足");
  Call("/v1/balance/add_balance_trans/", {{"taskCode", "6010"}, {"pointSum", "0"}, {"cashAmount", "100"}},
       &s);
  json done = withdraw("8001", "30");
  ASSERT_EQ(done["code"], 200) << done.dump();
  EXPECT_EQ(done["data"]["sum"], -30);
  EXPECT_EQ(done["data"]["balanceNow"], 70);
  EXPECT_EQ(done["data"]["withdrawType"], "newUser");
  // The 70 cents left would cover another 30, so the 409 comes from the tier having been taken
  // already.
  EXPECT_EQ(withdraw("8001", "30")["code"], 409);
  EXPECT_EQ(Call("/v1/balance/query_withdraw_data/", {}, &s)["data"]["isNewUser"], false);

  // The balance of 70 covers the 50 asked for, which leaves the missing sign-in days as the only
  // reason to refuse.
  EXPECT_EQ(withdraw("8002", "50")["content"], "签到天数不足");
  Call("/v1/sign/update_sign/", {}, &s);
  AdvanceDays(1);
  Call("/v1/sign/update_sign/", {}, &s);
  // With two consecutive days signed in, the same request passes and leaves 70 - 50 = 20.
  EXPECT_EQ(withdraw("8002", "50")["data"]["balanceNow"], 20);
  // The text names the balance, not an earlier withdrawal: this tier may be repeated, but 20 is
  // less than 50.
  EXPECT_EQ(withdraw("8002", "50")["content"], "余额不足");

  json page = Call("/v1/balance/query_withdraw_trans/", {{"startIndex", "1"}}, &s)["data"];
  // Two records and not three, because the credit of 100 is no withdrawal. Amounts in this list
  // are positive, whereas the withdrawal reply above gave a sum of -30.
  EXPECT_EQ(page["recordSum"], 2);
  EXPECT_EQ(page["recordList"][0]["cashAmount"], 50);
  EXPECT_EQ(page["recordList"][0]["days"], 2);
  EXPECT_EQ(page["recordList"][0]["taskCode"], "8002");
  EXPECT_EQ(page["recordList"][1]["taskCode"], "8001");
  EXPECT_EQ(Call("/v1/balance/query_balance/", {}, &s)["data"]["cashBalance"], 20);
}

// Covers award quotes, then requests that never become a valid operation: a wrong body type, an
// oversized body and an unknown path.
TEST_F(AccountTest, AwardQuoteAndRefusalsOutsideTheRoutes) {
  Session s = Login("alice");
  json award =
      Call("/v1/balance/query_award/", {{"taskCode", "6010"}, {"remark", R"({"rank":20})"}}, &s)["data"];
  EXPECT_EQ(award["pointSum"], 500);
  EXPECT_EQ(award["cashAmount"], 30);
  // The cash part depends on the rank sent: 30 at rank 20, none at rank 23.
  award = Call("/v1/balance/query_award/", {{"taskCode", "6010"}, {"remark", R"({"rank":23})"}}, &s)["data"];
  EXPECT_EQ(award["cashAmount"], 0);

  // Bodies that are not a form, or too large, still get an envelope and change nothing.
  httplib::Client client("127.0.0.1", port_);
  httplib::Headers headers{{"userId", s.userId}, {"token", s.token}};
  // The session headers are valid, so the 400 is about the JSON body, which is not read as form
  // fields.
  auto jsonBody = client.Post("/v1/balance/add_balance_trans/", headers,
                              R"({"taskCode":"6010","pointSum":"5","cashAmount":"0"})", "application/json");
  ASSERT_TRUE(jsonBody);
  EXPECT_EQ(json::parse(jsonBody->body)["code"], 400);
  // The 70000 digits serve only to exceed the size limit; code 413 shows that the body was refused
  // for its length before pointSum was judged as a number.
  auto huge =
      client.Post("/v1/balance/add_balance_trans/", headers,
                  "taskCode=6010&pointSum=" + std::string(70000, '1'), "application/x-www-form-urlencoded");
  ASSERT_TRUE(huge);
  EXPECT_EQ(json::parse(huge->body)["code"], 413);
  // Zero also shows that the award quotes above promised 500 points without crediting them.
  EXPECT_EQ(Call("/v1/balance/query_balance/", {}, &s)["data"]["pointBalance"], 0);

  Reply unknown = SignedPost(port_, "/v1/user/nothing/", {}, &s);
  // Here the HTTP status is 404 as well as the envelope's code, while refusals by a known
  // operation keep status 200.
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(unknown.body["code"], 404);
  // Without the trailing "/" the path is the same operation.
  EXPECT_EQ(SignedPost(port_, "/v1/balance/query_balance", {}, &s).body["code"], 200);
}

}  // namespace
}  // namespace opserver::testing
