// The desktop launcher's level option: a level of the order plays its solution on its own, a number
// outside the order stops with a message. A damaged game scene stops the game with its exit code.
// Its ad options and the ad scripts on the desktop ad stage.
#include "launcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/DesktopAdStage.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "levels/LevelScriptCommands.h"

namespace {

// Runs the launcher inside the test process and returns its exit code. `args` is taken by value
// because the program name is put in front and argv needs writable strings that live through the
// call.
int LaunchBrainteaser(std::vector<std::string> args) {
  args.insert(args.begin(), "brainteaser");
  std::vector<char*> argv;
  // Filled only after the insertion above, which may move the strings and leave earlier pointers
  // dangling.
  for (std::string& a : args) argv.push_back(a.data());
  int rc = RunLauncher(static_cast<int>(argv.size()), argv.data(),
                       {"brainteaser", std::string(BT_SOURCE_DIR) + "/assets", "loading", "level", "ad"});
  engine::Log::SetFile("");
  return rc;
}

// Launches twice on one data folder: place 1 of the order with a solution script must end with 0,
// and place 999 must be refused with 1 and a message that gives the valid range.
TEST(Launcher, LevelOptionOpensALevelOfTheOrderForItsSolution) {
  const std::string data = (std::filesystem::temp_directory_path() / "bt-launcher-level").string();
  // The folder name is fixed, so a run that broke off earlier may have left its data here.
  std::filesystem::remove_all(data);
  EXPECT_EQ(LaunchBrainteaser({"--headless", "--data-dir", data, "--level", "1", "--script",
                               LevelScriptCommands::SolutionPath("3")}),
            0);
  // Counted after the first launch, so its log lines cannot affect the screenshot check on the
  // second.
  size_t mark = engine::Log::Count();
  testing::internal::CaptureStderr();
  EXPECT_EQ(LaunchBrainteaser({"--headless", "--data-dir", data, "--level", "999"}), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("level 999 is outside the order: levels 1 to "),
            std::string::npos);
  EXPECT_FALSE(engine::Log::ContainsSince(mark, "screenshot"));
  std::filesystem::remove_all(data);
}

// Builds an assets folder that matches the real one except for the game scene, then expects both
// the exit code and the message on stderr that names the scene.
TEST(Launcher, DamagedGameSceneExitsWithTheDamagedResourceCode) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / "bt-launcher-damaged";
  // remove_all deletes symbolic links without following them, so the real assets behind the links
  // stay untouched, here and at the end.
  fs::remove_all(root);
  // The real assets, linked, except for a game scene cut short.
  const fs::path real = fs::path(BT_SOURCE_DIR) / "assets", assets = root / "assets";
  // Scenes must be a real folder: if it were a link, writing game.json below would overwrite the
  // real scene.
  fs::create_directories(assets / "Scenes");
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "Scenes")
      fs::create_symlink(entry.path(), assets / entry.path().filename());
  // The loading scene stays intact, so the failure comes from the game scene and not from an
  // earlier one.
  fs::create_symlink(real / "Scenes" / "loading.json", assets / "Scenes" / "loading.json");
  // The text is well-formed JSON, but the child's name is a number where a string belongs.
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

// Runs a table of option sets and compares the exit code of each. What an ad should do is checked
// by the script itself, and a session whose expectations all hold ends with 0.
TEST(Launcher, AdScriptsPlayEveryOutcomeOnTheDesktopAdStage) {
  const std::string data = (std::filesystem::temp_directory_path() / "bt-launcher-ads").string();
  const std::string scripts = std::string(BT_SOURCE_DIR) + "/assets/Scripts/ads/";
  const std::string shots = (std::filesystem::temp_directory_path() / "bt-launcher-ads-shots").string();
  const std::string failScript =
      (std::filesystem::temp_directory_path() / "bt-launcher-ad-fail.txt").string();
  // Accepts the privacy panel, opens the shop and asks for a video. After the failure the video
  // must be gone, the shop still open and the error logged.
  std::ofstream(failScript)
      << "frames 2\nwait 0.8\ntap PanelPrivacy@ClickSelect\ntap PanelPrivacy@ClickAgree\n"
         "frames 2\ntap PanelMain@ClickShop\nwait 0.5\ntap PanelShop@ClickWatchVideo\n"
         "wait 3\nexpect inactive CanvasTop/AdStage/Video\nexpect active PanelShop\n"
         "expect log OnRewardError: desktop ad failed to load\n";
  struct Case {
    std::vector<std::string> args;
    int rc;
  } cases[] = {
      {{"--script", scripts + "shop-video.txt"}, 0},
      {{"--script", scripts + "energy-empty-video.txt"}, 0},
      {{"--app-id", "com.tarnwick.idiom.pellaton", "--script", scripts + "ad-free-flavour.txt"}, 0},
      // The launcher options choose what the ads do: here the shop's video fails to load.
      {{"--ad", "fail", "--ad-seconds", "2", "--script", failScript}, 0},
      {{"--ad", "sometimes"}, 105},  // not an outcome: CLI11's validation error
  };
  for (Case& c : cases) {
    // Names the failing case by its last argument, which is the script path or the rejected
    // outcome.
    SCOPED_TRACE(c.args.back());
    // Each case has to begin like a first launch: the script above, for one, taps through the
    // privacy panel.
    std::filesystem::remove_all(data);
    std::vector<std::string> args = {"--headless", "--data-dir", data, "--screenshots", shots};
    args.insert(args.end(), c.args.begin(), c.args.end());
    testing::internal::CaptureStderr();
    EXPECT_EQ(LaunchBrainteaser(args), c.rc);
    // Ends the capture and drops the text, since only the exit code matters here.
    testing::internal::GetCapturedStderr();
  }
  std::filesystem::remove_all(data);
  std::filesystem::remove_all(shots);
  std::filesystem::remove(failScript);
  // `next` is static and outlives this test, so it is put back to its defaults for the tests that
  // follow.
  DesktopAdStage::next = {};
}

}  // namespace
