// Damaged copies of the packed files: a level template, a panel template, the game scene, the level
// data files and the configuration, each damaged in one place (a value of the wrong type in every
// kind of field, a number too large, a cut-off file, deep nesting). Each gives one error line naming
// the file, the node and the field, and the outcome the game has for it; nothing crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/shell/game_scene_fixture.h"
#include "levels/DataManager.h"
#include "levels/UIPanelGame.h"

namespace {

enum class Outcome {
  LevelMissing,  // starting level 1 shows the missing-level toast and leaves the main menu up
  LevelRuns,     // level 1 starts all the same
  GameStops,     // the game ends before the main menu with the damaged-resource exit code
  MenuRuns,      // the main menu comes up (the damaged part reads as empty or as its defaults)
  GradesOpen,    // the main menu's grade button opens the grade panel
};

struct Damage {
  const char* name;     // test label
  const char* file;     // below assets/
  const char* pointer;  // JSON pointer of the damaged value; "" = the whole text
  std::string value;    // raw JSON text put there (or, for the whole text, how many bytes to keep)
  const char* logged;   // part of the error line
  Outcome outcome;
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

std::string DeepArray(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string DeepChildren(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += R"({"name": "n", "children": [)";
  s += R"({"name": "leaf"})";
  for (int i = 0; i < depth; ++i) s += "]}";
  return "[" + s + "]";
}

const char* const kLevel = "Level/Game3.json";
const char* const kCard = "Prefabs/Level/QuestionCard.json";  // a part every level places
const char* const kPanel = "Prefabs/UI/PanelMain.json";
const char* const kScene = "Scenes/game.json";

const Damage kDamages[] = {
    // The level template: every kind of field.
    {"LevelName", kLevel, "/name", "5", "Level/Game3 node (root) field name: expected a text",
     Outcome::LevelMissing},
    {"CardText", kCard, "/children/0/components/0/text", "{\"a\": 1}",
     "field Text.text: expected a text, found an object", Outcome::LevelMissing},
    {"CardInt", kCard, "/children/0/components/0/fontSize", "3000000000",
     "field Text.fontSize: number out of range", Outcome::LevelMissing},
    {"CardIntFraction", kCard, "/children/0/components/0/fontSize", "36.5",
     "field Text.fontSize: expected a whole number", Outcome::LevelMissing},
    {"CardFloat", kCard, "/children/0/components/0/lineSpacing", "1e300",
     "field Text.lineSpacing: number out of range", Outcome::LevelMissing},
    {"CardFloatText", kCard, "/children/0/components/0/lineSpacing", "\"wide\"",
     "field Text.lineSpacing: expected a number", Outcome::LevelMissing},
    {"CardBool", kCard, "/children/0/components/0/bold", "\"yes\"", "field Text.bold: expected a boolean",
     Outcome::LevelMissing},
    {"CardColour", kCard, "/children/0/components/0/color", "[1, \"x\", 0]",
     "field Text.color: expected a colour", Outcome::LevelMissing},
    {"CardEnum", kCard, "/components/0/imageType", "4294967296",
     "field Image.imageType: expected one of Simple", Outcome::LevelMissing},
    {"LevelSprite", kLevel, "/children/1/components/0/sprite", "12",
     "field Image.sprite: expected a sprite path", Outcome::LevelMissing},
    {"LevelReference", kLevel, "/components/0/rectTransSun", "[\"Sun\"]",
     "field Game3.rectTransSun: expected a node path", Outcome::LevelMissing},
    {"LevelBoundComponent", kLevel, "/children/4/components/1/onEventPointUp/0/component", "7",
     "field DragCom.onEventPointUp[0].component: expected a text", Outcome::LevelMissing},
    {"LevelBoundArg", kLevel, "/children/4/components/1/onEventPointUp/0/arg", "1e300",
     "field DragCom.onEventPointUp[0].arg: number out of range", Outcome::LevelMissing},
    {"LevelStretch", kLevel, "/rect/stretch", "\"yes\"", "field rect.stretch: expected true or false",
     Outcome::LevelMissing},
    {"LevelPosition", kLevel, "/children/3/rect/pos", "[1e39, 0]", "field rect.pos: expected [x, y]",
     Outcome::LevelMissing},
    {"LevelShortRect", kLevel, "/children/1/rect", "[0, -80, \"wide\", 718]",
     "Level/Game3 node Game3/Sky: rect as a list must be [x, y, width, height]", Outcome::LevelMissing},
    {"LevelActive", kLevel, "/children/1/active", "0", "field active: expected true or false",
     Outcome::LevelMissing},
    {"LevelSurvives", kLevel, "/children/1/dontDestroyOnLoad", "1",
     "field dontDestroyOnLoad: expected true or false", Outcome::LevelMissing},
    {"LevelLayer", kLevel, "/children/1/layer", "1e10", "field layer: expected a whole number in 32 bits",
     Outcome::LevelMissing},
    {"LevelTags", kLevel, "/children/1/tags", "\"sky\"", "field tags: expected a list",
     Outcome::LevelMissing},
    {"LevelComponentType", kLevel, "/children/1/components/0/type", "null", "field type: missing",
     Outcome::LevelMissing},
    {"CardDeepValue", kCard, "/children/0/components/0/text", DeepArray(20000),
     "field Text.text: expected a text, found an array", Outcome::LevelMissing},
    {"LevelDeepNodes", kLevel, "/children/1/children", DeepChildren(100), "nesting too deep",
     Outcome::LevelMissing},
    {"LevelCut", kLevel, "", "700", "Level/Game3: not valid JSON", Outcome::LevelMissing},
    // A panel of the game scene and the scene itself: no game without them.
    {"PanelBoundComponent", kPanel, "/children/1/components/1/onClick/0/component", "7",
     "Prefabs/UI/PanelMain node PanelMain/", Outcome::GameStops},
    {"PanelName", kPanel, "/name", "5", "Prefabs/UI/PanelMain node (root) field name: expected a text",
     Outcome::GameStops},
    {"PanelCut", kPanel, "", "900", "Prefabs/UI/PanelMain: not valid JSON", Outcome::GameStops},
    {"SceneSurvives", kScene, "/children/0/dontDestroyOnLoad", "1", "Scenes/game node game/",
     Outcome::GameStops},
    {"SceneCut", kScene, "", "300", "Scenes/game: not valid JSON", Outcome::GameStops},
    // The level data files.
    {"SortEntry", "Data/cn-sort.json", "/norSort/0", "{\"a\": 1}",
     "解析错误 Data/cn-sort.json norSort[0]: expected a text, found object", Outcome::LevelMissing},
    {"SortList", "Data/cn-sort.json", "/norSort", "7",
     "解析错误 Data/cn-sort.json norSort: expected an array", Outcome::LevelMissing},
    {"SortCut", "Data/cn-sort.json", "", "40", "解析错误 Data/cn-sort.json: not valid JSON",
     Outcome::LevelMissing},
    {"SortDeep", "Data/cn-sort.json", "/norSort", DeepArray(20000), "解析错误 Data/cn-sort.json norSort[0]",
     Outcome::LevelMissing},
    {"GradeField", "Data/LevelGrade.json", "/0/Grade", "[1]",
     "解析错误 Data/LevelGrade.json [0].Grade: expected a text", Outcome::GradesOpen},
    {"GradeHugeNumber", "Data/LevelGrade.json", "/0/LevelMin", "1e300",
     "LevelGrade value error: LevelMin \"1e+300\" in Data/LevelGrade.json grade", Outcome::GradesOpen},
    {"GradeCut", "Data/LevelGrade.json", "", "100", "解析错误 Data/LevelGrade.json: not valid JSON",
     Outcome::GradesOpen},
    // Cut inside the first level's line (and inside a character): its texts are short, the level runs.
    {"LanguageCut", "Data/Language-cn.txt", "", "191", "level text line short:", Outcome::LevelRuns},
    // The configuration.
    {"ConfigText", "Config.json", "/switchUrl", "{\"a\": 1}",
     "Config type error: Config.json switchUrl is not a text", Outcome::MenuRuns},
    {"ConfigBool", "Config.json", "/release", "\"yes\"",
     "Config type error: Config.json release is not a boolean", Outcome::MenuRuns},
    {"ConfigCut", "Config.json", "", "30", "Config parse error: Config.json", Outcome::MenuRuns},
};

std::string ReadAsset(const std::string& path) {
  std::ifstream in(std::filesystem::path(BT_SOURCE_DIR) / "assets" / path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The real file with the damage applied.
std::string Damaged(const Damage& d) {
  std::string text = ReadAsset(d.file);
  if (std::string(d.pointer).empty()) return text.substr(0, std::stoul(d.value));
  nlohmann::json doc = nlohmann::json::parse(text);
  const std::string marker = "@@damage@@";
  nlohmann::json::json_pointer at(d.pointer);
  EXPECT_TRUE(doc.contains(at.parent_pointer())) << d.pointer;
  doc[at] = marker;
  std::string out = doc.dump(1);
  size_t pos = out.find(nlohmann::json(marker).dump());
  return out.replace(pos, nlohmann::json(marker).dump().size(), d.value);
}

class DamagedAssetsTest : public GameSceneTest, public ::testing::WithParamInterface<Damage> {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    AgreePrivacyBeforeBoot();
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    DataManager::Instance().Init();  // the packed files again
  }
  std::string Toast() {
    engine::Node* toast = Top("PanelHintMessage");
    if (!toast || !toast->activeSelf()) return "";
    return toast->Find("Msg")->GetComponent<engine::Text>()->GetText();
  }
};

TEST_P(DamagedAssetsTest, LogsFileNodeAndFieldAndKeepsTheDesignedOutcome) {
  const Damage& d = GetParam();
  std::string config = d.file == std::string("Config.json") ? Damaged(d) : ReadAsset("Config.json");
  std::map<std::string, std::string> files;
  if (d.file != std::string("Config.json")) files[d.file] = Damaged(d);
  size_t mark = engine::Log::Count();
  Boot(MakeAssets(config, files));
  if (d.outcome == Outcome::GameStops) {
    ASSERT_TRUE(StepUntil([this] { return engine_->quitRequested(); }, 30));
    EXPECT_EQ(engine_->exitCode(), engine::Engine::kExitDamagedResource);
    EXPECT_TRUE(engine::Log::ContainsSince(mark, "game stopped: the scene \"game\" does not load"));
    // A script stops at once, with the reason.
    EXPECT_FALSE(driver_->Run("wait 1") && driver_->RunLines({"wait 1"}));
    EXPECT_NE(driver_->error().find("the game stopped"), std::string::npos) << driver_->error();
  } else {
    ASSERT_TRUE(StepUntil([this] { return Shown("PanelMain"); })) << d.name;
  }
  if (d.outcome == Outcome::LevelMissing || d.outcome == Outcome::LevelRuns) {
    Do("tap PanelMain@ClickStartGame");
    if (d.outcome == Outcome::LevelMissing) {
      // The start button's energy flies first; the toast shows for a second once the level fails.
      ASSERT_TRUE(StepUntil([this] { return Toast() == UIPanelGame::kMissingLevel; }, 180)) << Toast();
      EXPECT_FALSE(Shown("PanelGame"));
      EXPECT_TRUE(Shown("PanelMain"));
    } else {
      ASSERT_TRUE(StepUntil([this] { return Shown("PanelGame"); }, 180));
      EXPECT_NE(Panel("PanelGame")->GetComponent<UIPanelGame>()->_gameBase.get(), nullptr);
    }
  }
  if (d.outcome == Outcome::GradesOpen) {
    Do("tap PanelMain@ClickGrade");
    Do("wait 0.5");
    EXPECT_TRUE(Shown("PanelGrade"));
  }
  // One error line carries the whole story (the first problem, with file, node and field).
  int lines = 0;
  std::string errors;
  for (const std::string& line : engine::Log::Since(mark)) {
    if (line.find(d.logged) != std::string::npos) ++lines;
    if (line.find("error") != std::string::npos || line.find("错误") != std::string::npos)
      errors += line + "\n";
  }
  EXPECT_GE(lines, 1) << "no log line contains: " << d.logged << "\nerror lines:\n" << errors;
}

INSTANTIATE_TEST_SUITE_P(Copies, DamagedAssetsTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
