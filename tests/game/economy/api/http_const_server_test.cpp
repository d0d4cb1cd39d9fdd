// The account calls against the real operator server, started in-process on a free loopback port
// with its shipped settings, and the game's own packed configuration pointed at it.
#ifdef BT_OPERATOR_SERVER_SETTINGS

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "economy/api/HttpConst.h"
#include "economy/api/TaskCodeConst.h"
#include "economy/net/MyHttpClient.h"
#include "engine/core/log.h"
#include "engine/services/key_value_store.h"
#include "game/support/operator_server.h"
#include "game/support/shell_fixture.h"
#include "shell/Config.h"
#include "shell/UserData.h"
#include "shell/UserInfoEntity.h"

namespace {

constexpr const char* kLorvane = "com.tarnwick.idiom.lorvane";

template <class T>
struct Got {
  int calls = 0;
  std::string error;
  T data{};
};

template <class T>
ApiAction<T> Into(Got<T>& got) {
  return [&got](const std::string& error, const T& data) {
    ++got.calls;
    got.error = error;
    got.data = data;
  };
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A loopback port that nothing listens on.
int ClosedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

class AccountServerTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    std::string error;
    ASSERT_TRUE(server_.Start(MakeDir("bt-opserver"), &error)) << error;
    UseUrlRoot(server_.UrlRoot());
    MyHttpClient::SetHintHandler([this](const std::string& text, float seconds) {
      transportHints_.push_back(text + " " + std::to_string(seconds));
    });
    HttpConst::SetHintHandler([this](const std::string& text, float seconds) {
      hints_.push_back(text + " " + std::to_string(seconds));
    });
  }

  void TearDown() override {
    HttpConst::SetHintHandler(nullptr);
    ShellTest::TearDown();
    std::error_code ec;
    for (const auto& dir : extraDirs_) std::filesystem::remove_all(dir, ec);
  }

  std::string MakeDir(const char* prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    extraDirs_.push_back(pattern);
    return pattern;
  }

  // The packed configuration as shipped (salt included), with the server address of this run.
  void UseUrlRoot(const std::string& root) {
    auto doc = nlohmann::ordered_json::parse(ReadFile(std::string(BT_SOURCE_DIR) + "/assets/Config.json"));
    doc[HttpConst::URL_ROOT_KEY] = root;
    ASSERT_TRUE(Config::Load(doc.dump()));
  }

  // A Lorvane engine on the current data folder with the local record linked to the server.
  void StartLorvane() {
    Restart(kLorvane);
    UserData::SetAccountApi(&HttpConst::AccountApi());
    UserInfoEntity::LoadFromLocal();
  }

  UserInfoEntity Login(const std::string& player) {
    Got<UserInfoEntity> got;
    HttpConst::Login(InProcessOperatorServer::LoginCodeOf(player), Into(got));
    EXPECT_TRUE(PumpUntil([&] { return got.calls > 0; }));
    return got.data;
  }

  engine::KeyValueStore& Store() { return engine().Get<engine::KeyValueStore>(); }

  std::vector<std::string> extraDirs_;
  InProcessOperatorServer server_;
  std::vector<std::string> hints_, transportHints_;
};

TEST_F(AccountServerTest, LoginStoresTheSessionThatLaterCallsSend) {
  UserInfoEntity::LoadFromLocal();
  // Before any login the calls carry no session and the server refuses them.
  Got<std::string> early;
  HttpConst::QueryBalance(Into(early));
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(early.calls, 0);
  EXPECT_EQ(hints_, std::vector<std::string>{"请先登录 1.000000"});

  size_t mark = engine::Log::Count();
  UserInfoEntity user = Login("player1");
  ASSERT_FALSE(user.userId.empty());
  ASSERT_FALSE(user.token.empty());
  EXPECT_TRUE(UserInfoEntity::HasLogin());
  EXPECT_EQ(Store().GetString("USER_ID"), user.userId);
  EXPECT_EQ(Store().GetString("TOKEN"), user.token);
  EXPECT_EQ(UserInfoEntity::Instance->userId, user.userId);
  EXPECT_EQ(UserInfoEntity::Instance->GetLevel(), 1);

  // A won level's credit, under the level task.
  Got<AddBalanceEntity> credit;
  HttpConst::AddBalance(TaskCodeConst::TASK_LEVEL, 50, 0, Into(credit));
  ASSERT_TRUE(PumpUntil([&] { return credit.calls > 0; }));
  EXPECT_EQ(credit.error, "");
  EXPECT_EQ(credit.data.taskCode, "6010");
  EXPECT_EQ(credit.data.pointBalance, 50);
  EXPECT_EQ(UserInfoEntity::Instance->pointBalance, 50);
  HttpConst::AddBalance(TaskCodeConst::TASK_LEVEL, 0, 30, Into(credit));
  ASSERT_TRUE(PumpUntil([&] { return credit.calls > 1; }));
  EXPECT_EQ(credit.data.cashBalance, 30);

  // The balance query replaces the cached balances and saves the record.
  UserInfoEntity::Instance->pointBalance = 7;
  UserInfoEntity::Instance->cashBalance = 7;
  Got<std::string> balance;
  HttpConst::QueryBalance(Into(balance));
  ASSERT_TRUE(PumpUntil([&] { return balance.calls > 0; }));
  EXPECT_EQ(balance.error, "");
  EXPECT_EQ(balance.data, "");
  EXPECT_EQ(UserInfoEntity::Instance->pointBalance, 50);
  EXPECT_EQ(UserInfoEntity::Instance->cashBalance, 30);
  auto saved = nlohmann::json::parse(Store().GetString("USER_INFO_ENTITY"));
  EXPECT_EQ(saved["pointBalance"], 50);
  EXPECT_EQ(saved["cashBalance"], 30);

  // Only the remark changes the profile; the session survives the saved reply.
  Got<UserInfoEntity> updated;
  HttpConst::UpdateUserInfo("", "", "", "", "", "", R"({"rank":4})", Into(updated));
  ASSERT_TRUE(PumpUntil([&] { return updated.calls > 0; }));
  ASSERT_TRUE(updated.data.remark.has_value());
  EXPECT_EQ(updated.data.remark->rank, 4);
  EXPECT_EQ(UserInfoEntity::Instance->GetLevel(), 4);
  EXPECT_EQ(Store().GetString("TOKEN"), user.token);

  Got<TaskInfoEntity> task;
  HttpConst::QueryUserTask(TaskCodeConst::TASK_CODE_SIGN, Into(task));
  ASSERT_TRUE(PumpUntil([&] { return task.calls > 0; }));
  EXPECT_EQ(task.data.taskCode, "6000");
  EXPECT_FALSE(task.data.isDone);

  EXPECT_EQ(hints_.size(), 1u);  // only the refusal before login
  EXPECT_TRUE(transportHints_.empty());
  for (const auto& line : engine::Log::Since(mark))
    EXPECT_EQ(line.find(user.token), std::string::npos) << line;
}

TEST_F(AccountServerTest, ARefusalIsAOneSecondHintAndNoCallback) {
  UserInfoEntity::LoadFromLocal();
  Login("player2");
  const std::string before = Store().GetString("USER_INFO_ENTITY");
  Got<AddBalanceEntity> credit;
  HttpConst::AddBalance("9999", 5, 0, Into(credit));
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(credit.calls, 0);
  EXPECT_EQ(hints_, std::vector<std::string>{"任务不存在 1.000000"});
  EXPECT_EQ(Store().GetString("USER_INFO_ENTITY"), before);
  EXPECT_EQ(UserInfoEntity::Instance->pointBalance, 0);

  Got<UserInfoEntity> refusedLogin;
  HttpConst::Login("not-a-desk-code", Into(refusedLogin));
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(refusedLogin.calls, 0);
  EXPECT_EQ(hints_.back(), "登录失败 1.000000");
  EXPECT_EQ(Store().GetString("USER_INFO_ENTITY"), before);
}

TEST_F(AccountServerTest, TransportFailuresCallNobodyBack) {
  UserInfoEntity::LoadFromLocal();
  // Nothing listens: the transport's hint names the final state; the caller hears nothing.
  UseUrlRoot("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/v1");
  Got<UserInfoEntity> login;
  HttpConst::Login(InProcessOperatorServer::LoginCodeOf("player3"), Into(login));
  Got<std::string> balance;
  HttpConst::QueryBalance(Into(balance));
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(login.calls + balance.calls, 0);
  EXPECT_EQ(transportHints_, (std::vector<std::string>{"Error 1.000000", "Error 1.000000"}));
  EXPECT_TRUE(hints_.empty());
  EXPECT_FALSE(UserInfoEntity::HasLogin());

  // A status other than success: logged, no hint of ours, no callback.
  UseUrlRoot(server_.UrlRoot("/v9"));
  size_t mark = engine::Log::Count();
  HttpConst::Login(InProcessOperatorServer::LoginCodeOf("player3"), Into(login));
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(login.calls, 0);
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "request error: /user/login/ code: 404"));
  EXPECT_TRUE(hints_.empty());

  // No address configured at all.
  ASSERT_TRUE(Config::Load(R"({"signSalt":"t8w"})"));
  mark = engine::Log::Count();
  HttpConst::Login(InProcessOperatorServer::LoginCodeOf("player3"), Into(login));
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(login.calls, 0);
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "Config missing: urlRoot"));
}

TEST_F(AccountServerTest, LorvaneProgressLivesOnTheServer) {
  StartLorvane();
  Login("lorvane1");
  Watch({"SCORE_CHANGED", "CASH_CHANGED", "LEVEL_CHANGED"});

  // A won level: the next level, its score and a cash reward.
  // The level and the score go out together, as the win panel sends them. (Two credits in flight at
  // once would each write their own balances, the later reply winning, so the cash waits its turn.)
  UserData::SetCurrentLevel(7);
  UserData::AddTotalScore(120);
  EXPECT_EQ(events_["SCORE_CHANGED"], 0);  // credits wait for the server
  ASSERT_TRUE(PumpUntil([&] { return events_["SCORE_CHANGED"] == 1; }));
  UserData::AddTotalCash(30);
  ASSERT_TRUE(PumpUntil([&] { return events_["CASH_CHANGED"] == 1; }));
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(events_["LEVEL_CHANGED"], 1);
  EXPECT_EQ(UserData::GetCurrentLevel(), 7);
  EXPECT_EQ(UserData::GetTotalScore(), 120);
  EXPECT_EQ(UserData::GetTotalCash(), 30);
  EXPECT_EQ(Store().GetInt("TOTAL_SCORE"), 120);
  EXPECT_EQ(Store().GetInt("TOTAL_CASH"), 30);
  EXPECT_TRUE(hints_.empty());

  // A second device: nothing cached there, everything comes back from the server at login.
  extraDirs_.push_back(dataDir_);
  dataDir_ = MakeDir("bt-shell-device2");
  StartLorvane();
  EXPECT_EQ(UserData::GetCurrentLevel(), 1);
  EXPECT_EQ(UserData::GetTotalScore(), 0);
  Login("lorvane1");
  EXPECT_EQ(UserData::GetCurrentLevel(), 7);
  EXPECT_EQ(UserData::GetTotalScore(), 120);
  EXPECT_EQ(UserData::GetTotalCash(), 30);

  // Play there adds to the same account.
  UserData::AddTotalScore(80);
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(UserData::GetTotalScore(), 200);
}

TEST_F(AccountServerTest, EveryCreditTheGameMakesIsWithinTheServersTable) {
  StartLorvane();
  Login("credits");
  Watch({"SCORE_CHANGED", "CASH_CHANGED"});
  // A won level pays its reward score (the smallest and largest the reward draw gives), doubled after
  // a video; a cash reward pays the level's cash. Each must be confirmed by the shipped table.
  int points = 0, scoreEvents = 0;
  for (int reward : {200, 799}) {
    for (bool doubled : {false, true}) {
      const int credit = doubled ? 2 * reward : reward;
      UserData::AddTotalScore(credit);
      points += credit;
      ASSERT_TRUE(PumpUntil([&] { return events_["SCORE_CHANGED"] == scoreEvents + 1; })) << credit;
      ++scoreEvents;
      EXPECT_EQ(UserData::GetTotalScore(), points);
    }
  }
  UserData::AddTotalCash(30);
  ASSERT_TRUE(PumpUntil([&] { return events_["CASH_CHANGED"] == 1; }));
  EXPECT_EQ(UserData::GetTotalCash(), 30);
  EXPECT_TRUE(hints_.empty());

  // What the game never asks for is refused by the same table, with the balance unchanged.
  Got<AddBalanceEntity> minted;
  HttpConst::AddBalance(TaskCodeConst::TASK_LEVEL, 2147483647, 0, Into(minted));
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(minted.calls, 0);
  EXPECT_EQ(hints_, std::vector<std::string>{"奖励超出上限 " + std::to_string(1.0f)});
  EXPECT_EQ(UserData::GetTotalScore(), points);
}

TEST_F(AccountServerTest, AFreshEngineReadsTheServerBalances) {
  StartLorvane();
  Login("lorvane2");
  UserData::SetCurrentLevel(3);
  UserData::AddTotalScore(40);
  ASSERT_TRUE(PumpIdle());

  // Another client changes the balance behind this device's back.
  Got<AddBalanceEntity> elsewhere;
  HttpConst::AddBalance(TaskCodeConst::TASK_LEVEL, 60, 0, Into(elsewhere));
  ASSERT_TRUE(PumpUntil([&] { return elsewhere.calls > 0; }));
  UserInfoEntity::Instance->pointBalance = 40;
  UserInfoEntity::Instance->SaveToLocal();

  // Restart: the cached record gives level and the stale score; the balance query brings the server's.
  StartLorvane();
  EXPECT_EQ(UserData::GetCurrentLevel(), 3);
  EXPECT_EQ(UserData::GetTotalScore(), 40);
  Got<std::string> balance;
  HttpConst::QueryBalance(Into(balance));
  ASSERT_TRUE(PumpUntil([&] { return balance.calls > 0; }));
  EXPECT_EQ(UserData::GetTotalScore(), 100);

  // And a new login on this device reads the level the server kept.
  Login("lorvane2");
  EXPECT_EQ(UserData::GetCurrentLevel(), 3);
}

}  // namespace

#endif  // BT_OPERATOR_SERVER_SETTINGS
