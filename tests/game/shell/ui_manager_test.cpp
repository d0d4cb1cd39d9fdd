// The panel manager on the real panel container: opening by name, the back stack and its purge,
// and panels made from templates.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/shell/game_scene_fixture.h"
#include "shell/UIManager.h"
#include "shell/UIPanelBase.h"

namespace {

// Starts each test at the main menu with the privacy question already answered, so PanelMain is
// the panel underneath and the back stack can be counted from zero.
class UIManagerTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    AgreePrivacyBeforeBoot();
    BootToMainMenu();
  }
  // Counts entries rather than visible panels: a hidden panel can still have an entry, and one
  // panel can have several.
  size_t Stacked() { return UIManager::Instance->backStack.size(); }
};

TEST_F(UIManagerTest, BackClosesStackedPanelsNewestFirst) {
  UIManager::OpenUI("PanelShop", false);
  UIManager::OpenUI("PanelSign", false);
  EXPECT_EQ(UIManager::CheckPressBack(), Panel("PanelSign"));
  EXPECT_TRUE(Shown("PanelShop"));
  EXPECT_EQ(UIManager::CheckPressBack(), Panel("PanelShop"));
  // With the stack empty, back returns null and leaves the main menu open.
  EXPECT_EQ(UIManager::CheckPressBack(), nullptr);
  EXPECT_TRUE(Shown("PanelMain"));
  EXPECT_EQ(Stacked(), 0u);
}

TEST_F(UIManagerTest, PanelClosedByItsOwnButtonIsPurged) {
  UIManager::OpenUI("PanelShop", false);
  Do("wait 0.6");  // the opening slide
  Do("tap PanelShop/Header/BtnBack");
  Do("wait 0.6");  // the closing slide
  EXPECT_FALSE(Shown("PanelShop"));
  // The panel's own close button hides it but leaves its entry behind. The next back press drops
  // that stale entry and returns null, since it closed nothing.
  EXPECT_EQ(Stacked(), 1u);
  EXPECT_EQ(UIManager::CheckPressBack(), nullptr);
  EXPECT_EQ(Stacked(), 0u);
}

TEST_F(UIManagerTest, PanelOpenedTwiceIsClosedAndPurgedByOneBack) {
  UIManager::OpenUI("PanelTask", false);
  UIManager::OpenUI("PanelTask", false);
  // Opening a shown panel again adds a second entry. One back press closes the panel and removes
  // both, so the player need not press twice.
  EXPECT_EQ(Stacked(), 2u);
  EXPECT_EQ(UIManager::CheckPressBack(), Panel("PanelTask"));
  EXPECT_EQ(Stacked(), 0u);
}

TEST_F(UIManagerTest, WinPanelIsNeverStacked) {
  // The panel opens as usual but gets no stack entry, so the back key cannot close it.
  EXPECT_EQ(UIManager::OpenUI("PanelWin", false), Panel("PanelWin"));
  EXPECT_EQ(Stacked(), 0u);
  EXPECT_EQ(UIManager::CheckPressBack(), nullptr);
  EXPECT_TRUE(Shown("PanelWin"));
}

TEST_F(UIManagerTest, OpeningWithCloseAllHidesTheRestEvenForAnUnknownName) {
  UIManager::OpenUI("PanelShop", false);
  EXPECT_EQ(UIManager::OpenUI("PanelGuide", true), Panel("PanelGuide"));
  EXPECT_FALSE(Shown("PanelShop"));
  EXPECT_FALSE(Shown("PanelMain"));
  EXPECT_EQ(Stacked(), 1u);  // closeAll does not clear the stack

  // The other panels are hidden even though the lookup fails, so a wrong name with closeAll leaves
  // no panel showing.
  EXPECT_EQ(UIManager::OpenUI("PanelNowhere", true), nullptr);
  for (engine::Node* panel : UIManager::Instance->node()->children()) EXPECT_FALSE(panel->activeSelf());
  // HasUIPanel asks whether the panel exists, not whether it is visible: PanelGuide is hidden by
  // now.
  EXPECT_TRUE(UIManager::HasUIPanel("PanelGuide"));
  EXPECT_FALSE(UIManager::HasUIPanel("PanelNowhere"));
}

TEST_F(UIManagerTest, CloseUIHidesAndLogsButKeepsTheStack) {
  engine::Node* shop = UIManager::OpenUI("PanelShop", false);
  size_t mark = engine::Log::Count();
  UIManager::CloseUI(shop);
  // A null panel is accepted and does nothing.
  UIManager::CloseUI(nullptr);
  EXPECT_FALSE(Shown("PanelShop"));
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "CloseUI: PanelShop"));
  EXPECT_EQ(Stacked(), 1u);
}

TEST_F(UIManagerTest, TemplatePanelsAreNewInstancesEachTime) {
  // Each call builds a separate node under parentTrans. These instances never enter the back
  // stack, so back does not reach them.
  engine::Node* a = UIManager::OpenUIPrefab("PanelShop", true);
  engine::Node* b = UIManager::OpenUIPrefab("PanelShop", false);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->parent(), UIManager::Instance->parentTrans.get());
  EXPECT_TRUE(Shown("PanelMain"));  // closeAll has no effect here
  EXPECT_EQ(Stacked(), 0u);
  EXPECT_EQ(UIManager::OpenUIPrefab("PanelNowhere", false), nullptr);
}

TEST_F(UIManagerTest, CloseSlidesOutThenHides) {
  engine::Node* shop = UIManager::OpenUI("PanelShop", false);
  Do("wait 0.6");
  shop->GetComponent<UIPanelBase>()->Close();
  Do("frames 6");
  // After six frames the panel is still active and has moved to the right. Hiding waits for the
  // end of the slide.
  EXPECT_TRUE(shop->activeSelf());  // still sliding
  EXPECT_GT(shop->LocalPosition().x, 0);
  Do("wait 0.6");
  EXPECT_FALSE(shop->activeSelf());
  // The position is back at the origin once the panel is hidden, so the slide leaves no offset
  // behind.
  EXPECT_EQ(shop->LocalPosition(), engine::Vec3(0, 0, 0));
}

}  // namespace
