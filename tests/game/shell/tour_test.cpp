// The game's tour, which the README's run command plays headless: a first session on a fresh data
// folder. The suite plays it too, so the tour and its screenshots stay true to the game.
#include <filesystem>
#include <string>

#include "game/shell/game_scene_fixture.h"

namespace {

class TourTest : public GameSceneTest {};

TEST_F(TourTest, FirstSessionPlaysToTheEndWithItsScreenshots) {
  Boot();
  driver_->screenshotDir = dataDir_ + "/shots";
  ASSERT_TRUE(driver_->RunFile(std::string(BT_SOURCE_DIR) + "/assets/Scripts/tour.txt")) << driver_->error();
  ASSERT_FALSE(driver_->screenshots().empty());
  for (const std::string& shot : driver_->screenshots())
    EXPECT_GT(std::filesystem::file_size(shot), 1000u) << shot;
}

}  // namespace
