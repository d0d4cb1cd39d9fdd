// The desktop launcher's level option: a level of the order plays its solution on its own, a number
// outside the order stops with a message. A damaged game scene stops the game with its exit code.
#include "launcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "levels/LevelScriptCommands.h"

namespace {

int LaunchBrainteaser(std::vector<std::string> args) {
  args.insert(args.begin(), "brainteaser");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  int rc = RunLauncher(static_cast<int>(argv.size()), argv.data(),
                       {"brainteaser", std::string(BT_SOURCE_DIR) + "/assets", "loading", "level"});
  engine::Log::SetFile("");
  return rc;
}

TEST(Launcher, LevelOptionOpensALevelOfTheOrderForItsSolution) {
  const std::string data = (std::filesystem::temp_directory_path() / "bt-launcher-level").string();
  std::filesystem::remove_all(data);
  EXPECT_EQ(LaunchBrainteaser({"--headless", "--data-dir", data, "--level", "1", "--script",
                               LevelScriptCommands::SolutionPath("3")}),
            0);
  size_t mark = engine::Log::Count();
  testing::internal::CaptureStderr();
  EXPECT_EQ(LaunchBrainteaser({"--headless", "--data-dir", data, "--level", "999"}), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("level 999 is outside the order: levels 1 to "),
            std::string::npos);
  EXPECT_FALSE(engine::Log::ContainsSince(mark, "screenshot"));
  std::filesystem::remove_all(data);
}

TEST(Launcher, DamagedGameSceneExitsWithTheDamagedResourceCode) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / "bt-launcher-damaged";
  fs::remove_all(root);
  // The real assets, linked, except for a game scene cut short.
  const fs::path real = fs::path(BT_SOURCE_DIR) / "assets", assets = root / "assets";
  fs::create_directories(assets / "Scenes");
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "Scenes")
      fs::create_symlink(entry.path(), assets / entry.path().filename());
  fs::create_symlink(real / "Scenes" / "loading.json", assets / "Scenes" / "loading.json");
  std::ofstream(assets / "Scenes" / "game.json") << R"({"name": "game", "children": [{"name": 5}]})";
  testing::internal::CaptureStderr();
  EXPECT_EQ(LaunchBrainteaser({"--headless", "--assets", assets.string(), "--data-dir",
                               (root / "data").string(), "--script", (real / "Scripts" / "tour.txt").string(),
                               "--screenshots", (root / "shots").string()}),
            engine::Engine::kExitDamagedResource);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("the game stopped: the scene \"game\" does not load"),
            std::string::npos);
  fs::remove_all(root);
}

}  // namespace
