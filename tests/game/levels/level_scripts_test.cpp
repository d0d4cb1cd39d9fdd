// The level framework's script commands on the booted game: opening a level by number, the
// expectations that wrong paths use, and the contact sheet of the whole order.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "game/levels/level_fixture.h"

namespace {

namespace fs = std::filesystem;

class LevelScriptsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    BootToMainMenu();
  }
  /// Runs `script`; the failure message, or "" when it passed.
  std::string Failure(const std::string& script) {
    std::istringstream in(script);
    return driver_->RunScript(in, "t.txt") ? "" : driver_->error();
  }
};

TEST_F(LevelScriptsTest, LevelOpensANumberOfTheOrderAndNamesAnyOther) {
  const std::string ten = std::to_string(LevelOf("10"));
  EXPECT_EQ(Failure("level " + ten + "\nexpect active Game10\nexpect text PanelGame/Header/Level No." + ten +
                    "\nexpect playing\n"),
            "");
  const std::string count = std::to_string(DataManager::Instance().LevelCount());
  const std::string past = std::to_string(DataManager::Instance().LevelCount() + 1);
  struct Case {
    std::string line;
    std::string message;
  } cases[] = {
      {"level " + past, "level " + past + " is outside the order: levels 1 to " + count},
      {"level 0", "level needs a level number, not \"0\""},
      {"level x", "level needs a level number"},
  };
  for (const Case& c : cases)
    EXPECT_NE(Failure(c.line).find(c.message), std::string::npos) << Failure(c.line);
}

TEST_F(LevelScriptsTest, WrongPathExpectationsSeeMarkersReloadsPositionsAndTheResult) {
  Do("level 1");
  EXPECT_NE(Failure("expect reload").find("the level was not placed again"), std::string::npos);
  EXPECT_NE(Failure("expect marker error").find("the error marker is not shown"), std::string::npos);
  Do("expect position Game3/Sun 40 150");
  EXPECT_NE(Failure("expect position Game3/Sun 0 0").find("Game3/Sun is at 40.0 150.0"), std::string::npos);
  Do("drag Game3/Sun Game3/KidRight");
  EXPECT_NE(Failure("expect position Game3/Sun 40 150"), "");
  Do("tap PanelGame@ClickReset");
  Do("expect reload");
  Do("expect position Game3/Sun 40 150");  // the new copy starts where the template puts it
  Do("level 2");
  Do("tap Game5/Board/Nine");
  Do("expect marker error");
  Do("tap Game5/Board/Hundred");
  Do("expect marker right");
  EXPECT_NE(Failure("expect playing").find("the level is won"), std::string::npos);
}

// The suite writes the README's contact sheet of the levels that exist.
TEST_F(LevelScriptsTest, ContactSheetShowsEveryLevelOpenAndWon) {
  fs::path dir = fs::path(dataDir_) / "sheet";
  // Relative, as the README's command gives it.
  driver_->screenshotDir = fs::relative(dir).string();
  Do("ad none");  // the wins' full-screen videos would cover the next level
  Do("contact-sheet levels.png");
  ASSERT_TRUE(fs::exists(dir / "levels.png"));
  int shots = 0;
  for (const auto& entry : fs::directory_iterator(dir / "levels-levels")) {
    EXPECT_GT(fs::file_size(entry.path()), 1000u) << entry.path();
    ++shots;
  }
  EXPECT_EQ(shots, 2 * DataManager::Instance().LevelCount());
  char ten[32];
  std::snprintf(ten, sizeof ten, "%03d-Game10-win.png", LevelOf("10"));
  EXPECT_TRUE(fs::exists(dir / "levels-levels" / ten)) << ten;
  Do("sprite-sheet Sprite/Kit kit.png");
  EXPECT_GT(fs::file_size(dir / "kit.png"), 10000u);
}

}  // namespace
