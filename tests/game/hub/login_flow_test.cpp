// The account login end to end: the privacy panel's login button, the desktop host's WeChat answer,
// the real operator server (in-process on a loopback port), the stored session, the balances, and
// the settings panel's profile copy that keeps that session.
#ifdef BT_OPERATOR_SERVER_SETTINGS

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "economy/api/HttpConst.h"
#include "engine/core/log.h"
#include "engine/services/crypto.h"
#include "engine/services/device.h"
#include "engine/services/key_value_store.h"
#include "game/hub/hub_fixture.h"
#include "game/support/operator_server.h"
#include "platform/DesktopHostBridge.h"
#include "platform/DesktopLoginSecret.h"
#include "shell/UserData.h"
#include "shell/UserInfoEntity.h"

namespace {

class LoginFlowTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    std::string error;
    ASSERT_TRUE(server_.Start(dataDir_ + "-opserver", &error)) << error;
    HttpConst::SetHintHandler([this](const std::string& text, float) { hints_.push_back(text); });
    desktop_ = std::make_unique<ScopedHostBridge>(desktopHost_);
    Boot(MakeAssets(server_.GameConfigJson()));
    ASSERT_TRUE(StepUntil([this] { return Shown("PanelMain"); }));
    ASSERT_NE(Panel("PanelPrivacy"), nullptr);
    Do("wait 0.4");  // the dialog's opening scale
    mark_ = engine::Log::Count();
  }

  void TearDown() override {
    HttpConst::SetHintHandler(nullptr);
    desktop_.reset();  // before the fixture's own bridge scope ends: scopes unwind in reverse
    HubTest::TearDown();
  }

  std::string Stored(const char* key) { return engine_->Get<engine::KeyValueStore>().GetString(key, ""); }
  bool Logged(const std::string& text) { return engine::Log::ContainsSince(mark_, text); }
  bool Idle() { return engine_->Get<engine::HttpClient>().pending() == 0; }

  // Runs until the balance query that ends a successful login has been answered.
  void WaitForBalances() {
    ASSERT_TRUE(StepUntil([this] { return Logged("/balance/query_balance/") && Idle(); }));
  }

  std::string LoginCode() { return DesktopLoginSecret::LoginCode(engine_->Get<engine::Device>().dataPath()); }
  std::string OpenId() { return DesktopLoginSecret::OpenIdFor(LoginCode().substr(5)); }

  void ExpectNoSecretLogged() {
    const std::string code = LoginCode();
    const std::string token = UserData::GetStoredToken();
    ASSERT_FALSE(token.empty());
    for (const std::string& line : engine::Log::Since(mark_)) {
      EXPECT_EQ(line.find(code.substr(5)), std::string::npos) << line;
      EXPECT_EQ(line.find(token), std::string::npos) << line;
      EXPECT_EQ(line.find(OpenId()), std::string::npos) << line;
    }
  }

  // A login straight at the server with `code`; the account id it reaches, or "" when refused.
  std::string AccountOf(const std::string& code) {
    std::string userId;
    bool done = false;
    HttpConst::Login(
        code, [&](const std::string&, const UserInfoEntity& user) { userId = user.userId, done = true; });
    EXPECT_TRUE(StepUntil([&] { return done || (Idle() && !hints_.empty()); }));
    return userId;
  }

  // The first login's reward covers the panels below it until the player closes it.
  void CloseCashReward() {
    ASSERT_NE(Panel("PanelCashReward"), nullptr);
    Do("wait 0.4");  // the dialog's opening scale
    Do("tap PanelCashReward@ClickGetCash");
    Do("wait 0.4");
    Do("tap PanelCashReward@ClickClose");
    Do("frames 1");
    ASSERT_EQ(Panel("PanelCashReward"), nullptr);
  }

  DesktopHostBridge desktopHost_;
  std::unique_ptr<ScopedHostBridge> desktop_;
  InProcessOperatorServer server_;
  std::vector<std::string> hints_;
  size_t mark_ = 0;
};

TEST_F(LoginFlowTest, TickedLoginStoresSessionAndChoiceThenQueriesBalances) {
  Do("tap PanelPrivacy@ClickSelect");
  Do("tap PanelPrivacy@ClickAgreeAndWxLogin");
  WaitForBalances();
  EXPECT_TRUE(hints_.empty()) << hints_.front();
  EXPECT_EQ(Toast(), "登录成功");
  EXPECT_EQ(Panel("PanelPrivacy"), nullptr);
  EXPECT_EQ(engine_->Get<engine::KeyValueStore>().GetInt("PRIVACY_AGREE", 0), 1);
  EXPECT_FALSE(Stored("USER_ID").empty());
  ASSERT_NE(UserInfoEntity::GetInstance(), nullptr);
  EXPECT_EQ(UserInfoEntity::GetInstance()->openId, OpenId());
  // A release build shows the first-login reward once.
  EXPECT_EQ(engine_->Get<engine::KeyValueStore>().GetInt("FIRST_LOGIN", 0), 1);
  EXPECT_NE(Panel("PanelCashReward"), nullptr);
  ExpectNoSecretLogged();
}

TEST_F(LoginFlowTest, UntickedLoginKeepsThePanelWithTheTickToast) {
  Do("tap PanelPrivacy@ClickAgreeAndWxLogin");
  WaitForBalances();
  EXPECT_EQ(Toast(), "请勾选同意隐私政策和用户协议");
  EXPECT_NE(Panel("PanelPrivacy"), nullptr);
  EXPECT_EQ(engine_->Get<engine::KeyValueStore>().GetInt("PRIVACY_AGREE", 0), 0);
  EXPECT_FALSE(Stored("TOKEN").empty());
}

TEST_F(LoginFlowTest, ReplyAfterThePanelIsGoneStillLogsThePlayerIn) {
  Do("tap PanelPrivacy@ClickAgreeAndWxLogin");
  ASSERT_TRUE(StepUntil([this] { return !Idle(); }, 10));  // the login is on its way to the server
  Do("tap PanelPrivacy@ClickDisAgree");                    // and the player leaves the panel
  Do("frames 1");
  ASSERT_EQ(Panel("PanelPrivacy"), nullptr);
  WaitForBalances();
  EXPECT_EQ(Toast(), "登录成功");
  EXPECT_EQ(engine_->Get<engine::KeyValueStore>().GetInt("PRIVACY_AGREE", 0), 2);  // the refusal stands
  EXPECT_TRUE(AnalyticsLines().empty());  // and keeps analytics off
  EXPECT_EQ(engine_->Get<engine::KeyValueStore>().GetInt("FIRST_LOGIN", 0), 1);
  EXPECT_NE(Panel("PanelCashReward"), nullptr);
}

TEST_F(LoginFlowTest, SecondLoginFromThisDeviceReachesTheSameAccount) {
  Do("tap PanelPrivacy@ClickAgreeAndWxLogin");
  WaitForBalances();
  const std::string first = Stored("USER_ID");
  const std::string firstToken = Stored("TOKEN");
  CloseCashReward();
  mark_ = engine::Log::Count();
  Do("tap PanelPrivacy@ClickAgreeAndWxLogin");
  WaitForBalances();
  EXPECT_EQ(Stored("USER_ID"), first);
  EXPECT_NE(Stored("TOKEN"), firstToken);
  EXPECT_TRUE(hints_.empty());
  EXPECT_EQ(Panel("PanelCashReward"), nullptr);  // the first-login reward came once
}

// What travels with every request (the "deviceId" header, the open id of replies and the profile)
// does not log anyone in as this player; the data folder's own secret does.
TEST_F(LoginFlowTest, CodesMadeFromWhatRequestsCarryReachNoPlayer) {
  Do("tap PanelPrivacy@ClickAgreeAndWxLogin");
  WaitForBalances();
  const std::string player = Stored("USER_ID");
  const std::string deviceId = engine_->Get<engine::Device>().uniqueId();  // the "deviceId" header
  std::string compact = deviceId;
  std::erase(compact, '-');
  auto sha = [](const std::string& s) { return engine::crypto::Sha256Hex(engine::crypto::AsBytes(s)); };
  for (const std::string& code : {"desk-" + deviceId, "desk-" + compact, "desk-" + OpenId()}) {
    SCOPED_TRACE(code);
    hints_.clear();
    EXPECT_EQ(AccountOf(code), "");
    EXPECT_EQ(hints_, std::vector<std::string>{"登录失败"});
  }
  // A well-formed code made from the device id is some other account, never this player's.
  for (const std::string& code : {"desk-" + sha(deviceId), "desk-" + sha(compact), "desk-" + sha(OpenId())}) {
    SCOPED_TRACE(code);
    std::string reached = AccountOf(code);
    EXPECT_NE(reached, "");
    EXPECT_NE(reached, player);
  }
  hints_.clear();
  EXPECT_EQ(AccountOf(LoginCode()), player);
}

TEST_F(LoginFlowTest, TheSecretStaysInTheDataFolderOwnerOnly) {
  Do("tap PanelPrivacy@ClickAgreeAndWxLogin");
  WaitForBalances();
  const auto path =
      std::filesystem::path(engine_->Get<engine::Device>().dataPath()) / DesktopLoginSecret::kFileName;
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The same folder gives the same code; the secret is not what is sent.
  const std::string code = LoginCode();
  EXPECT_EQ(LoginCode(), code);
  std::ifstream in(path);
  std::string secret;
  std::getline(in, secret);
  EXPECT_EQ(secret.size(), 64u);
  EXPECT_EQ(code.find(secret), std::string::npos);
  for (const std::string& line : engine::Log::Since(0))
    EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(LoginFlowTest, ProfileCopyKeepsTheServerSession) {
  Do("tap PanelPrivacy@ClickSelect");
  Do("tap PanelPrivacy@ClickAgreeAndWxLogin");
  WaitForBalances();
  const std::string userId = Stored("USER_ID");
  CloseCashReward();
  Do("wait 1.1");  // the toast goes
  Do("tap PanelMain@ClickSettings");
  Do("wait 0.5");
  Do("tap PanelSettings@ClickLoginWeiXin");
  Do("frames 2");
  const UserInfoEntity* user = UserInfoEntity::GetInstance();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->nickName, "桌面玩家");
  EXPECT_EQ(user->openId, OpenId());
  EXPECT_EQ(user->userId, userId);
  EXPECT_EQ(Stored("USER_ID"), userId);
  EXPECT_NE(Stored("USER_INFO_ENTITY").find("桌面玩家"), std::string::npos);

  // The session still signs calls that the server accepts.
  int answered = 0;
  HttpConst::QueryBalance([&](const std::string& error, const std::string&) { answered += error.empty(); });
  ASSERT_TRUE(StepUntil([&] { return answered > 0 || !hints_.empty(); }));
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(hints_.empty());
}

}  // namespace

#endif  // BT_OPERATOR_SERVER_SETTINGS
