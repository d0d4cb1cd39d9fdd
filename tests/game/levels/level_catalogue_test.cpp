// The catalogue check: every level of the order has its text line, a template that loads and passes
// its load check, every picture, sound and template it names, wrong paths that end without a win, a
// solution that wins, and it opens and plays headless without an error line. Then the check itself on copies
// of the assets with one piece taken away, and the few level rules a script cannot show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ads/DesktopAdStage.h"
#include "engine/automation/script_driver.h"
#include "engine/core/log.h"
#include "engine/render/raster_budget.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/levels/level_fixture.h"
#include "levels/LevelScriptCommands.h"
#include "levels/UIPanelWin.h"
#include "levels/minigames/Game10.h"
#include "levels/minigames/Game3.h"
#include "shell/UserData.h"

namespace {

namespace fs = std::filesystem;

class LevelSolutionsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    BootToMainMenu();
  }
};

class LevelCatalogueTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // The wins on the way call for full-screen videos; here they never come, so no overlay covers
    // the next level.
    DesktopAdStage::next.outcome = DesktopAdStage::Outcome::NoAnswer;
  }
  /// What level `level` of the order lacks; empty when it is complete.
  std::vector<std::string> CatalogueProblems(int level) {
    std::vector<std::string> problems;
    DataManager& data = DataManager::Instance();
    const std::string name = data.GetLevelPrefabName(level), game = "Game" + name;
    std::optional<LevelInfo> info = data.GetLevel(level);
    if (!info)
      problems.push_back("no text line level_info_" + name);
    else {
      if (info->question.empty()) problems.push_back("no question in its text line");
      if (info->getHintMessage().empty()) problems.push_back("no hint in its text line");
      if (info->messageWin.empty()) problems.push_back("no win message in its text line");
    }
    if (!fs::exists(engine::Templates::ResourcePath("Level/" + game, ".json")))
      problems.push_back("no template Level/" + game);
    else
      CheckNamedAssets("Level/" + game, problems, 0);
    const std::string solution = LevelScriptCommands::SolutionPath(name);
    std::vector<std::string> wrongPaths = WrongPaths(game);
    if (!fs::exists(solution)) problems.push_back("no solution script " + solution);
    if (wrongPaths.empty()) problems.push_back("no wrong path " + game + ".wrong-*.txt");
    if (!problems.empty()) return problems;

    size_t errors = engine::Log::ErrorCount(), mark = engine::Log::Count();
    if (!driver_->Run("level " + std::to_string(level))) return {driver_->error()};
    if (engine::Log::ErrorCount() != errors) {
      std::string lines;
      for (const std::string& l : engine::Log::Since(mark)) lines += "\n    " + l;
      problems.push_back("error lines while it opens:" + lines);
    }
    errors = engine::Log::ErrorCount();
    mark = engine::Log::Count();
    for (const std::string& wrong : wrongPaths) {
      if (!driver_->Run("level " + std::to_string(level)) || !driver_->RunFile(wrong))
        problems.push_back(driver_->error());
      else if (Shown("PanelWin") || (Level() && Level()->bWin))
        problems.push_back("the wrong path " + wrong + " wins");
    }
    if (!driver_->Run("level " + std::to_string(level)) || !driver_->RunFile(solution))
      problems.push_back(driver_->error());
    else if (!Shown("PanelWin"))
      problems.push_back("its solution does not open the win panel");
    else if (Panel("PanelWin")->GetComponent<UIPanelWin>()->textWinTalk->GetText() != info->messageWin)
      problems.push_back("the win panel does not show its win message");
    if (engine::Log::ErrorCount() != errors) {
      std::string lines;
      for (const std::string& l : engine::Log::Since(mark)) lines += "\n    " + l;
      problems.push_back("error lines while it is played:" + lines);
    }
    return problems;
  }

  /// The wrong-path scripts beside a level's solution ("Game5.wrong-big-prints.txt").
  static std::vector<std::string> WrongPaths(const std::string& game) {
    std::vector<std::string> found;
    fs::path dir = engine::Templates::ResourcePath("Level/Solutions", "");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      std::string file = entry.path().filename().string();
      if (file.rfind(game + ".wrong-", 0) == 0 && entry.path().extension() == ".txt")
        found.push_back(entry.path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  /// Every picture ("Sprite/..."), sound ("Sound/...") and nested template a template names exists.
  static void CheckNamedAssets(const std::string& templatePath, std::vector<std::string>& problems,
                               int depth) {
    std::string text;
    nlohmann::json j;
    if (depth > 8 || !engine::Templates::ReadText(templatePath + ".json", text) ||
        (j = nlohmann::json::parse(text, nullptr, false)).is_discarded()) {
      problems.push_back("template " + templatePath + " does not read");
      return;
    }
    auto exists = [](const std::string& path, std::initializer_list<const char*> extensions) {
      for (const char* e : extensions)
        if (fs::exists(engine::Templates::ResourcePath(path, e))) return true;
      return false;
    };
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& v,
                                                                              const std::string& key) {
      if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) walk(it.value(), it.key());
      } else if (v.is_array()) {
        for (const auto& e : v) walk(e, key);
      } else if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (key == "template") {
          if (!exists(s, {".json"}))
            problems.push_back(templatePath + " names a missing template " + s);
          else
            CheckNamedAssets(s, problems, depth + 1);
        } else if (s.rfind("Sprite/", 0) == 0 && !exists(s, {".svg", ".png"})) {
          problems.push_back(templatePath + " names a missing picture " + s);
        } else if (s.rfind("Sound/", 0) == 0 && !exists(s, {".wav"})) {
          problems.push_back(templatePath + " names a missing sound " + s);
        } else if (IsSoundField(key) && !s.empty() && !exists("Sound/" + s, {".wav"})) {
          problems.push_back(templatePath + " names a missing sound " + s);
        }
      }
    };
    walk(j, "");
  }

  /// A sound field names a clip of assets/Sound ("clipWin": "right"); such fields say so in their name.
  static bool IsSoundField(std::string key) {
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key.find("sound") != std::string::npos || key.find("clip") != std::string::npos;
  }

  /// Runs the check over the whole order; one line per incomplete level.
  std::string CheckTheOrder() {
    std::string report;
    for (int level = 1; level <= DataManager::Instance().LevelCount(); ++level)
      for (const std::string& p : CatalogueProblems(level))
        report += "level " + std::to_string(level) + " Game" +
                  DataManager::Instance().GetLevelPrefabName(level) + ": " + p + "\n";
    return report;
  }
};

TEST_F(LevelCatalogueTest, EveryLevelOfTheOrderIsComplete) {
  BootToMainMenu();
  DataManager& data = DataManager::Instance();
  ASSERT_GE(data.LevelCount(), 4);
  for (int level = 1; level <= data.LevelCount(); ++level) {
    std::vector<std::string> problems = CatalogueProblems(level);
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << "level " << level << " Game" << data.GetLevelPrefabName(level) << ":"
                                  << all;
    // A screenshot of each: over the whole order the pictures and labels stay in their budget.
    ASSERT_NE(engine_->Get<engine::Renderer>().DrawOffscreen(), nullptr);
    EXPECT_LE(engine::RasterBudget::bytes(), engine::RasterBudget::limit());
    EXPECT_LE(engine::Texture::liveBytes(), engine::RasterBudget::limit() + (size_t{16} << 20))
        << "pictures held outside the budget";
  }
}

// The check on copies of the assets, each with one piece of one level taken away.
TEST_F(LevelCatalogueTest, TheCheckNamesTheLevelAndWhatWasTakenAway) {
  struct Case {
    const char* takeAway;  // below the assets folder; "Data/Language-cn.txt:KEY" drops one line
    const char* level;     // the level that lost it
    const char* problem;   // what the report says of it
  } cases[] = {
      {"Data/Language-cn.txt:level_info_5", "5", "no text line level_info_5"},
      {"Sprite/Level/game10_triangles.svg", "10",
       "Level/Game10 names a missing picture Sprite/Level/game10_triangles"},
      {"Prefabs/Level/Card.json", "5", "names a missing template Prefabs/Level/Card"},
      {"Level/Game5.json", "5", "no template Level/Game5"},
      {"Level/Solutions/Game3.txt", "3", "no solution script"},
      {"Level/Solutions/Game10.wrong-number.txt", "10", "no wrong path Game10.wrong-*.txt"},
  };
  const fs::path real = fs::path(BT_SOURCE_DIR) / "assets";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.takeAway);
    driver_.reset();
    engine_.reset();
    engine::Templates::ClearCache();
    const fs::path copy = fs::path(dataDir_ + "-catalogue");
    fs::remove_all(copy);
    fs::copy(real, copy, fs::copy_options::recursive);
    std::string what = c.takeAway;
    if (size_t colon = what.find(':'); colon != std::string::npos) {
      std::string key = what.substr(colon + 1), kept, line;
      std::istringstream in(ReadFile(copy / what.substr(0, colon)));
      while (std::getline(in, line))
        if (line.rfind(key + "^", 0) != 0) kept += line + "\n";
      WriteFile(copy / what.substr(0, colon), kept);
    } else {
      ASSERT_TRUE(fs::remove(copy / what));
    }
    Boot(copy.string());
    ASSERT_TRUE(StepUntil([this] { return Shown("PanelMain"); }));
    std::string report = CheckTheOrder();
    // Reports start with the level's number in the order, wherever other levels put it.
    const std::string level = "level " + std::to_string(LevelOf(c.level)) + " Game" + c.level + ":";
    // The level that lost a piece is reported for it; any other level only for the same shared piece.
    bool named = false;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("level ", 0) != 0) continue;
      bool same = line.find(c.problem) != std::string::npos;
      named = named || (same && line.rfind(level, 0) == 0);
      if (!same) {
        EXPECT_EQ(line.rfind(level, 0), 0u) << line;
      }
    }
    EXPECT_TRUE(named) << report;
    driver_.reset();
    engine_.reset();
    fs::remove_all(copy);
  }
}

TEST_F(LevelSolutionsTest, MainMenuStartPlaysTheCurrentLevel) {
  UserData::SetCurrentLevel(LevelOf("10"));
  Do("tap @ClickStartGame");
  Do("wait 1");
  EXPECT_TRUE(Shown("PanelGame"));
  ASSERT_NE(Level<Game10>(), nullptr);
  EXPECT_EQ(Game()->curLevel, LevelOf("10"));
}

TEST_F(LevelSolutionsTest, SunDraggedToEitherEdgeWinsWhereverItIsHeld) {
  struct Case {
    const char* grab;  // offset of the finger from the sun's centre
    float edgeX;       // where the finger lets go
  };
  const Case cases[] = {{"0 0", 719}, {"-90 0", 719}, {"90 0", 719}, {"0 90", 719},
                        {"0 0", 1},   {"90 0", 1},    {"-90 0", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.grab) + " to " + std::to_string(c.edgeX));
    Start(LevelOf("3"));
    Do("wait 0.5");
    const engine::Vec2 sun = engine::ScriptDriver::CenterOnScreen(Level<Game3>()->rectTransSun.get());
    Do(std::string("press Game3/Sun ") + c.grab);
    const float y = sun.y + (std::string(c.grab) == "0 90" ? 90 : 0);
    Do("move " + std::to_string((sun.x + c.edgeX) / 2) + " " + std::to_string(y));
    Do("move " + std::to_string(c.edgeX) + " " + std::to_string(y));
    Do("release");
    Do("wait 1.05");
    EXPECT_TRUE(Shown("PanelWin"));
    Panel("PanelWin")->SetActive(false);
  }
}

TEST_F(LevelSolutionsTest, RatingLevelWrongMarkAndTheCancelAnswer) {
  Start(LevelOf("rate"));
  Do("wait 0.5");
  Do("tap Gamerate/Marks/Mark60");
  EXPECT_TRUE(MarkerError());
  Do("wait 1.1");
  Do("tap Gamerate/Marks/Mark100");
  EXPECT_TRUE(MarkerOK());
  Do("wait 0.5");
  Do("tap PanelMessageMiddle@ClickClose");
  EXPECT_EQ(ToastText(), "");  // no market toast for the cancel answer
  Do("wait 0.45");
  EXPECT_FALSE(Shown("PanelWin"));
  Do("wait 0.1");
  EXPECT_TRUE(Shown("PanelWin"));
}

// Templates that cannot be won are refused when they load.
TEST_F(LevelSolutionsTest, LoadTimeChecksOfTheFirstLevels) {
  Start(LevelOf("10"));
  std::string why;
  Level<Game10>()->textNum->SetText("x");
  EXPECT_FALSE(Level()->CheckLevel(why));
  EXPECT_NE(why.find("textNum"), std::string::npos);

  Start(LevelOf("3"));
  Game3* sun = Level<Game3>();
  sun->rectTransSun->SetLocalPosition({400, 0, 0});
  EXPECT_FALSE(sun->CheckLevel(why));
  sun->rectTransSun->SetLocalPosition({-260, 0, 0});  // its left side at the edge
  EXPECT_FALSE(sun->CheckLevel(why));
  sun->rectTransSun->SetLocalPosition({0, 0, 0});
  EXPECT_TRUE(sun->CheckLevel(why));
}

}  // namespace
