// A Lorvane session against the real operator server (in-process on a loopback port): log in from
// the privacy panel, win the first level and take its reward, restart; then forget the local record
// and log in again: the level and the score come back from the account server.
#ifdef BT_OPERATOR_SERVER_SETTINGS

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "economy/api/HttpConst.h"
#include "engine/core/log.h"
#include "engine/services/http_client.h"
#include "engine/services/key_value_store.h"
#include "game/support/lorvane_scene_fixture.h"
#include "levels/UIPanelCorrect.h"
#include "platform/DesktopHostBridge.h"
#include "shell/UIManager.h"
#include "shell/UserData.h"
#include "shell/UserInfoEntity.h"

namespace {

class LorvaneSessionTest : public LorvaneSceneTest {
 protected:
  void Restart() {
    driver_.reset();
    engine_.reset();
    BootToMainMenu();
  }

  // The privacy panel's agree-and-log-in, with the tick; runs until the balances have been asked.
  void AgreeAndLogIn() {
    ASSERT_NE(Panel("PanelPrivacy"), nullptr);
    AgreeAndLogInFromPrivacy();
    ASSERT_FALSE(UserData::GetStoredToken().empty());
    ASSERT_EQ(Panel("PanelPrivacy"), nullptr);
    // The first login of this data folder brings the cash reward over the menu; the player closes it.
    if (Panel("PanelCashReward")) {
      Do("wait 0.4");
      Do("tap PanelCashReward@ClickGetCash");
      Do("wait 0.4");
      Do("tap PanelCashReward@ClickClose");
      Do("frames 1");
    }
  }
};

TEST_F(LorvaneSessionTest, LevelAndScoreComeBackFromTheServer) {
  Restart();
  AgreeAndLogIn();
  EXPECT_EQ(UserData::GetCurrentLevel(), 1);
  EXPECT_EQ(UserData::GetTotalScore(), 0);

  // Play and win the first level.
  Do("tap PanelMain@ClickStartGame");
  Do("wait 1.2");
  ASSERT_TRUE(driver_->RunFile(std::string(BT_SOURCE_DIR) + "/assets/Level/Solutions/Game3.txt"))
      << driver_->error();
  Settle();
  EXPECT_EQ(UserData::GetCurrentLevel(), 2);

  // The correct-answer reward (scene data opens it): credited by the server under the level task.
  size_t mark = engine::Log::Count();
  engine::Node* correct = UIManager::OpenUI("PanelCorrect", false);
  ASSERT_NE(correct, nullptr);
  const int reward = correct->GetComponent<UIPanelCorrect>()->scoreGet;
  ASSERT_GT(reward, 0);
  Do("wait 0.4");
  Do("tap PanelCorrect@ClickContiune");
  Settle();
  EXPECT_TRUE(engine::Log::ContainsSince(mark, HttpConst::ADD_BALANCE));
  EXPECT_EQ(UserData::GetTotalScore(), reward);

  // A restart keeps both.
  Restart();
  EXPECT_EQ(UserData::GetCurrentLevel(), 2);
  EXPECT_EQ(UserData::GetTotalScore(), reward);

  // Forget the local record and the privacy answer: logging in again fetches both from the server.
  {
    auto& store = engine_->Get<engine::KeyValueStore>();
    store.Delete("USER_INFO_ENTITY");
    store.Delete("PRIVACY_AGREE");
    store.Delete("USER_LEVEL");
    store.Delete("TOTAL_SCORE");
  }
  Restart();
  EXPECT_EQ(UserData::GetCurrentLevel(), 1);  // an empty record before the login
  AgreeAndLogIn();
  EXPECT_EQ(UserData::GetCurrentLevel(), 2);
  EXPECT_EQ(UserData::GetTotalScore(), reward);
}

}  // namespace

#endif  // BT_OPERATOR_SERVER_SETTINGS
