// The booted game with the level framework at hand: start a level, reach the play panel and its
// level, and boot on an assets folder with extra level templates and data lines of a test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/services/device.h"
#include "game/shell/game_scene_fixture.h"
#include "levels/DataManager.h"
#include "levels/GameBase.h"
#include "levels/UIPanelGame.h"
#include "shell/UserData.h"

class LevelTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    engine::Templates::ClearCache();
    // A player who answered the privacy question already: no consent panel over the levels.
    ShellTest::Start();
    UserData::AgreePrivacy();
    engine_.reset();
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    engine::Templates::ClearCache();
    DataManager::Instance().Init();  // the packed files again
  }

  /// Boots on the real assets plus level templates ("Probe" -> Level/GameProbe.json), levels appended
  /// to the order and extra level text lines, then runs to the main menu.
  void BootWithLevels(const std::map<std::string, std::string>& templates,
                      const std::vector<std::string>& order, const std::string& languageLines) {
    namespace fs = std::filesystem;
    fs::path real = fs::path(BT_SOURCE_DIR) / "assets";
    std::string dir = MakeAssets(ReadFile(real / "Config.json"));
    // Private copies of the two folders written to, so the real files are never touched.
    for (const char* sub : {"Level", "Data"}) {
      fs::remove(fs::path(dir) / sub);
      fs::create_directories(fs::path(dir) / sub);
      for (const auto& entry : fs::directory_iterator(real / sub))
        fs::create_symlink(entry.path(), fs::path(dir) / sub / entry.path().filename());
    }
    for (const auto& [name, json] : templates)
      WriteFile(fs::path(dir) / "Level" / ("Game" + name + ".json"), json);
    nlohmann::json sort = nlohmann::json::parse(ReadFile(real / DataManager::kSortPath));
    for (const std::string& name : order) sort["norSort"].push_back(name);
    WriteFile(fs::path(dir) / DataManager::kSortPath, sort.dump());
    WriteFile(fs::path(dir) / DataManager::kLanguagePath,
              ReadFile(real / DataManager::kLanguagePath) + "\n" + languageLines);
    Boot(dir);
    ASSERT_TRUE(StepUntil([this] { return Shown("PanelMain"); }));
  }

  /// The level number of a name in the order (0 when absent).
  static int LevelOf(const std::string& name) {
    DataManager& data = DataManager::Instance();
    for (int level = 1; level <= data.LevelCount(); ++level)
      if (data.GetLevelPrefabName(level) == name) return level;
    return 0;
  }

  UIPanelGame* Game() {
    engine::Node* p = Panel("PanelGame");
    return p ? p->GetComponent<UIPanelGame>() : nullptr;
  }
  /// Opens the play panel and starts `level`, as the level grid does, then runs one frame.
  void Start(int level) {
    UIManager::OpenUI("PanelGame", false);
    ASSERT_NE(Game(), nullptr);
    Game()->StartLevel(level);
    engine_->Step();
  }
  /// The running level's mini-game as T (null when it is another kind or there is none).
  template <class T = GameBase>
  T* Level() {
    UIPanelGame* game = Game();
    return game ? dynamic_cast<T*>(game->_gameBase.get()) : nullptr;
  }
  bool Active(engine::Node* n) { return n && n->activeInHierarchy(); }
  bool MarkerOK() { return Active(Game()->objOK.get()); }
  bool MarkerError() { return Active(Game()->objError.get()); }
  int Vibrations() { return engine_->Get<engine::Device>().vibrateCount(); }
  std::string ToastText() {
    engine::Node* toast = Top("PanelHintMessage");
    if (!toast || !toast->activeSelf()) return "";
    return toast->Find("Msg")->GetComponent<engine::Text>()->GetText();
  }
  void Wait(float seconds) { engine_->StepSeconds(seconds); }

  static std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::remove(p);
    std::ofstream(p, std::ios::binary) << text;
  }
};
