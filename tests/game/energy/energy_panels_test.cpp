// The energy-empty panel and the shop on the booted game, where ads are off and a rewarded video is
// granted at once: what each video pays, when the panels close, and what they record.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "game/energy/energy_fixture.h"

namespace {

class EnergyPanelsTest : public EnergyGameTest {
 protected:
  void SetUp() override {
    EnergyGameTest::SetUp();
    BootPastPrivacy();
  }
};

TEST_F(EnergyPanelsTest, StartWithoutEnergyOpensTheEnergyPanelWhoseVideoPaysTwo) {
  UserData::RemoveEnergy(1);
  Do("tap @ClickStartGame");
  Do("wait 0.4");
  ASSERT_TRUE(Shown("PanelEnergyEmpty"));
  EXPECT_FALSE(Shown("PanelGame"));
  EXPECT_EQ(Label("PanelEnergyEmpty", "Body/Reward/Count"), "+2");

  Do("tap @ClickGetEnergy");
  EXPECT_EQ(AnalyticsCount("EVENT_UI_ENERGY_CLICK_GET"), 0);  // this player refused analytics
  WatchAdToTheEnd();
  // The large icon shrinks onto the panel's own before anything is paid.
  engine::Node* icon = Panel("PanelEnergyEmpty")->Find("Body/EnergyIcon");
  ASSERT_EQ(icon->childCount(), 1u);
  Do("wait 0.2");
  EXPECT_GT(icon->child(0)->LocalScale().x, 1.0f);
  EXPECT_EQ(UserData::GetEnergy(), 0);
  EXPECT_TRUE(Shown("PanelEnergyEmpty"));
  Do("wait 0.4");
  EXPECT_EQ(UserData::GetEnergy(), 2);
  EXPECT_FALSE(Shown("PanelEnergyEmpty"));
  EXPECT_EQ(icon->childCount(), 0u);
  EXPECT_TRUE(AnalyticsLines().empty());
  EXPECT_EQ(Label("PanelMain", "TopBar/EnergyBtn/Count"), "2");

  // Now the start button starts the level.
  Do("tap @ClickStartGame");
  Do("wait 0.6");
  EXPECT_TRUE(Shown("PanelGame"));
  EXPECT_EQ(UserData::GetEnergy(), 1);
}

TEST_F(EnergyPanelsTest, PlusButtonOpensTheEnergyPanelStackedAndCloseGivesNothing) {
  SetEnergy(7);
  Do("tap PanelMain/TopBar/EnergyBtn/BtnAdd");
  ASSERT_TRUE(Shown("PanelEnergyEmpty"));
  EXPECT_TRUE(Shown("PanelMain"));
  EXPECT_EQ(TopOfBackStack(), Panel("PanelEnergyEmpty"));
  Do("wait 0.4");
  // With points left it does not claim they are used up.
  for (const engine::Text* t : Panel("PanelEnergyEmpty")->GetComponentsInChildren<engine::Text>())
    for (const char* claim : {"用完", "不足"}) EXPECT_EQ(t->text.find(claim), std::string::npos) << t->text;
  Do("tap PanelEnergyEmpty/Body/BtnClose");
  EXPECT_FALSE(Shown("PanelEnergyEmpty"));
  EXPECT_TRUE(AnalyticsLines().empty());
  EXPECT_EQ(UserData::GetEnergy(), 7);

  // The back key closes it too.
  Do("tap PanelMain/TopBar/EnergyBtn/BtnAdd");
  Do("key back");
  Do("frames 1");
  EXPECT_FALSE(Shown("PanelEnergyEmpty"));

  // With a full bar there is no plus button.
  SetEnergy(99);
  Do("frames 1");
  EXPECT_FALSE(Panel("PanelMain")->Find("TopBar/EnergyBtn/BtnAdd")->activeSelf());
}

TEST_F(EnergyPanelsTest, ShopVideoPaysOnePointUpToTheCeilingAndCloses) {
  struct Case {
    int before, after;
  };
  for (const Case& c : {Case{1, 2}, Case{0, 1}, Case{98, 99}, Case{99, 99}}) {
    SCOPED_TRACE(c.before);
    SetEnergy(c.before);
    Do("tap @ClickShop");
    Do("wait 0.5");
    ASSERT_TRUE(Shown("PanelShop"));
    EXPECT_EQ(Label("PanelShop", "Card/Offer/Chip/Amount"), "+ 1");
    EXPECT_EQ(Label("PanelShop", "Card/Balance/Count"), std::to_string(c.before));
    Do("tap @ClickWatchVideo");
    EXPECT_EQ(UserData::GetEnergy(), c.before);  // nothing before the video was watched
    WatchAdToTheEnd();
    EXPECT_FALSE(Shown("PanelShop"));
    EXPECT_EQ(UserData::GetEnergy(), c.after);
    Do("frames 1");
    EXPECT_EQ(Label("PanelMain", "TopBar/EnergyBtn/Count"), std::to_string(c.after));
  }
}

TEST_F(EnergyPanelsTest, ShopBackButtonHidesThePanelAndPaysNothing) {
  Do("tap @ClickShop");
  Do("wait 0.5");
  ASSERT_TRUE(Shown("PanelShop"));
  Do("tap PanelShop/Header/BtnBack");
  EXPECT_FALSE(Shown("PanelShop"));
  EXPECT_EQ(UserData::GetEnergy(), 1);
  // Hidden directly: the back stack keeps its entry until the next purge, which skips it.
  EXPECT_EQ(TopOfBackStack(), Panel("PanelShop"));
  Do("key back");
  Do("frames 1");
  EXPECT_TRUE(UIManager::Instance->backStack.empty());
  EXPECT_TRUE(Shown("PanelMain"));
}

}  // namespace
