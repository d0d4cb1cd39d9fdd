// Starts the server in-process on a free loopback port with test settings and a clock the test moves,
// and talks to it over real HTTP.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "server.h"
#include "settings.h"
#include "signature.h"

namespace opserver::testing {

using Fields = std::vector<std::pair<std::string, std::string>>;

/// A logged-in player's headers.
struct Session {
  std::string userId;
  std::string token;
};

inline constexpr const char* kTestSalt = "abc";
inline constexpr int64_t kDay = 86400;
// 2023-11-15 06:13:20 in the test calendar (UTC+8).
inline constexpr int64_t kStartTime = 1700000000;

inline const char* kTestSettings = R"json({
  "salt": "abc",
  "loginCodePrefix": "test-",
  "utcOffsetHours": 8,
  "pageSize": 2,
  "tasks": [
    {"taskCode": "6000", "desc": "每日签到", "pointSum": 1000},
    {"taskCode": "6001", "desc": "新人奖励", "cashAmount": 30, "credit": {"maxCashAmount": 30, "per": "ever"}},
    {"taskCode": "6010", "desc": "闯关奖励", "pointSum": 500, "cashAmount": 30, "cashEveryLevels": 10,
     "credit": {"maxPointSum": 1600, "maxCashAmount": 100, "per": "day", "times": 300}},
    {"taskCode": "6020", "desc": "每日任务", "credit": {"maxPointSum": 100, "per": "day", "times": 2}}
  ],
  "withdraw": {
    "newUser": {"cashAmount": 30, "days": 0, "taskCode": "8001"},
    "quick": [{"cashAmount": 50, "days": 2, "taskCode": "8002"}],
    "normal": [{"cashAmount": 3000, "days": 30, "taskCode": "8010"}]
  },
  "goods": [
    {"id": 1, "name": "保温杯", "price": 300, "poster": "/pictures/a.png", "posterBig": "/pictures/a_big.png",
     "desc": "杯", "detail": "保温", "position": 2},
    {"id": 2, "name": "数据线", "price": 80, "poster": "http://example.invalid/b.png", "position": 1},
    {"id": 3, "name": "抽纸", "price": 50, "freight": 5, "position": 3}
  ],
  "switchList": [{"channelId": "desktop", "vers_ad_off": ["1.0.1"], "vers_games_off": [], "vers_audit": ["1.0.3"]}],
  "adConfig": {"rewardEntities": [{"key": 2, "weight": 10}], "bannerEntities": [{"key": 1, "weight": 5}]}
})json";

/// Test settings, parsed.
inline Settings TestSettings() {
  std::string error;
  auto settings = Settings::FromJson(nlohmann::ordered_json::parse(kTestSettings), &error);
  EXPECT_TRUE(settings) << error;
  return settings ? *settings : Settings{};
}

/// The HTTP status and parsed body of one reply (body null when it was not JSON).
struct Reply {
  int status = 0;
  std::string text;     ///< the body as sent
  nlohmann::json body;  ///< the body parsed
};

/// One signed form POST, as the game sends it; safe to call from several threads.
inline Reply SignedPost(int port, const std::string& path, const Fields& fields, const Session* session,
                        bool sign = true) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(20);
  client.set_read_timeout(20);
  httplib::Headers headers;
  if (session) headers = {{"userId", session->userId}, {"token", session->token}};
  httplib::Params params;
  std::map<std::string, std::string> signedFields;
  for (const auto& [name, value] : fields) {
    if (value.empty()) continue;
    params.emplace(name, value);
    signedFields.emplace(name, value);
  }
  std::string signature = SignFields(signedFields, kTestSalt);
  if (sign && !signature.empty()) params.emplace("sign", signature);
  auto res = client.Post(path, headers, params);
  Reply reply;
  if (!res) return reply;
  reply.status = res->status;
  reply.text = res->body;
  reply.body = nlohmann::json::parse(res->body, nullptr, false);
  return reply;
}

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "opserver-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    Start();
  }

  void TearDown() override {
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void Start() {
    server_ = std::make_unique<OperatorServer>(settings_, dir_, [this] { return now_.load(); });
    std::string error;
    ASSERT_TRUE(server_->Start(0, &error)) << error;
    port_ = server_->port();
  }

  /// Stops and starts again on the same data folder.
  void Restart() {
    server_.reset();
    Start();
  }

  void AdvanceDays(int days) { now_ += days * kDay; }

  /// Signed POST; returns the parsed envelope.
  nlohmann::json Call(const std::string& path, const Fields& fields = {}, const Session* session = nullptr) {
    Reply reply = SignedPost(port_, path, fields, session);
    EXPECT_EQ(reply.status, 200) << path;
    return reply.body;
  }

  /// The login code of the player called `name`: the prefix and a 64-digit key made from the name.
  static std::string CodeOf(const std::string& name) { return "test-" + opserver::Sha256Hex(name); }
  /// The open id the server gives the player called `name`.
  static std::string OpenIdOf(const std::string& name) {
    return opserver::Sha256Hex(opserver::Sha256Hex(name)).substr(0, 32);
  }

  /// Logs in as the player called `name`.
  Session Login(const std::string& name) {
    auto reply = Call("/v1/user/login/", {{"code", CodeOf(name)}});
    EXPECT_EQ(reply["code"], 200) << reply.dump();
    return Session{reply["data"].value("userId", ""), reply["data"].value("token", "")};
  }

  /// Plain GET; returns status and body text, and the content type in `type` when given.
  std::pair<int, std::string> Get(const std::string& pathAndQuery, std::string* type = nullptr) {
    httplib::Client client("127.0.0.1", port_);
    auto res = client.Get(pathAndQuery);
    if (!res) return {0, ""};
    if (type) *type = res->get_header_value("Content-Type");
    return {res->status, res->body};
  }

  std::atomic<int64_t> now_{kStartTime};
  Settings settings_ = TestSettings();  ///< what Start serves with; a test may change it and Restart
  std::string dir_;
  std::unique_ptr<OperatorServer> server_;
  int port_ = 0;
};

}  // namespace opserver::testing
