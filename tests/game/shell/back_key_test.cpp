// The back key on the running game: an open dialog first, then the newest stacked panel, then the
// quit dialog, whose "退出" quits and whose "再玩会" leaves everything as it was.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/text.h"
#include "game/shell/game_scene_fixture.h"
#include "shell/UIMessage.h"

namespace {

class BackKeyTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    AgreePrivacyBeforeBoot();
    BootToMainMenu();
  }
  std::string Label(const std::string& path) {
    engine::Node* n = Top(path);
    auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->GetText() : "<none>";
  }
  bool Dialog(const std::string& name) { return Top(name)->activeSelf(); }
};

TEST_F(BackKeyTest, DialogFirstThenNewestStackedPanelThenQuitDialog) {
  Do("tap @ClickSettings");
  UIManager::OpenUI("PanelShop", false);
  std::vector<int> results;
  UIMessage::Show(
      "标题", "内容", [&](int r) { results.push_back(r); }, true);
  Do("frames 1");

  Do("key back");
  Do("frames 1");
  EXPECT_EQ(results, std::vector<int>{UIMessage::CANCEL});
  EXPECT_FALSE(Dialog("PanelMessage"));
  EXPECT_TRUE(Shown("PanelShop"));
  EXPECT_TRUE(Shown("PanelSettings"));

  Do("key back");
  Do("frames 1");
  EXPECT_FALSE(Shown("PanelShop"));
  EXPECT_TRUE(Shown("PanelSettings"));

  Do("key back");
  Do("frames 1");
  EXPECT_FALSE(Shown("PanelSettings"));
  EXPECT_TRUE(Shown("PanelMain"));
  EXPECT_FALSE(Dialog("PanelMessageMiddleTwo"));

  Do("key back");
  Do("frames 1");
  ASSERT_TRUE(Dialog("PanelMessageMiddleTwo"));
  EXPECT_EQ(Label("PanelMessageMiddleTwo/Body/Ribbon/Title"), "提示");
  EXPECT_EQ(Label("PanelMessageMiddleTwo/Body/Msg"), "确定要退出游戏吗");
  EXPECT_EQ(Label("PanelMessageMiddleTwo/Body/Buttons/BtnOK/Label"), "退出");
  EXPECT_EQ(Label("PanelMessageMiddleTwo/Body/Buttons/BtnCancel/Label"), "再玩会");
  EXPECT_TRUE(Top("PanelMessageMiddleTwo/Body/Buttons/BtnCancel")->activeSelf());
  EXPECT_EQ(Top("PanelMessageMiddleTwo/Body/Msg")->GetComponent<engine::Text>()->alignment,
            engine::TextAnchor::MiddleCenter);

  // Back while the quit dialog is open cancels it.
  Do("key back");
  Do("frames 1");
  EXPECT_FALSE(Dialog("PanelMessageMiddleTwo"));
  EXPECT_FALSE(engine_->quitRequested());
  EXPECT_TRUE(Shown("PanelMain"));
}

TEST_F(BackKeyTest, PlayOnLeavesEverythingAsItWas) {
  Do("key back");
  Do("wait 0.5");
  ASSERT_TRUE(Dialog("PanelMessageMiddleTwo"));
  Do("tap PanelMessageMiddleTwo/Body/Buttons/BtnCancel");
  Do("frames 2");
  EXPECT_FALSE(Dialog("PanelMessageMiddleTwo"));
  EXPECT_FALSE(engine_->quitRequested());
  for (engine::Node* panel : UIManager::Instance->node()->children())
    EXPECT_EQ(panel->activeSelf(), panel->name() == "PanelMain") << panel->name();
  EXPECT_TRUE(UIManager::Instance->backStack.empty());
  // The game goes on: the main menu still answers.
  Do("tap @ClickSettings");
  EXPECT_TRUE(Shown("PanelSettings"));
}

TEST_F(BackKeyTest, QuitQuits) {
  Do("key back");
  Do("wait 0.5");
  Do("tap PanelMessageMiddleTwo/Body/Buttons/BtnOK");
  EXPECT_TRUE(engine_->quitRequested());
}

}  // namespace
