// The first-login cash reward panel on the booted game: it opens on the receive page, receiving turns
// to the result page with the coin sound on every press, and both result buttons remove the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "economy/panels/UIPanelCashReward.h"
#include "engine/services/sound.h"
#include "game/shell/game_scene_fixture.h"
#include "shell/UIManager.h"

namespace {

class CashRewardTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    AgreePrivacyBeforeBoot();
    BootToMainMenu();
    ASSERT_EQ(Panel("PanelPrivacy"), nullptr);
    ASSERT_NE(UIManager::OpenUIPrefab("PanelCashReward", true), nullptr);
    Do("wait 0.4");  // the dialog's opening scale
    ASSERT_NE(Reward(), nullptr);
  }

  UIPanelCashReward* Reward() {
    engine::Node* panel = Panel("PanelCashReward");
    return panel ? panel->GetComponent<UIPanelCashReward>() : nullptr;
  }
  bool GetPageShown() { return Reward()->objGetPage->activeSelf(); }
  bool ResultPageShown() { return Reward()->objResultPage->activeSelf(); }

  size_t Mark() { return engine_->Get<engine::SoundSystem>().Mark(); }
  long CoinsSince(size_t mark) {
    auto played = engine_->Get<engine::SoundSystem>().PlayedSince(mark);
    return std::count_if(played.begin(), played.end(), [](const auto& p) { return p.name == "coin"; });
  }
};

TEST_F(CashRewardTest, OpensOnTheReceivePageOverTheMenu) {
  engine::Node* panel = Panel("PanelCashReward");
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_GT(panel->siblingIndex(), Panel("PanelMain")->siblingIndex());
  EXPECT_TRUE(GetPageShown());
  EXPECT_FALSE(ResultPageShown());
  EXPECT_FALSE(Reward()->hasClick);
  EXPECT_TRUE(UIManager::Instance->backStack.empty());  // made from a template, not stacked
  Do("expect text PanelCashReward/GetPage/Body/BtnGet 立即领取");
}

TEST_F(CashRewardTest, ReceivingShowsTheResultAndEveryPressPlaysTheCoin) {
  const size_t mark = Mark();
  Do("tap PanelCashReward@ClickGetCash");
  EXPECT_FALSE(GetPageShown());
  EXPECT_TRUE(ResultPageShown());
  EXPECT_TRUE(Reward()->hasClick);
  EXPECT_EQ(CoinsSince(mark), 1);
  Do("expect text PanelCashReward/ResultPage/Body/Hint 可在「提现」中查看");

  // A second press (the receive button is gone by now, so it comes from code) stays on the result.
  Reward()->ClickGetCash();
  EXPECT_FALSE(GetPageShown());
  EXPECT_TRUE(ResultPageShown());
  EXPECT_EQ(CoinsSince(mark), 2);
}

TEST_F(CashRewardTest, WithdrawOpensTheWithdrawalPanelAndRemovesThePanel) {
  Do("tap PanelCashReward@ClickGetCash");
  Do("wait 0.4");
  Do("tap PanelCashReward@ClickOpenTiXian");
  Do("frames 1");
  EXPECT_EQ(Panel("PanelCashReward"), nullptr);
  EXPECT_TRUE(Shown("PanelTiXian"));
  // Opened on top of the menu, so the back key returns to it.
  Do("key back");
  Do("frames 1");
  EXPECT_FALSE(Shown("PanelTiXian"));
  EXPECT_TRUE(Shown("PanelMain"));
}

TEST_F(CashRewardTest, CloseRemovesThePanelAndLeavesTheMenu) {
  Do("tap PanelCashReward@ClickGetCash");
  Do("wait 0.4");
  Do("tap PanelCashReward@ClickClose");
  Do("frames 1");
  EXPECT_EQ(Panel("PanelCashReward"), nullptr);
  EXPECT_FALSE(Shown("PanelTiXian"));
  EXPECT_TRUE(Shown("PanelMain"));
}

}  // namespace
