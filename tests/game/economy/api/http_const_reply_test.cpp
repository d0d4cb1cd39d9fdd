// The account calls against a loopback server of the test that records each request and answers
// with whatever body the test sets: paths and field order, the session headers, lenient reading,
// and every reply type fed damaged bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "economy/api/HttpConst.h"
#include "economy/net/MyHttpClient.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/services/crypto.h"
#include "engine/services/http_client.h"
#include "engine/services/key_value_store.h"
#include "game/support/loopback_server.h"
#include "game/support/shell_fixture.h"
#include "shell/Config.h"
#include "shell/UserInfoEntity.h"

namespace {

// Goes into the configuration as signSalt and into SignOf. Both must use the same value, or the
// expected signatures won't match the sent ones.
constexpr const char* kReplyTestSalt = "t8w";

// Fixture whose server answers every call with one canned body, or with whatever reply_ computes.
// The handler runs on the server's side while the test changes the answer, so body_ and reply_ are
// touched only under mutex_. Hints are collected in hints_ so that a test can tell a shown message
// from a silently dropped reply.
class CannedReplyTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The pattern takes every POST below /v1/, so a call with a wrong path is still recorded and
    // shows up in the path comparison instead of as a failed request.
    server_.server().Post(R"(/v1/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      server_.Record(req);
      std::function<std::string(const httplib::Request&)> reply;
      std::string body;
      {
        // The answer is copied under the lock and computed after its release. A reply_ that sleeps
        // would otherwise hold the lock and delay the other requests, and replies could no longer
        // overtake each other.
        std::lock_guard lock(mutex_);
        reply = reply_;
        body = body_;
      }
      res.set_content(reply ? reply(req) : body, "application/json");
    });
    server_.Start();
    ASSERT_TRUE(Config::Load(std::string(R"({"signSalt":")") + kReplyTestSalt + R"(","urlRoot":")" +
                             server_.Url("/v1") + "\"}"));
    // Text and duration are joined into one string, so a hint of one second reads "系统繁忙 1.000000",
    // with the six decimals of std::to_string.
    HttpConst::SetHintHandler([this](const std::string& text, float seconds) {
      hints_.push_back(text + " " + std::to_string(seconds));
    });
    // Done here so that the tests can use UserInfoEntity::Instance right away.
    UserInfoEntity::LoadFromLocal();
  }

  void TearDown() override {
    // The handler captures this fixture, so it is taken out before the fixture goes away.
    HttpConst::SetHintHandler(nullptr);
    ShellTest::TearDown();
  }

  void Answer(std::string body) {
    std::lock_guard lock(mutex_);
    body_ = std::move(body);
  }

  // Sends one call with `body` as the answer and runs frames until it is delivered.
  void Exchange(const std::string& body, const std::function<void()>& call) {
    // The answer has to be in place before the call leaves. PumpIdle then runs frames until
    // nothing is pending, so callbacks have already run, and the variables they fill are set, when
    // this returns.
    Answer(body);
    call();
    // A failed ASSERT in a helper leaves only the helper; the calling test goes on and reports its
    // own mismatches too.
    ASSERT_TRUE(PumpIdle());
  }

  // Looks the store up on each use, so it belongs to the engine that is running at that moment.
  engine::KeyValueStore& Store() { return engine().Get<engine::KeyValueStore>(); }

  LoopbackServer server_;
  std::mutex mutex_;
  std::string body_;
  std::function<std::string(const httplib::Request&)> reply_;  // when set, answers in place of body_
  std::vector<std::string> hints_;
};

// A generic action that only counts.
struct Counter {
  int calls = 0;
  // The second parameter is generic, so one action fits the reply type of any call. The lambda
  // points to this Counter, which must therefore live until the reply is delivered.
  auto Action() {
    return [this](const std::string& error, const auto&) {
      EXPECT_EQ(error, "");
      ++calls;
    };
  }
};

// Computes the expected signature independently of the code under test. Fields are sorted by name,
// empty ones are left out, and the rest is joined as name=value with "&". AddBalance("6010", 50,
// 0) gives "cashAmount=0&pointSum=50&taskCode=6010"; the "0" stays, since only empty texts are
// skipped. That text plus the salt is hashed with MD5, and the hex result plus the salt is hashed
// again. The fields come by value because sorting must not disturb the caller's order.
std::string SignOf(engine::HttpFields fields) {
  std::sort(fields.begin(), fields.end());
  std::string text;
  for (const auto& [name, value] : fields)
    if (!value.empty()) text += name + "=" + value + "&";
  // Without any field to sign there is no signature; this also keeps pop_back away from an empty
  // string.
  if (text.empty()) return "";
  text.pop_back();
  return engine::crypto::Md5Hex(engine::crypto::Md5Hex(text + kReplyTestSalt) + kReplyTestSalt);
}

TEST_F(CannedReplyTest, EveryCallPostsItsPathAndFieldsInOrder) {
  Counter c;
  // One row per call, with the arguments repeated as the fields they should turn into. The rows
  // run in order against the same engine, so the session from the login row is in place for the
  // later ones.
  struct Case {
    const char* path;
    engine::HttpFields fields;  // as sent, in order, empty ones included
    std::function<void(Counter&)> call;
  };
  const std::vector<Case> cases = {
      {"/user/login/", {{"code", "desk-a"}}, [](Counter& c) { HttpConst::Login("desk-a", c.Action()); }},
      {"/user/update_user/",
       {{"sex", "1"},
        {"province", "浙江"},
        {"city", "杭州"},
        {"county", ""},
        {"alipayId", "a@b.c"},
        {"phoneNum", "13800000000"},
        {"remark", R"({"rank":2})"}},
       [](Counter& c) {
         HttpConst::UpdateUserInfo("1", "浙江", "杭州", "", "a@b.c", "13800000000", R"({"rank":2})",
                                   c.Action());
       }},
      {"/user/update_user/",
       {{"remark", R"({"rank":9})"}},
       [](Counter& c) { HttpConst::UpdateUserInfo("", "", "", "", "", "", R"({"rank":9})", c.Action()); }},
      {"/user/query_user_task/",
       {{"taskCode", "6000"}},
       [](Counter& c) { HttpConst::QueryUserTask("6000", c.Action()); }},
      {"/balance/query_balance/", {}, [](Counter& c) { HttpConst::QueryBalance(c.Action()); }},
      {"/balance/add_balance_trans/",
       {{"taskCode", "6010"}, {"pointSum", "50"}, {"cashAmount", "0"}},
       [](Counter& c) { HttpConst::AddBalance("6010", 50, 0, c.Action()); }},
      {"/balance/query_award/",
       {{"taskCode", "6010"}, {"remark", R"({"rank":5})"}},
       [](Counter& c) { HttpConst::QueryAward("6010", c.Action(), 5); }},
      {"/sign/query_sign/", {}, [](Counter& c) { HttpConst::QuerySignToday(c.Action()); }},
      {"/sign/update_sign/", {}, [](Counter& c) { HttpConst::SignToday(c.Action()); }},
      {"/balance/query_withdraw_data/", {}, [](Counter& c) { HttpConst::QueryWithDraw(c.Action()); }},
      {"/balance/add_cash_trans/",
       {{"taskCode", "8002"}, {"cash", "50"}},
       [](Counter& c) { HttpConst::AddCashTrans("8002", 50, c.Action()); }},
      {"/balance/query_withdraw_trans/",
       {{"startIndex", "2"}},
       [](Counter& c) { HttpConst::QueryWithDrawTrans(2, c.Action()); }},
      {"/balance/query_cash_trans/",
       {{"startIndex", "1"}},
       [](Counter& c) { HttpConst::QueryCashTrans(1, c.Action()); }},
      {"/good/query_good/",
       {{"startIndex", "1"}},
       [](Counter& c) { HttpConst::QueryGoodList(1, c.Action()); }},
      {"/trans/add_good_trans/",
       {{"goodId", "3"},
        {"name", "张三"},
        {"phoneNum", "13900000000"},
        {"count", "1"},
        {"address", "北京市 朝阳区&1号=2"}},
       [](Counter& c) {
         HttpConst::TransGood("3", "张三", "13900000000", 1, "北京市 朝阳区&1号=2", c.Action());
       }},
      {"/trans/query_good_trans/", {}, [](Counter& c) { HttpConst::QueryTransGood(c.Action()); }},
  };
  for (const Case& k : cases) {
    // The number of requests before the call shows that it sent exactly one, with no repeat.
    size_t before = server_.Requests().size();
    // The reply fits every type except the list of orders; delivery is not what this test checks.
    Exchange(R"({"code":200,"data":{"userId":"1","token":"t"}})", [&] { k.call(c); });
    auto seen = server_.Requests();
    ASSERT_EQ(seen.size(), before + 1) << k.path;
    const auto& req = seen.back();
    EXPECT_EQ(req.path, std::string("/v1") + k.path);
    // The expected body is rebuilt from the row: empty fields such as "county" disappear, the
    // others keep their sending order and are not sorted, and the signature comes last.
    engine::HttpFields sent;
    for (const auto& f : k.fields)
      if (!f.second.empty()) sent.push_back(f);
    std::string sign = SignOf(k.fields);
    if (!sign.empty()) sent.emplace_back("sign", sign);
    EXPECT_EQ(req.body, engine::HttpClient::EncodeFields(sent)) << k.path;
    // A call without fields, such as QueryBalance, sends no "sign" parameter at all, not an empty
    // one.
    EXPECT_EQ(req.params.count("sign"), sign.empty() ? 0u : 1u) << k.path;
  }
  // Sixteen rows, fifteen callbacks: the shared reply has an object as its "data", which the order
  // list can't take.
  EXPECT_EQ(c.calls, 15);  // every call but the order list, whose data must be a list
}

TEST_F(CannedReplyTest, TheLoginSessionGoesOutAsHeaders) {
  Counter c;
  Exchange(R"({"code":200,"data":{"userId":"42","token":"tok-9","remark":{"rank":3}}})",
           [&] { HttpConst::Login("desk-a", c.Action()); });
  // No session exists when the first login is sent, so both headers are missing from the request,
  // not empty.
  EXPECT_EQ(server_.Requests().back().Header("userId"), "<absent>");
  EXPECT_EQ(server_.Requests().back().Header("token"), "<absent>");
  EXPECT_EQ(Store().GetString("USER_ID"), "42");
  EXPECT_EQ(Store().GetString("TOKEN"), "tok-9");

  Exchange(R"({"code":200,"data":{"isSignDay":false,"serialDay":0}})",
           [&] { HttpConst::QuerySignToday(c.Action()); });
  // The login reply's userId and token are sent with the next call without the test passing them
  // on.
  EXPECT_EQ(server_.Requests().back().Header("userId"), "42");
  EXPECT_EQ(server_.Requests().back().Header("token"), "tok-9");

  // A profile reply without a token keeps the session; a login reply without one is not saved.
  Exchange(R"({"code":200,"data":{"userId":"42","remark":{"rank":4}}})",
           [&] { HttpConst::UpdateUserInfo("", "", "", "", "", "", R"({"rank":4})", c.Action()); });
  EXPECT_EQ(Store().GetString("TOKEN"), "tok-9");
  // The rest of the same reply is still used: its remark raises the level from 3 to 4.
  EXPECT_EQ(UserInfoEntity::Instance->GetLevel(), 4);
  Exchange(R"({"code":200,"data":{"userId":"43"}})", [&] { HttpConst::Login("desk-b", c.Action()); });
  EXPECT_EQ(Store().GetString("USER_ID"), "42");
  // Login, sign query and profile update were delivered; the login without a token was not.
  EXPECT_EQ(c.calls, 3);
}

TEST_F(CannedReplyTest, ASessionWithControlCharactersIsRefusedAtLogin) {
  Counter c;
  Exchange(R"({"code":200,"data":{"userId":"42","token":"tok-9"}})",
           [&] { HttpConst::Login("desk-a", c.Action()); });
  ASSERT_EQ(c.calls, 1);
  // The raw strings keep the backslashes, so these are JSON escapes and the control characters
  // appear only once the reply is parsed. Both values go out as headers, where a "\r\n" would end
  // the line and make "X-Admin: 1" a header of its own. The cases cover both fields, with the
  // character in the middle or at the end.
  for (const char* data : {R"({"userId":"42\r\nX-Admin: 1","token":"t"})", R"({"userId":"43","token":"t\n"})",
                           R"({"userId":"44","token":"t\u0000x"})", R"({"userId":"45\t","token":"t"})"}) {
    SCOPED_TRACE(data);
    const size_t mark = engine::Log::Count();
    Exchange(std::string(R"({"code":200,"data":)") + data + "}",
             [&] { HttpConst::Login("desk-b", c.Action()); });
    EXPECT_TRUE(engine::Log::ContainsSince(mark, "userId or token with control characters"));
  }
  // A profile reply can carry a session as well, so it has to pass the same check as a login
  // reply.
  Exchange(R"({"code":200,"data":{"userId":"42","token":"t\r\n"}})",
           [&] { HttpConst::UpdateUserInfo("", "", "", "", "", "", R"({"rank":4})", c.Action()); });
  EXPECT_EQ(c.calls, 1);
  // The session saved first is still the one every later call sends.
  EXPECT_EQ(Store().GetString("USER_ID"), "42");
  EXPECT_EQ(Store().GetString("TOKEN"), "tok-9");
  // A working call at the end shows that the refusals left the session usable, not merely
  // unchanged in the store.
  Exchange(R"({"code":200,"data":{"isSignDay":false,"serialDay":0}})",
           [&] { HttpConst::QuerySignToday(c.Action()); });
  EXPECT_EQ(c.calls, 2);
  EXPECT_EQ(server_.Requests().back().Header("token"), "tok-9");
}

TEST_F(CannedReplyTest, APlainHttpRootElsewhereIsRefusedAndNothingIsSent) {
  std::vector<std::string> transportHints;
  // This handler belongs to the transport and is separate from the HttpConst one the fixture sets.
  MyHttpClient::SetHintHandler([&](const std::string& text, float) { transportHints.push_back(text); });
  for (const std::string& root :
       {std::string("http://api.example.com/v1"), std::string("http://10.0.0.7:8090/v1"),
        "http://127.0.0.1@api.example.com:" + server_.Url("/v1").substr(17)}) {
    SCOPED_TRACE(root);
    // Load succeeds even with such a root. The mark is taken after it, so both messages checked
    // below come from the call itself.
    ASSERT_TRUE(Config::Load(std::string(R"({"signSalt":")") + kReplyTestSalt + R"(","urlRoot":")" + root + "\"}"));
    const size_t mark = engine::Log::Count();
    // The server's request count must stay the same, which would catch a request that reached the
    // loopback port in spite of the refusal.
    const size_t sent = server_.Requests().size();
    Counter c;
    HttpConst::Login("desk-a", c.Action());
    ASSERT_TRUE(PumpIdle());
    EXPECT_TRUE(
        engine::Log::ContainsSince(mark, "Config refused: urlRoot needs https or a loopback address"));
    EXPECT_TRUE(engine::Log::ContainsSince(mark, "http request refused:"));  // before any connection
    EXPECT_EQ(c.calls, 0);
    EXPECT_EQ(server_.Requests().size(), sent);
    EXPECT_EQ(transportHints.back(), "Error");  // as if the server could not be reached
  }
  // The handler refers to the local transportHints, so it must be gone before the test returns.
  MyHttpClient::SetHintHandler(nullptr);
}

TEST_F(CannedReplyTest, RepliesWithExtraKeysAndNumbersAsTextsReadNormally) {
  Counter c;
  // The code is accepted as the text "200", balances as "35" and as " 1200 " with spaces around
  // it, and keys the reply type doesn't know are ignored at any depth.
  Exchange(R"({"code":"200","content":"","sign":12,"traceId":"x-1","extra":{"a":[1,{"b":null}]},
               "data":{"userId":100001,"cashBalance":"35","pointBalance":" 1200 ","vip":true}})",
           [&] { HttpConst::QueryBalance(c.Action()); });
  EXPECT_EQ(c.calls, 1);
  EXPECT_EQ(UserInfoEntity::Instance->cashBalance, 35);
  EXPECT_EQ(UserInfoEntity::Instance->pointBalance, 1200);
  // The new balance also reaches the store, as a number and not in the text form it arrived in.
  EXPECT_EQ(nlohmann::json::parse(Store().GetString("USER_INFO_ENTITY"))["pointBalance"], 1200);

  QueryGoodEntity page;
  // Conversion goes both ways: the id 7 becomes the text "7" and the price "30000" becomes a
  // number. The callback copies the page out, because the checks follow after delivery.
  Exchange(
      R"({"code":200,"data":{"pageIndex":"2","pageSum":3,"recordList":[
               {"id":7,"name":"保温杯","price":"30000","posterBig":"http://x/p.png","unknown":[1]}]}})",
      [&] { HttpConst::QueryGoodList(2, [&](const std::string&, const QueryGoodEntity& p) { page = p; }); });
  EXPECT_EQ(page.pageIndex, 2);
  ASSERT_EQ(page.recordList.size(), 1u);
  EXPECT_EQ(page.recordList[0].id, "7");
  EXPECT_EQ(page.recordList[0].price, 30000);

  // The withdrawal pages read their number from "pageInde"; "pageIndex" is another key.
  QueryWithDrawTransEntity trans;
  Exchange(R"({"code":200,"data":{"pageIndex":4,"pageSum":5,"recordList":[{"cashAmount":50,"days":2}]}})",
           [&] {
             HttpConst::QueryWithDrawTrans(
                 4, [&](const std::string&, const QueryWithDrawTransEntity& p) { trans = p; });
           });
  // The 4 sent as "pageIndex" is ignored, so the field keeps its default 0 while the rest of the
  // page is read.
  EXPECT_EQ(trans.pageInde, 0);
  EXPECT_EQ(trans.pageSum, 5);
  ASSERT_EQ(trans.recordList.size(), 1u);
  EXPECT_EQ(trans.recordList[0].cashAmount, 50);

  QueryGoodTransEntity orders;
  Exchange(R"({"code":200,"content":"ok","data":[{"id":"9","count":"1","shipStatus":1},null]})", [&] {
    HttpConst::QueryTransGood([&](const std::string&, const QueryGoodTransEntity& e) { orders = e; });
  });
  // Orders differ from the other replies: "data" is a list and the null element in it is skipped.
  // The content "ok" comes with code 200, so it is passed on and not shown as a hint.
  EXPECT_EQ(orders.content, "ok");
  ASSERT_TRUE(orders.data.has_value());
  ASSERT_EQ(orders.data->size(), 1u);
  EXPECT_EQ((*orders.data)[0].shipStatus, "1");
  EXPECT_TRUE(hints_.empty());
}

TEST_F(CannedReplyTest, ARefusedBalanceShowsItsContentAndChangesNothing) {
  // A value that differs from the reply's 1200 and is set only in memory. Afterwards 5 shows the
  // record was left alone, and the missing key shows nothing was saved.
  UserInfoEntity::Instance->pointBalance = 5;
  Counter c;
  // The reply is well formed and carries full balances; the code alone decides. With any code but
  // a success the content becomes a hint and the data is not applied, unlike the damaged bodies
  // further down, which show no hint.
  Exchange(R"({"code":500,"content":"系统繁忙","data":{"cashBalance":35,"pointBalance":1200}})",
           [&] { HttpConst::QueryBalance(c.Action()); });
  EXPECT_EQ(c.calls, 0);
  EXPECT_EQ(hints_, std::vector<std::string>{"系统繁忙 1.000000"});
  EXPECT_EQ(UserInfoEntity::Instance->pointBalance, 5);
  EXPECT_FALSE(Store().HasKey("USER_INFO_ENTITY"));
}

TEST_F(CannedReplyTest, AnOwnerThatIsGoneGetsNoCallbackButTheRecordIsUpdated) {
  engine::Node* panel = engine::Node::Create("PanelSign", engine().scenes().GetScene("Game")->root());
  // The id is taken while the node exists and handed over in its place, so the call can find out
  // later that the owner is gone without holding a pointer to it.
  engine::ObjectId owner = panel->id();
  Counter c;
  // Exchange won't do here: the panel has to be destroyed after the request is sent and before its
  // reply is delivered.
  Answer(R"({"code":200,"data":{"cashBalance":1,"pointBalance":2}})");
  HttpConst::QueryBalance(c.Action(), owner);
  engine::DestroyImmediate(panel);
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(c.calls, 0);
  // Updating the record doesn't depend on the owner. Otherwise closing a panel early would lose
  // balances the server has already confirmed.
  EXPECT_EQ(UserInfoEntity::Instance->pointBalance, 2);
}

TEST_F(CannedReplyTest, AnOlderRecordReplyDoesNotUndoNewerBalancesOrLevel) {
  // Starts from level 5 with a session and no balances, so that each later value can be traced to
  // one of the replies.
  UserInfoEntity record;
  record.userId = "42";
  record.token = "tok";
  record.remark = GameInfoEntity{5};
  record.SaveToLocal();
  // Profile replies echo the remark sent; the ones for levels 6 and 7 come back late.
  {
    std::lock_guard lock(mutex_);
    reply_ = [](const httplib::Request& req) -> std::string {
      if (req.path != "/v1/user/update_user/")
        return R"({"code":200,"data":{"pointBalance":120,"cashBalance":3}})";
      std::string remark = req.get_param_value("remark");
      // Every profile reply except the one for level 8 waits 300 ms. The requests run side by
      // side, so a reply to an earlier request can arrive after the reply to a later one.
      if (remark != R"({"rank":8})") std::this_thread::sleep_for(std::chrono::milliseconds(300));
      return R"({"code":200,"data":{"userId":"42","token":"tok","pointBalance":0,"remark":)" + remark + "}}";
    };
  }
  // A won level: the new level and the credit leave together; the credit is confirmed first.
  Counter c;
  // The profile reply carries pointBalance 0 and arrives after the credit has set 120. Its level 6
  // is taken but its balance is not, because a credit was confirmed after that request was sent.
  HttpConst::UpdateUserInfo("", "", "", "", "", "", R"({"rank":6})", c.Action());
  HttpConst::AddBalance("6010", 120, 3, c.Action());
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(c.calls, 2);
  EXPECT_EQ(UserInfoEntity::Instance->pointBalance, 120);
  EXPECT_EQ(UserInfoEntity::Instance->cashBalance, 3);
  EXPECT_EQ(UserInfoEntity::Instance->GetLevel(), 6);

  // Two level changes: the later one wins even when the earlier reply arrives last.
  HttpConst::UpdateUserInfo("", "", "", "", "", "", R"({"rank":7})", c.Action());
  // Level 8 is answered at once and level 7 about 300 ms later. Applying the replies in order of
  // arrival would end at 7.
  HttpConst::UpdateUserInfo("", "", "", "", "", "", R"({"rank":8})", c.Action());
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(c.calls, 4);
  EXPECT_EQ(UserInfoEntity::Instance->GetLevel(), 8);
  // The saved copy has to agree with the one in memory, or the older level would return at the
  // next load.
  auto saved = nlohmann::json::parse(Store().GetString("USER_INFO_ENTITY"));
  EXPECT_EQ(saved["remark"]["rank"], 8);
  // No credit was confirmed after these two were sent: their balances are the server's latest.
  EXPECT_EQ(UserInfoEntity::Instance->pointBalance, 0);
}

// Every reply type fed damaged bodies: each ends in a log line, no callback, no hint, and the cached
// record as it was.
TEST_F(CannedReplyTest, DamagedRepliesOfEveryTypeAreLoggedAndDropped) {
  // One row per call: how to make it, a "data" value that must work and several that must not. The
  // valid one comes first in the run, since a call that fails anyway would make every damaged body
  // look correctly refused.
  struct Op {
    const char* name;
    std::function<void(Counter&)> call;
    std::string valid;                 // a correct reply, which does reach the caller
    std::vector<std::string> badData;  // "data" values of the wrong shape or with a wrong member
    // True for the order list only, whose "data" is a list where the others have an object.
    bool listData = false;
  };
  const std::string user = R"({"userId":"42","token":"tok"})";
  // The bad values mark the limits of lenient reading. "35" counts as a number, but "12x", an
  // empty text and 1.5 do not, and 3000000000 is refused as number and as text because it exceeds
  // 2,147,483,647, the largest 32-bit int. Flags are not converted at all: 1, 0, "true" and "yes"
  // are errors.
  const std::vector<Op> ops = {
      {"Login",
       [](Counter& c) { HttpConst::Login("desk-a", c.Action()); },
       user,
       {R"({"userId":"42"})", R"({"userId":"42","token":"t","pointBalance":[1]})",
        R"({"userId":"42","token":"t","cashBalance":"12x"})",
        R"({"userId":"42","token":"t","remark":"rank"})",
        R"({"userId":"42","token":"t","remark":{"rank":"x"}})", R"({"userId":{},"token":"t"})"}},
      {"UpdateUserInfo",
       [](Counter& c) { HttpConst::UpdateUserInfo("", "", "", "", "", "", "{}", c.Action()); },
       user,
       {R"({"token":"t"})", R"({"userId":"42","sex":true})", R"({"userId":"42","signSerialDay":1e40})"}},
      {"QueryUserTask",
       [](Counter& c) { HttpConst::QueryUserTask("6000", c.Action()); },
       R"({"taskCode":"6000","isDone":true})",
       {R"({"isDone":1})", R"({"isDone":"true"})", R"({"desc":[]})"}},
      {"QueryBalance",
       [](Counter& c) { HttpConst::QueryBalance(c.Action()); },
       R"({"cashBalance":1,"pointBalance":2})",
       {R"({"cashBalance":true})", R"({"pointBalance":"12x"})", R"({"pointBalance":""})",
        R"({"cashBalance":3000000000})", R"({"cashBalance":"3000000000"})", R"({"pointBalance":1.5})"}},
      {"AddBalance",
       [](Counter& c) { HttpConst::AddBalance("6010", 5, 0, c.Action()); },
       R"({"cashBalance":1,"pointBalance":2})",
       {R"({"pointBalance":{}})", R"({"taskCode":false})"}},
      {"QueryAward",
       [](Counter& c) { HttpConst::QueryAward("6010", c.Action(), 3); },
       R"({"cashAmount":30,"pointSum":500})",
       {R"({"cashAmount":"thirty"})", R"({"pointSum":[500]})"}},
      {"QuerySignToday",
       [](Counter& c) { HttpConst::QuerySignToday(c.Action()); },
       R"({"isSignDay":true,"serialDay":2})",
       {R"({"isSignDay":"yes"})", R"({"serialDay":null,"isSignDay":0})"}},
      {"SignToday",
       [](Counter& c) { HttpConst::SignToday(c.Action()); },
       R"({"isSignDay":true,"serialDay":2})",
       {R"({"serialDay":"2 days"})"}},
      {"QueryWithDraw",
       [](Counter& c) { HttpConst::QueryWithDraw(c.Action()); },
       R"({"isNewUser":true,"quickWithdrawData":[{"cashAmount":50,"days":2,"taskCode":"8002"}]})",
       {R"({"quickWithdrawData":{}})", R"({"normalWithdrawData":[{"days":"two"}]})",
        R"({"normalWithdrawData":[7]})"}},
      {"AddCashTrans",
       [](Counter& c) { HttpConst::AddCashTrans("8002", 50, c.Action()); },
       R"({"id":"1","sum":-50,"balanceNow":0})",
       {R"({"sum":"-fifty"})", R"({"withdrawType":{}})"}},
      {"QueryWithDrawTrans",
       [](Counter& c) { HttpConst::QueryWithDrawTrans(1, c.Action()); },
       R"({"pageInde":1,"recordList":[{"cashAmount":50}]})",
       {R"({"recordList":"none"})", R"({"pageSum":[]})"}},
      {"QueryCashTrans",
       [](Counter& c) { HttpConst::QueryCashTrans(1, c.Action()); },
       R"({"pageInde":1,"recordList":[]})",
       {R"({"recordList":[{"cashAmount":true}]})"}},
      {"QueryGoodList",
       [](Counter& c) { HttpConst::QueryGoodList(1, c.Action()); },
       R"({"pageIndex":1,"recordList":[{"id":"1","price":300}]})",
       {R"({"recordList":[{"price":{}}]})", R"({"recordList":[[]]})", R"({"pageIndex":"first"})"}},
      {"TransGood",
       [](Counter& c) { HttpConst::TransGood("1", "张三", "13900000000", 1, "北京", c.Action()); },
       R"({"id":"9","goodId":"1","count":1,"amount":300})",
       {R"({"count":"one"})", R"({"amount":false})"}},
      {"QueryTransGood",
       [](Counter& c) { HttpConst::QueryTransGood(c.Action()); },
       R"([{"id":"9","count":1}])",
       {R"({})", R"([{"count":"many"}])", R"([1])", R"([{"expressNum":[]}])"},
       true},
  };
  // Bodies that are wrong whatever the call.
  const std::string big(HttpConst::MAX_REPLY_BYTES, 'x');
  // 100,000 nested lists in only 200,000 bytes. A reader that recurses once per level could run
  // out of stack here, so the depth has to be bounded.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // They include texts that aren't JSON, values that aren't objects, codes that aren't whole
  // numbers in int range, and a missing or wrong "data". The "abc" code brings a content that must
  // not be shown. The last body is well-formed JSON, but its padding alone has MAX_REPLY_BYTES
  // characters, so with the rest around it the reply exceeds the limit.
  const std::vector<std::string> anyCall = {"",
                                            " ",
                                            "{",
                                            "null",
                                            "[]",
                                            R"("text")",
                                            "200",
                                            "<html>502 Bad Gateway</html>",
                                            "{\"code\":200,\"data\":",
                                            R"({"code":{}})",
                                            R"({"code":[200]})",
                                            R"({"code":true})",
                                            R"({"code":"abc","content":"坏"})",
                                            R"({"code":200.5})",
                                            R"({"code":99999999999})",
                                            R"({"code":1e999})",
                                            R"({"code":200})",
                                            R"({"code":200,"data":null})",
                                            R"({"code":200,"data":"x"})",
                                            R"({"code":200,"data":7})",
                                            R"({"code":200,"content":{"text":"x"},"data":{}})",
                                            "{\"code\":200,\"data\":" + deep + "}",
                                            R"({"code":200,"data":{},"pad":")" + big + "\"}"};

  for (const Op& op : ops) {
    SCOPED_TRACE(op.name);
    Counter c;
    const std::string valid = R"({"code":200,"content":"","data":)" + op.valid + "}";
    // Also sets the baseline: the count is 1 from here on, and a damaged body that got through
    // would make it 2.
    Exchange(valid, [&] { op.call(c); });
    ASSERT_EQ(c.calls, 1) << "the correct reply must reach the caller";

    std::vector<std::string> bodies = anyCall;
    // Cuts the valid reply to its first character, to half its length and to all but the closing
    // brace; none of these is complete JSON.
    for (size_t cut : {size_t(1), valid.size() / 2, valid.size() - 1}) bodies.push_back(valid.substr(0, cut));
    // The right envelope around the wrong container: an object where a list belongs, or a list
    // where an object belongs.
    bodies.push_back(op.listData ? R"({"code":200,"data":{}})" : R"({"code":200,"data":[]})");
    for (const auto& data : op.badData) bodies.push_back(R"({"code":200,"data":)" + data + "}");

    // Read after the valid reply, which may have changed the record itself. Only changes made by
    // the damaged bodies count as failures.
    const std::string saved = Store().GetString("USER_INFO_ENTITY");
    const int points = UserInfoEntity::Instance->pointBalance;
    for (const std::string& body : bodies) {
      // A new mark for each body, so that a message logged for an earlier one can't satisfy the
      // check.
      size_t mark = engine::Log::Count();
      Exchange(body, [&] { op.call(c); });
      // The longest bodies would flood the failure message, so only their first 80 bytes are
      // shown.
      const std::string shown = body.size() > 80 ? body.substr(0, 80) + "..." : body;
      EXPECT_EQ(c.calls, 1) << shown;
      EXPECT_TRUE(engine::Log::ContainsSince(mark, "解析错误")) << shown;
      EXPECT_EQ(Store().GetString("USER_INFO_ENTITY"), saved) << shown;
      EXPECT_EQ(UserInfoEntity::Instance->pointBalance, points) << shown;
    }
  }
  // Checked once for all calls and bodies: a damaged reply never reaches the player as a hint,
  // even when it has a content.
  EXPECT_TRUE(hints_.empty());
}

}  // namespace
