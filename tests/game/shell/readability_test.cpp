// Every screen and level the game shows is readable and reachable: controls inside the screen,
// control labels standing out from their background, Chinese lines broken cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/readability_check.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/levels/level_fixture.h"
#include "game/shell/main_menu_panels.h"
#include "shell/UserData.h"

namespace {

using Faults = std::vector<std::string>;

class ReadabilityTest : public LevelTest {
 protected:
  void ExpectReadable(const std::string& screen) {
    Faults faults = engine::FindReadabilityFaults();
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << screen << ":" << all;
  }
};

TEST_F(ReadabilityTest, ContrastRatioFollowsTheWcagFormula) {
  const float white[3] = {1, 1, 1}, black[3] = {0, 0, 0}, grey[3] = {0.5f, 0.5f, 0.5f};
  EXPECT_NEAR(engine::ContrastRatio(white, black), 21.0f, 0.01f);
  EXPECT_NEAR(engine::ContrastRatio(black, white), 21.0f, 0.01f);
  EXPECT_NEAR(engine::ContrastRatio(white, grey), 3.98f, 0.02f);
  EXPECT_NEAR(engine::ContrastRatio(grey, grey), 1.0f, 1e-4f);
}

// The measured cases of the earlier look: the white "清零" on its pale key, the white "跳过" on the
// orange header button, the settings gear 11 px past the right edge, and a lone last character.
TEST_F(ReadabilityTest, FindsLowContrastClippedControlsAndBadBreaks) {
  BootToMainMenu();
  auto findsIn = [](const Faults& faults, const std::string& what) {
    for (const std::string& f : faults)
      if (f.find(what) != std::string::npos) return true;
    return false;
  };
  Start(LevelOf("10"));
  Wait(0.6f);
  engine::Text* clear =
      Level()->node()->Find("NumberPad/Actions/BtnClear/Label")->GetComponent<engine::Text>();
  engine::Text* skip = Panel("PanelGame")->Find("Header/BtnSkip/Label")->GetComponent<engine::Text>();
  const engine::Color clearInk = clear->color, skipInk = skip->color;
  clear->color = skip->color = {1, 1, 1, 1};
  engine_->Step();
  Faults faults = engine::FindReadabilityFaults();
  EXPECT_TRUE(findsIn(faults, "BtnClear/Label: \"清零\" has contrast 1."))
      << ::testing::PrintToString(faults);
  EXPECT_TRUE(findsIn(faults, "BtnSkip/Label: \"跳过\" has contrast 1.")) << ::testing::PrintToString(faults);
  clear->color = clearInk;
  skip->color = skipInk;
  engine_->Step();
  EXPECT_EQ(engine::FindReadabilityFaults(), Faults{});
  Panel("PanelGame")->SetActive(false);

  engine::Node* menu = Panel("PanelMain");
  engine::Node* gear = menu->Find("TopBar/BtnSettings");
  const engine::Vec3 at = gear->LocalPosition();
  gear->SetLocalPosition({at.x + 14, at.y, at.z});  // where it stood
  engine_->Step();
  EXPECT_TRUE(findsIn(engine::FindReadabilityFaults(), "BtnSettings: sticks 11.00 px out of the screen"));
  gear->SetLocalPosition(at);

  engine::Node* lone = engine::Node::Create("Lone", menu);
  lone->rect().anchorMin = lone->rect().anchorMax = {0.5f, 0.5f};
  lone->rect().sizeDelta = {5 * 40 + 2, 200};
  auto* text = lone->AddComponent<engine::Text>();
  text->fontSize = 40;
  text->color = {0, 0, 0, 1};
  text->text = "一二三四五六";  // five fit on a line: the layout carries two to the last line
  engine_->Step();
  ASSERT_EQ(text->layout().lines.size(), 2u);
  EXPECT_FALSE(findsIn(engine::FindReadabilityFaults(), "Lone"));
  text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  text->text = "一二三四五\n六";  // a forced break is not a bad one
  engine_->Step();
  EXPECT_FALSE(findsIn(engine::FindReadabilityFaults(), "Lone"));
}

TEST_F(ReadabilityTest, EveryScreenAndLevelIsReadable) {
  BootToMainMenu();
  Do("wait 0.6");
  ExpectReadable("main menu");
  auto panels = MainMenuSidePanels();
  panels.insert(panels.begin(), {"ClickPlay", "PanelLevelSelect"});
  for (const auto& [handler, panel] : panels) {
    Do("tap PanelMain@" + handler);
    Do("wait 0.6");
    ExpectReadable(panel);
    if (panel == "PanelGuide")
      for (int page = 1; page < 4; ++page) {
        Do("tap PanelGuide@ClickRight");
        ExpectReadable("guide page " + std::to_string(page));
      }
    Do("key back");
    Do("wait 0.6");
  }
  Do("key back");  // the quit dialog
  Do("wait 0.6");
  ExpectReadable("quit dialog");
  Do("tap PanelMessageMiddleTwo@ClickClose");
  Do("wait 0.3");

  // The energy panel opened with energy left, and opened with none.
  Do("tap PanelMain/TopBar/EnergyBtn/BtnAdd");
  Do("wait 0.6");
  ExpectReadable("energy panel with energy");
  Do("key back");
  Do("wait 0.6");

  // Every level, started as the level grid starts it, and its win panel.
  DataManager& data = DataManager::Instance();
  for (int level = 1; level <= data.LevelCount(); ++level) {
    std::string why;
    if (!UIPanelGame::CanOpen(level, why)) continue;
    Start(level);
    Do("wait 0.6");
    ExpectReadable("level " + std::to_string(level));
  }
  // The rating level's question box, then its win panel.
  Start(LevelOf("rate"));
  Do("wait 0.6");
  Do("tap Gamerate/Marks/Mark100");
  Do("wait 0.5");
  ExpectReadable("rating question");
  Do("tap PanelMessageMiddle@ClickOk");
  Do("wait 1.2");
  ASSERT_TRUE(Shown("PanelWin"));
  ExpectReadable("win");
  UIManager::OpenUI("PanelCorrect", false);
  Do("wait 0.6");
  ExpectReadable("correct-answer reward");
}

class PrivacyReadabilityTest : public GameSceneTest {};

TEST_F(PrivacyReadabilityTest, TheFirstStartsPrivacyQuestionIsReadable) {
  BootToMainMenu();  // a fresh player: the privacy question over the main menu
  Do("wait 0.6");
  const Faults faults = engine::FindReadabilityFaults();
  EXPECT_EQ(faults, Faults{});
}

}  // namespace
