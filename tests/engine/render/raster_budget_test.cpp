#include "engine/render/raster_budget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/offscreen_fixture.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"

namespace engine::testing {
namespace {

// Restores the budget's limit whatever a test set.
class RasterBudgetTest : public OffscreenTest {
 protected:
  void TearDown() override {
    RasterBudget::SetLimit(limit_);
    OffscreenTest::TearDown();
  }
  size_t limit_ = RasterBudget::limit();
};

TEST_F(RasterBudgetTest, LeastRecentlyDrawnGoFirst) {
  RasterBudget::SetLimit(RasterBudget::bytes() + 300);
  std::vector<std::string> dropped;
  auto a = RasterBudget::Add(100, [&] { dropped.push_back("a"); });
  auto b = RasterBudget::Add(100, [&] { dropped.push_back("b"); });
  RasterBudget::Add(100, [&] { dropped.push_back("c"); });
  RasterBudget::Touch(a);
  RasterBudget::Add(100, [&] { dropped.push_back("d"); });
  EXPECT_EQ(dropped, (std::vector<std::string>{"b"}));
  RasterBudget::Remove(b);  // already gone: ignored
  auto e = RasterBudget::Add(250, [&] { dropped.push_back("e"); });
  EXPECT_EQ(dropped, (std::vector<std::string>{"b", "c", "a", "d"})) << "the newest stays, even alone over";
  RasterBudget::Remove(e);
}

// Pictures and labels over the budget are dropped and made again when drawn, so the screen is the
// same and the memory stays within the limit.
TEST_F(RasterBudgetTest, DroppedRastersAreMadeAgainWhenDrawn) {
  const std::string red = SolidSvg(40, 40, "#ff0000"), green = SolidSvg(40, 40, "#00ff00");
  ASSERT_NE(Sprites::FromBytes("test/red", red.data(), red.size()), nullptr);
  ASSERT_NE(Sprites::FromBytes("test/green", green.data(), green.size()), nullptr);
  Image* left = AddImage(canvas, {0, 0, 300, 300}, {1, 1, 1, 1});
  left->sprite = {"test/red"};
  Image* right = AddImage(canvas, {400, 0, 300, 300}, {1, 1, 1, 1});
  right->sprite = {"test/green"};
  Text* label = Place(canvas, "Label", {0, 600, 720, 100})->AddComponent<Text>();
  label->text = "开始游戏";
  label->fontSize = 40;
  Draw();
  size_t frame = RasterBudget::bytes();
  RasterBudget::SetLimit(frame / 2);  // not even one frame fits
  EXPECT_LE(RasterBudget::bytes(), frame / 2);
  for (int i = 0; i < 3; ++i) {
    Draw();
    EXPECT_TRUE(Near(PixelAt(150, 150), kRed));
    EXPECT_TRUE(Near(PixelAt(550, 150), kGreen));
    EXPECT_GT(CountInk({0, 600, 720, 100}), 200);
  }
  EXPECT_LE(RasterBudget::count(), 2u) << "only the newest stay over the limit";
}

}  // namespace
}  // namespace engine::testing
