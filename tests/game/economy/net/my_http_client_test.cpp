/*
 * Exercises MyHttpClient against small HTTP servers on this machine, so the signed and unsigned
 * calls are checked both by what reaches the server and by what comes back to the caller. A test
 * sends a request whose callback fills a Reply, pumps the engine until the callback has run or
 * nothing is left to do, then reads the Reply, the recorded requests, the log and the collected
 * hints. The fixture supplies the routes, the signing salt and a fixed clock. Signed posts and
 * plain Get or Post calls follow different rules for failures and redirects, so they have separate
 * tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/net/MyHttpClient.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/services/crypto.h"
#include "engine/services/device.h"
#include "game/support/loopback_server.h"
#include "game/support/shell_fixture.h"
#include "shell/Config.h"
#include "shell/UserInfoEntity.h"

namespace {

// Spliced into the JSON config without escaping, so it must hold no quote or backslash. It is also
// searched for in log lines, so it must not be text that could turn up there by chance.
constexpr const char* kSalt = "k9#";
constexpr int64_t kNow = 1700000000;

// An empty ret means success, which is also its initial value, so done is what tells a successful
// reply from one that never came.
struct Reply {
  bool done = false;
  std::string ret, response;
};

// The callback holds a reference, so the Reply must outlive the request. A second call would
// overwrite the first without a trace.
ReplyCallback Into(Reply& r) {
  return [&r](const std::string& ret, const std::string& response) {
    r.done = true;
    r.ret = ret;
    r.response = response;
  };
}

std::string Md5(const std::string& s) { return engine::crypto::Md5Hex(s); }

class MyHttpClientTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(Config::Load(std::string(R"({"signSalt":")") + kSalt + "\"}"));
    // Freezes the time so that the timestamp header can be compared exactly.
    engine::WallClock::SetFixed(kNow);
    auto& s = server_.server();
    s.Post("/v1/ok", [this](const httplib::Request& req, httplib::Response& res) {
      server_.Record(req);
      res.set_content(R"({"code":200,"data":{}})", "application/json");
    });
    // This route and the other fixed-status ones do not record, so server_.Requests() counts only
    // calls to /v1/ok, /query, /json and /form.
    s.Post("/v1/cached", [](const httplib::Request&, httplib::Response& res) { res.status = 304; });
    s.Post("/v1/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    s.Get("/query", [this](const httplib::Request& req, httplib::Response& res) {
      server_.Record(req);
      res.set_content("[]", "application/json");
    });
    s.Get("/busy", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content(R"({"message":"busy"})", "application/json");
    });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content(R"({"other":1})", "application/json");
    });
    s.Get("/gone", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nope", "text/plain");
    });
    s.Post("/json", [this](const httplib::Request& req, httplib::Response& res) {
      server_.Record(req);
      res.set_content(R"({"ok":true})", "application/json");
    });
    s.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
      server_.Record(req);
      res.set_content("done", "text/plain");
    });
    server_.Start();
    // Each hint is stored as its text, a space and the seconds as std::to_string prints them, so
    // one second reads "Error 1.000000".
    MyHttpClient::SetHintHandler([this](const std::string& text, float seconds) {
      hints_.push_back(text + " " + std::to_string(seconds));
    });
  }

  // Fits only requests that must answer. Where the callback is expected to stay silent, the tests
  // use PumpIdle and then check that done is still false.
  bool Await(Reply& r) {
    return PumpUntil([&] { return r.done; });
  }

  LoopbackServer server_;
  std::vector<std::string> hints_;
};

TEST_F(MyHttpClientTest, SignatureIsSaltedDoubleMd5OverSortedNonEmptyFields) {
  // The names in sorted order, although the fields below are passed as taskCode, pointSum,
  // cashAmount. The salt is appended before each of the two hashes.
  const std::string signedText = "cashAmount=C&pointSum=P&taskCode=T";
  const std::string expected = Md5(Md5(signedText + kSalt) + kSalt);
  EXPECT_EQ(MyHttpClient::Sign({{"taskCode", "T"}, {"pointSum", "P"}, {"cashAmount", "C"}}), expected);
  EXPECT_EQ(MyHttpClient::Sign({{"taskCode", "T"}, {"remark", ""}, {"pointSum", "P"}, {"cashAmount", "C"}}),
            expected);
  // With no non-empty field left, the signature is an empty string and not the hash of the salt
  // alone.
  EXPECT_EQ(MyHttpClient::Sign({{"b", ""}, {"a", ""}}), "");
  EXPECT_EQ(MyHttpClient::Sign({}), "");
  // Names compare by character code; values are signed as they are, without encoding.
  EXPECT_EQ(MyHttpClient::Sign({{"nickName", "小 明&"}, {"headUrl", "http://x/y?z=1"}}),
            Md5(Md5(std::string("headUrl=http://x/y?z=1&nickName=小 明&") + kSalt) + kSalt));
}

TEST_F(MyHttpClientTest, SignedPostCarriesHeadersFieldsAndSignature) {
  FormFields fields = {{"taskCode", "T"}, {"remark", ""}, {"pointSum", "P"}, {"cashAmount", "C"}};
  // Taken before the post, because the post appends its own sign entry to this same container.
  const std::string sign = MyHttpClient::Sign(fields);
  size_t mark = engine::Log::Count();
  Reply reply;
  MyHttpClient::PostWithHeaders(server_.Url("/v1/ok"), &fields, Into(reply));
  ASSERT_TRUE(Await(reply));
  EXPECT_EQ(reply.ret, "");
  EXPECT_EQ(reply.response, R"({"code":200,"data":{}})");
  EXPECT_EQ(fields.back(), (std::pair<std::string, std::string>{"sign", sign}));  // the caller's map

  auto seen = server_.Requests();
  ASSERT_EQ(seen.size(), 1u);
  // The body keeps the caller's order and drops the empty remark; sorting applies only to the text
  // that is signed.
  EXPECT_EQ(seen[0].body, "taskCode=T&pointSum=P&cashAmount=C&sign=" + sign);
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(seen[0].Header("Accept"), "application/json;charset=utf-8");
  engine::Device& device = engine().Get<engine::Device>();
  EXPECT_EQ(seen[0].Header("deviceId"), device.uniqueId());
  EXPECT_EQ(seen[0].Header("deviceyType"), device.deviceName());
  EXPECT_EQ(seen[0].Header("phoneModel"), device.model());
  EXPECT_EQ(seen[0].Header("phoneOs"), device.operatingSystem());
  EXPECT_EQ(seen[0].Header("phoneOsVersion"), device.deviceName());
  EXPECT_EQ(seen[0].Header("packageName"), device.appId());
  EXPECT_EQ(seen[0].Header("packageVersion"), device.versionName());
  EXPECT_EQ(seen[0].Header("timestamp"), std::to_string(kNow));
  // Before any login there is no session to send.
  EXPECT_EQ(seen[0].Header("userId"), "<absent>");
  EXPECT_EQ(seen[0].Header("token"), "<absent>");

  // Only the final signature is logged; nothing that holds the salt.
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "sign: " + sign));
  for (const std::string& line : engine::Log::Since(mark)) {
    EXPECT_EQ(line.find(kSalt), std::string::npos) << line;
    // The inner hash is derived from the salt as well, so it must stay out of the log just like
    // the salt.
    EXPECT_EQ(line.find(Md5("cashAmount=C&pointSum=P&taskCode=T" + std::string(kSalt))), std::string::npos);
  }

  // Sending the same map again signs the fields, not the old signature.
  Reply again;
  MyHttpClient::PostWithHeaders(server_.Url("/v1/ok"), &fields, Into(again));
  ASSERT_TRUE(Await(again));
  // The map now starts with five entries, the last being the old sign. An identical body shows
  // that it was neither signed as a field nor sent twice.
  EXPECT_EQ(server_.Requests().back().body, "taskCode=T&pointSum=P&cashAmount=C&sign=" + sign);
}

TEST_F(MyHttpClientTest, LoggedInPostSendsTheSessionAndNoFieldsMeansNoSign) {
  UserInfoEntity user;
  user.userId = "10086";
  user.token = "tok-abc";
  // The client is not handed this object; the session headers below come from what is saved here.
  user.SaveToLocal();
  // A null pointer and an empty map must behave alike: empty body, session headers still sent, and
  // no sign entry added to the map.
  for (bool absent : {true, false}) {
    FormFields empty;
    Reply reply;
    MyHttpClient::PostWithHeaders(server_.Url("/v1/ok"), absent ? nullptr : &empty, Into(reply));
    ASSERT_TRUE(Await(reply));
    EXPECT_EQ(reply.ret, "");
    EXPECT_TRUE(empty.empty());
    auto last = server_.Requests().back();
    EXPECT_EQ(last.body, "");
    EXPECT_EQ(last.Header("userId"), "10086");
    EXPECT_EQ(last.Header("token"), "tok-abc");
    EXPECT_EQ(last.Header("deviceId"), engine().Get<engine::Device>().uniqueId());
  }
  FormFields blank = {{"a", ""}, {"b", ""}};
  Reply reply;
  MyHttpClient::PostWithHeaders(server_.Url("/v1/ok"), &blank, Into(reply));
  ASSERT_TRUE(Await(reply));
  EXPECT_EQ(server_.Requests().back().body, "");  // an empty signature is left out like any empty field
}

TEST_F(MyHttpClientTest, SignedPostReplyRules) {
  Reply cached, missing;
  MyHttpClient::PostWithHeaders(server_.Url("/v1/cached"), nullptr, Into(cached));
  size_t mark = engine::Log::Count();
  MyHttpClient::PostWithHeaders(server_.Url("/v1/missing"), nullptr, Into(missing));
  ASSERT_TRUE(Await(cached));
  ASSERT_TRUE(Await(missing));
  // A 304 counts as success, so ret stays empty.
  EXPECT_EQ(cached.ret, "");
  EXPECT_EQ(missing.ret, "code: 404 msg:Not Found");
  // The server's plain-text body "no such page" is not passed on; the caller gets an empty JSON
  // object instead.
  EXPECT_EQ(missing.response, "{}");
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "code: 404 msg:Not Found"));
  // A refusal by status goes to the callback alone. The hint is kept for requests that end without
  // a usable response.
  EXPECT_TRUE(hints_.empty());
}

TEST_F(MyHttpClientTest, SignedPostWithoutResponseShowsTheHintAndNeverCallsBack) {
  int port = 0;
  {
    // Starting a server and letting it go out of scope yields a port number that was just in use
    // and now refuses connections.
    LoopbackServer closed;
    closed.Start();
    std::string url = closed.Url("");
    port = std::stoi(url.substr(url.rfind(':') + 1));
  }  // stopped: nothing listens there any more
  Reply reply;
  size_t mark = engine::Log::Count();
  MyHttpClient::PostWithHeaders("http://127.0.0.1:" + std::to_string(port) + "/v1/ok", nullptr, Into(reply));
  // Await would be wrong here, since done is never set; the test waits until no work is left.
  ASSERT_TRUE(PumpIdle());
  EXPECT_FALSE(reply.done);
  EXPECT_EQ(hints_, std::vector<std::string>{"Error " + std::to_string(1.0f)});
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "hint: Error"));

  MyHttpClient::SetHintHandler(nullptr);  // the toast, absent from this scene: still only logged
  MyHttpClient::PostWithHeaders("http://127.0.0.1:" + std::to_string(port) + "/v1/ok", nullptr, Into(reply));
  ASSERT_TRUE(PumpIdle());
  EXPECT_FALSE(reply.done);
  // Still the single entry from the first failure: with the handler removed, the second one adds
  // nothing.
  EXPECT_EQ(hints_.size(), 1u);

  // The timeout names are checked through the mapping directly, as no request in this test really
  // times out.
  EXPECT_EQ(MyHttpClient::FinalStateName(engine::HttpFailure::ConnectTimeout), "ConnectionTimedOut");
  EXPECT_EQ(MyHttpClient::FinalStateName(engine::HttpFailure::TransferTimeout), "TimedOut");
}

TEST_F(MyHttpClientTest, TheSessionFollowsNoRedirect) {
  UserInfoEntity user;
  user.userId = "10086";
  user.token = "tok-abc";
  user.SaveToLocal();
  LoopbackServer other;  // another port: where a redirect would take the token
  other.server().Post("/v1/ok", [&](const httplib::Request& req, httplib::Response& res) {
    other.Record(req);
    res.set_content(R"({"code":200})", "application/json");
  });
  other.server().Get("/list", [&](const httplib::Request& req, httplib::Response& res) {
    other.Record(req);
    res.set_content("[]", "application/json");
  });
  other.Start();
  // These handlers refer to the local server "other", while server_ lives on until the fixture is
  // torn down, so the routes must not be called after this test body ends.
  server_.server().Post("/v1/moved", [&](const httplib::Request&, httplib::Response& res) {
    // A 307 keeps the method and body, so following it would repeat the POST, fields included, at
    // the second server.
    res.set_redirect(other.Url("/v1/ok"), 307);
  });
  server_.server().Get("/moved", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(other.Url("/list"), 302);
  });
  FormFields fields = {{"code", "abc"}};
  Reply reply;
  MyHttpClient::PostWithHeaders(server_.Url("/v1/moved"), &fields, Into(reply));
  ASSERT_TRUE(PumpIdle());
  EXPECT_FALSE(reply.done);
  // For a signed post the redirect itself ends as a failure: the hint appears and the callback
  // stays silent, just as with a closed port.
  EXPECT_EQ(hints_, std::vector<std::string>{"Error " + std::to_string(1.0f)});
  EXPECT_TRUE(other.Requests().empty());  // no header, no field reached the second server

  // An unsigned request carries no session and still follows a redirect to a web address.
  Reply listed;
  MyHttpClient::Get(server_.Url("/moved"), {}, Into(listed));
  ASSERT_TRUE(Await(listed));
  EXPECT_EQ(listed.ret, "");
  EXPECT_EQ(listed.response, "[]");
  ASSERT_EQ(other.Requests().size(), 1u);
  EXPECT_EQ(other.Requests()[0].Header("token"), "<absent>");
}

TEST_F(MyHttpClientTest, GetAppendsThePercentEncodedQuery) {
  Reply plain, random, typed;
  MyHttpClient::Get(server_.Url("/query"), {}, Into(plain));
  // Each request is awaited before the next is sent, so the recorded order matches the indexes
  // used below.
  ASSERT_TRUE(Await(plain));
  MyHttpClient::Get(server_.Url("/query"), {{"random", "1700000000"}}, Into(random));
  ASSERT_TRUE(Await(random));
  const std::string address = "北京市 海淀区&x=1#?";
  MyHttpClient::Get(server_.Url("/query"), {{"address", address}, {"k y", "v"}}, Into(typed));
  ASSERT_TRUE(Await(typed));
  EXPECT_EQ(typed.ret, "");
  EXPECT_EQ(typed.response, "[]");

  auto seen = server_.Requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].target, "/query");
  // Every pair is followed by "&", the last one too, while an empty field list adds not even a
  // "?".
  EXPECT_EQ(seen[1].target, "/query?random=1700000000&");
  // Names and values are encoded byte by byte as UTF-8, so 北 becomes %E5%8C%97. A space turns into
  // %20 rather than "+", and the "&", "=", "#" and "?" inside the value are escaped so that they
  // cannot split the query.
  EXPECT_EQ(
      seen[2].target,
      "/query?address=%E5%8C%97%E4%BA%AC%E5%B8%82%20%E6%B5%B7%E6%B7%80%E5%8C%BA%26x%3D1%23%3F&k%20y=v&");
  // The typed value arrives whole, as one parameter.
  EXPECT_EQ(seen[2].params.size(), 2u);
  EXPECT_EQ(seen[2].params.find("address")->second, address);
}

TEST_F(MyHttpClientTest, UnsignedReplyRules) {
  Reply busy, broken, gone, refused;
  MyHttpClient::Get(server_.Url("/busy"), {}, Into(busy));
  MyHttpClient::Get(server_.Url("/broken"), {}, Into(broken));
  MyHttpClient::Get(server_.Url("/gone"), {}, Into(gone));
  MyHttpClient::Get("NONE", {{"random", "1"}}, Into(refused));  // an unset address fails in the transport
  // All four are in flight together; each has its own Reply, so the order of arrival does not
  // matter.
  ASSERT_TRUE(Await(busy) && Await(broken) && Await(gone) && Await(refused));
  // On an error status, ret takes the "message" of a JSON body if there is one, and otherwise the
  // status reason, as "broken" shows. A JSON body is passed on unchanged, while a plain-text one
  // becomes "{}".
  EXPECT_EQ(busy.ret, "busy");
  EXPECT_EQ(busy.response, R"({"message":"busy"})");
  EXPECT_EQ(broken.ret, "Internal Server Error");
  EXPECT_EQ(broken.response, R"({"other":1})");
  EXPECT_EQ(gone.ret, "Not Found");
  EXPECT_EQ(gone.response, "{}");
  // Only checked for being non-empty, because the wording of a transport error is not part of the
  // contract here.
  EXPECT_FALSE(refused.ret.empty());
  EXPECT_EQ(refused.response, "{}");

  // Written out by hand to get a status line with an empty reason phrase. With no "message" in the
  // body either, the client falls back to its fixed text. Content-Length must match the body:
  // {"other":1} is 11 bytes.
  RawReplyServer bare("HTTP/1.1 500 \r\nContent-Length: 11\r\nConnection: close\r\n\r\n{\"other\":1}");
  Reply unknown;
  MyHttpClient::Get(bare.Url("/x"), {}, Into(unknown));
  ASSERT_TRUE(Await(unknown));
  EXPECT_EQ(unknown.ret, "my unknown error");
  EXPECT_EQ(unknown.response, R"({"other":1})");
}

TEST_F(MyHttpClientTest, UnsignedPostForms) {
  size_t mark = engine::Log::Count();
  Reply json, form;
  MyHttpClient::Post(server_.Url("/json"), R"({"a":"中"})", Into(json), {{"X-Extra", "1"}});
  ASSERT_TRUE(Await(json));
  EXPECT_EQ(json.ret, "");
  EXPECT_EQ(json.response, R"({"ok":true})");
  auto seen = server_.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].body, R"({"a":"中"})");
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(seen[0].Header("Accept"), "application/json");
  EXPECT_EQ(seen[0].Header("X-Extra"), "1");
  EXPECT_TRUE(engine::Log::ContainsSince(mark, R"(sendMsg: {"a":"中"})"));

  MyHttpClient::Post(server_.Url("/form"), FormFields{{"name", "张三"}, {"n", "1"}}, 5000, Into(form),
                     {{"token", "tok-secret"}, {"empty", ""}});
  ASSERT_TRUE(Await(form));
  EXPECT_EQ(form.ret, "");
  seen = server_.Requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].params.find("name")->second, "张三");
  EXPECT_EQ(seen[1].Header("token"), "tok-secret");
  // A header with an empty value is left out altogether, not sent blank.
  EXPECT_EQ(seen[1].Header("empty"), "<absent>");
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "ReceiveData: done"));
  // Bodies and replies are logged, but header values must not be, since they can carry a token.
  for (const std::string& line : engine::Log::Since(mark))
    EXPECT_EQ(line.find("tok-secret"), std::string::npos);

  MyHttpClient::Post(server_.Url("/json"), "{}", 5000, FormFields{});  // no callback at all
  ASSERT_TRUE(PumpIdle());
  // With no callback there is nothing to await, so arrival at the server is the proof: the JSON
  // post, the form post and this one make three.
  EXPECT_EQ(server_.Requests().size(), 3u);
}

TEST_F(MyHttpClientTest, ReplyToAnOwnerThatIsGoneIsDropped) {
  engine::Node* owner = engine::Node::Create("Panel");
  Reply reply;
  MyHttpClient::Get(server_.Url("/query"), {}, Into(reply), owner->id());
  // The owner goes before the test pumps the engine, so the reply can only come up for delivery
  // once the node no longer exists.
  engine::DestroyImmediate(owner);
  ASSERT_TRUE(PumpIdle());
  EXPECT_FALSE(reply.done);
}

}  // namespace

namespace {

TEST_F(MyHttpClientTest, TheCompletionHookRunsOnEveryOutcomeAfterTheReply) {
  int closedPort = 0;
  {
    LoopbackServer closed;
    closed.Start();
    std::string url = closed.Url("");
    closedPort = std::stoi(url.substr(url.rfind(':') + 1));
  }
  struct Case {
    std::string url;
    bool replied;  // the reply callback runs before the hook
  };
  const Case cases[] = {
      {server_.Url("/v1/ok"), true},                                         // success
      {server_.Url("/v1/missing"), true},                                    // a refusal by status
      {"http://127.0.0.1:" + std::to_string(closedPort) + "/v1/ok", false},  // no response
      {"ftp://127.0.0.1/v1/ok", false},                                      // refused before sending
  };
  // The callbacks refer to the vector of this round, so each request must be finished by PumpIdle
  // before the loop moves on.
  for (const Case& c : cases) {
    std::vector<std::string> order;
    MyHttpClient::PostWithHeaders(
        c.url, nullptr, [&](const std::string&, const std::string&) { order.push_back("reply"); }, {},
        [&] { order.push_back("done"); });
    ASSERT_TRUE(PumpIdle()) << c.url;
    // Comparing the whole list also proves that the hook runs exactly once, and that a request
    // without a reply still gets it.
    const std::vector<std::string> expected =
        c.replied ? std::vector<std::string>{"reply", "done"} : std::vector<std::string>{"done"};
    EXPECT_EQ(order, expected) << c.url;
  }
}

}  // namespace
