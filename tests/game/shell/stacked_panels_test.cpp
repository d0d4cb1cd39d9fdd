// Every panel one screen opens stacked is drawn above it and takes the hits: reached through real
// taps from the main menu, each opened panel's controls are the topmost element at their centres.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/script_driver.h"
#include "engine/core/node.h"
#include "engine/input/hit_test.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "game/shell/game_scene_fixture.h"
#include "game/shell/main_menu_panels.h"
#include "levels/UIPanelGame.h"
#include "shell/UserData.h"

namespace {

class StackedPanelsTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    AgreePrivacyBeforeBoot();
    BootToMainMenu();
  }

  /// The controls of `root` (pressable, hit-testable, their centre shown) whose centre another
  /// element covers, as "control <- what takes the hit".
  static std::vector<std::string> CoveredControls(const engine::Node* root) {
    std::vector<std::string> covered;
    const std::vector<engine::DrawItem> order = engine::CollectDrawOrder();
    for (const engine::DrawItem& item : order) {
      const engine::Node* n = item.graphic->node();
      auto* control = n->GetComponent<engine::Selectable>();
      if (!control || !control->isActiveAndEnabled() || !control->IsInteractable()) continue;
      if (!item.blocksRaycasts || !item.graphic->raycastTarget || (n != root && !n->IsChildOf(root)))
        continue;
      const engine::Vec2 p = engine::ScriptDriver::CenterOnScreen(n);
      if (item.clipped && !item.clip.Contains(p)) continue;  // scrolled out of its view
      const engine::Node* hit = engine::HitTest(order, p);
      if (hit != n && !(hit && hit->IsChildOf(n)))
        covered.push_back(n->Path() + " <- " + (hit ? hit->Path() : std::string("nothing")));
    }
    return covered;
  }

  /// The panel is shown, has controls, and every one of them takes its hits.
  void ExpectOnTop(const std::string& name) {
    engine::Node* panel = Panel(name);
    if (!panel) panel = Top(name);
    ASSERT_NE(panel, nullptr) << name;
    EXPECT_TRUE(panel->activeInHierarchy()) << name;
    EXPECT_EQ(CoveredControls(panel), std::vector<std::string>{}) << name;
  }
};

TEST_F(StackedPanelsTest, LevelSelectIntoALevelItsWinAndTheNextLevel) {
  Do("tap PanelMain@ClickPlay");
  Do("wait 0.6");
  ExpectOnTop("PanelLevelSelect");
  Do("tap PanelLevelSelect/ScrollView/Viewport/Content/1-2/Cell0");
  Do("wait 0.6");
  ExpectOnTop("PanelGame");
  ASSERT_TRUE(driver_->RunFile(std::string(BT_SOURCE_DIR) + "/assets/Level/Solutions/Game3.txt"))
      << driver_->error();
  ExpectOnTop("PanelWin");
  Do("tap PanelWin@ClickNextLevel");
  Do("wait 0.6");
  ExpectOnTop("PanelGame");
  EXPECT_EQ(UIPanelGame::Instance->curLevel, 2);

  // The back key closes the level, not the grid under it.
  Do("key back");
  Do("frames 1");
  EXPECT_FALSE(Shown("PanelGame"));
  ExpectOnTop("PanelLevelSelect");

  // The typed jump opens its level above the grid too.
  Do("type PanelLevelSelect/Bottom/InputLevel 1");
  Do("tap PanelLevelSelect@ClickSkipToLevel");
  Do("wait 0.6");
  ExpectOnTop("PanelGame");
  EXPECT_EQ(UIPanelGame::Instance->curLevel, 1);
}

TEST_F(StackedPanelsTest, MainMenuPanelsOpenAboveIt) {
  for (const auto& [handler, panel] : MainMenuSidePanels()) {
    SCOPED_TRACE(handler);
    Do("tap PanelMain@" + handler);
    Do("wait 0.6");
    ExpectOnTop(panel);
    Do("key back");
    Do("wait 0.6");
    EXPECT_FALSE(Shown(panel));
  }
}

TEST_F(StackedPanelsTest, ALevelsShopAndTheEnergyPanelOpenAboveIt) {
  Do("tap PanelMain@ClickStartGame");  // spends the one energy point
  Do("wait 1.2");
  ExpectOnTop("PanelGame");
  Do("tap PanelGame@ClickHint");  // no energy left: the shop
  Do("wait 0.6");
  ExpectOnTop("PanelShop");
  Do("key back");
  Do("wait 0.6");
  ExpectOnTop("PanelGame");
  Do("tap PanelGame@ClickClose");
  Do("wait 0.6");
  Do("tap PanelMain@ClickStartGame");  // no energy: the energy panel
  Do("wait 0.6");
  ExpectOnTop("PanelEnergyEmpty");
}

TEST_F(StackedPanelsTest, DialogsAndTheToastAreAboveEveryPanel) {
  Do("tap PanelMain@ClickPlay");
  Do("wait 0.6");
  Do("tap PanelLevelSelect/ScrollView/Viewport/Content/5-6/Cell0");  // locked
  Do("wait 0.4");
  ExpectOnTop("PanelMessageMiddle");
  Do("tap PanelMessageMiddle@ClickOk");
  Do("tap PanelLevelSelect@ClickStateExtra");
  Do("wait 0.3");
  // The toast is drawn after every graphic of the panels.
  const std::vector<engine::DrawItem> order = engine::CollectDrawOrder();
  size_t lastPanel = 0, firstToast = order.size();
  for (size_t i = 0; i < order.size(); ++i) {
    const engine::Node* n = order[i].graphic->node();
    if (n->IsChildOf(UIManager::Instance->node())) lastPanel = i;
    if (n == Top("PanelHintMessage") || n->IsChildOf(Top("PanelHintMessage")))
      firstToast = std::min(firstToast, i);
  }
  ASSERT_LT(firstToast, order.size());
  EXPECT_GT(firstToast, lastPanel);
}

TEST_F(StackedPanelsTest, APanelReopenedDuringItsClosingSlideStaysShown) {
  Do("tap PanelMain@ClickSettings");
  Do("wait 0.6");
  Do("tap PanelSettings@ClickClose");
  Do("wait 0.2");  // the closing slide is under way
  Do("tap PanelMain@ClickSettings");
  Do("wait 1.0");
  EXPECT_TRUE(Shown("PanelSettings"));
  ExpectOnTop("PanelSettings");
  EXPECT_NEAR(Panel("PanelSettings")->LocalPosition().x, 0, 0.5f);
}

}  // namespace
