// Every button of every template gives the click sound, unless its handler plays a sound of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "game/shell/game_scene_fixture.h"

namespace {

namespace fs = std::filesystem;

// Handlers that always play their own sound: the dialogs' confirm ("common") and cancel ("close"),
// the cash reward's "coin", the level answers that show the right or wrong marker, and the idiom
// crossword's cells and tray characters ("common").
const std::set<std::pair<std::string, std::string>> kSoundingHandlers = {
    {"UIMessage", "ClickOk"},
    {"UIMessage", "ClickClose"},
    {"UIPanelCashReward", "ClickGetCash"},
    {"Game5", "ClickOK"},
    {"Game5", "ClickError"},
    {"Gamerate", "Click100"},
    {"Gamerate", "ClickError"},
    {"Game10", "ClickOK"},
    {"Game37_cn", "RightClick"},
    {"Game66", "ClickError"},
    {"WordQuestionItemCom", "ClickSelected"},
    {"WordQuestionItemCom", "ClickWrong"},
    {"WordQuestionItemCom", "ClickFinish"},
    {"WordAnswerItemCom", "ClickItem"},
    {"Game17", "ConfirmClick"},
    {"Game21", "ClickRight"},
    {"Game21", "ClickError"},
    {"Game24", "ClickOK"},
    {"Game25", "SuccessClick"},
    {"Game25", "ErrorClick"},
    {"Game31", "ClickOK"},
    {"Game32", "ClickOK"},
    {"Game48", "ClickOK"},
    {"Game48", "ClickError"},
    {"Game49", "ClickRight"},
    {"Game49", "ClickError"},
    {"Game55", "ClickOK"},
    {"Game61", "ConfirmClick"},
    {"Game71", "ConfirmClick"},
};

class ButtonFeedbackTest : public GameSceneTest {};

TEST_F(ButtonFeedbackTest, EveryTemplateButtonPlaysTheClickOrASoundOfItsOwn) {
  const fs::path assets = fs::path(BT_SOURCE_DIR) / "assets";
  int buttons = 0;
  for (const char* folder : {"Prefabs/UI", "Level", "Scenes"}) {
    for (const auto& entry : fs::directory_iterator(assets / folder)) {
      if (entry.path().extension() != ".json") continue;
      const std::string path = std::string(folder) + "/" + entry.path().stem().string();
      const engine::Node* root = engine::Templates::Load(path);
      ASSERT_NE(root, nullptr) << path;
      for (const engine::Button* b : root->GetComponentsInChildren<engine::Button>(true)) {
        ++buttons;
        bool sounds = b->onClick.BindsMethod("PlayClickSound");
        for (const engine::BoundCall& call : b->onClick.calls)
          sounds = sounds || kSoundingHandlers.count({call.component, call.method}) > 0;
        EXPECT_TRUE(sounds) << path << ": " << b->node()->Path() << " gives no click sound";
      }
    }
  }
  EXPECT_GT(buttons, 80);
}

TEST_F(ButtonFeedbackTest, TappedButtonsClickAndDialogsKeepTheirOwnSounds) {
  AgreePrivacyBeforeBoot();
  BootToMainMenu();
  Do("expect sound bgMain");
  Do("tap PanelMain@ClickSettings");
  Do("expect sound click");
  Do("wait 0.6");
  Do("tap PanelSettings@ClickClose");
  Do("expect sound click");
  Do("wait 0.6");
  Do("key back");  // the quit dialog
  Do("wait 0.4");
  Do("tap PanelMessageMiddleTwo@ClickClose");
  Do("expect sound close");
}

}  // namespace
