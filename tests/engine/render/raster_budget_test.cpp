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
  Draw();
  RasterBudget::SetLimit(0);  // nothing registered before stays
  RasterBudget::SetLimit(300);
  std::vector<std::string> dropped;
  auto a = RasterBudget::Add(100, [&] { dropped.push_back("a"); });
  auto b = RasterBudget::Add(100, [&] { dropped.push_back("b"); });
  RasterBudget::Add(100, [&] { dropped.push_back("c"); });
  RasterBudget::Touch(a);
  Draw();  // a new frame: none of them in use
  RasterBudget::Add(100, [&] { dropped.push_back("d"); });
  EXPECT_EQ(dropped, (std::vector<std::string>{"b"}));
  RasterBudget::Remove(b);  // already gone: ignored
  RasterBudget::Add(250, [&] { dropped.push_back("e"); });
  EXPECT_EQ(dropped, (std::vector<std::string>{"b", "c", "a"}));
  Draw();
  auto f = RasterBudget::Add(500, [&] { dropped.push_back("f"); });
  EXPECT_EQ(dropped, (std::vector<std::string>{"b", "c", "a", "d", "e"}))
      << "the newest stays, even alone over";
  EXPECT_EQ(RasterBudget::count(), 1u);
  RasterBudget::Remove(f);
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
  RasterBudget::SetLimit(frame / 2);  // not even one frame fits, with its overshoot
  ASSERT_LT(RasterBudget::limit() + RasterBudget::overshoot(), frame);
  EXPECT_LE(RasterBudget::bytes(), RasterBudget::limit() + RasterBudget::overshoot());
  for (int i = 0; i < 3; ++i) {
    Draw();
    EXPECT_TRUE(Near(PixelAt(150, 150), kRed));
    EXPECT_TRUE(Near(PixelAt(550, 150), kGreen));
    EXPECT_GT(CountInk({0, 600, 720, 100}), 200);
    EXPECT_LE(RasterBudget::bytes(), RasterBudget::limit() + RasterBudget::overshoot() + 300 * 300 * 4)
        << "at most the one being drawn past the overshoot";
  }
  EXPECT_LE(RasterBudget::count(), 2u) << "only the newest stay over the limit";
}

// What the frame being drawn uses goes last: older rasters make room first, the frame's own only
// past the overshoot, and never the one drawn last (a picture may be composed from it).
TEST_F(RasterBudgetTest, TheFrameBeingDrawnKeepsItsRastersWithinTheOvershoot) {
  Draw();  // a frame of its own: nothing registered before is in use
  RasterBudget::SetLimit(0);
  ASSERT_EQ(RasterBudget::bytes(), 0u);
  const size_t base = 0;
  RasterBudget::SetLimit(400);
  ASSERT_EQ(RasterBudget::overshoot(), 100u);
  std::vector<std::string> dropped;
  RasterBudget::Add(200, [&] { dropped.push_back("old"); });
  Draw();  // the next frame: "old" was drawn in the last one only
  auto a = RasterBudget::Add(150, [&] { dropped.push_back("a"); });
  RasterBudget::Add(150, [&] { dropped.push_back("b"); });
  EXPECT_EQ(dropped, (std::vector<std::string>{"old"})) << "room made from what this frame has not drawn";
  EXPECT_EQ(RasterBudget::frameBytes(), 300u);
  RasterBudget::Add(100, [&] { dropped.push_back("c"); });
  EXPECT_EQ(dropped, (std::vector<std::string>{"old"})) << "the frame's own within the overshoot";
  EXPECT_EQ(RasterBudget::bytes(), base + 400);
  RasterBudget::Touch(a);
  RasterBudget::MakeRoom(300);
  EXPECT_EQ(dropped, (std::vector<std::string>{"old", "b", "c"})) << "past it, oldest first";
  RasterBudget::MakeRoom(1000);
  EXPECT_EQ(RasterBudget::count(), 1u) << "never the one drawn last";
  EXPECT_GE(RasterBudget::peakFrameBytes(), 400u);
  RasterBudget::Remove(a);
}

// 9-slice panels composed at many sizes, frame after frame: the composed pictures, their sources and
// the labels share the one budget, which holds; a screen that fits is drawn again without making
// anything.
TEST_F(RasterBudgetTest, ComposedPanelsStayInTheBudget) {
  const std::string svg = SolidSvg(60, 60, "#00ff00");
  ASSERT_NE(Sprites::FromBytes("test/panel", svg.data(), svg.size()), nullptr);
  std::vector<Image*> panels;
  for (int i = 0; i < 4; ++i) {
    Image* p = AddImage(canvas, {10.f + i * 170, 100, 160, 300}, {1, 1, 1, 1});
    p->sprite = {"test/panel"};
    p->type = ImageType::Sliced;
    p->border = {20, 20, 20, 20};
    panels.push_back(p);
  }
  Text* label = Place(canvas, "Label", {0, 900, 720, 100})->AddComponent<Text>();
  label->text = "每一关";
  label->fontSize = 40;
  for (int i = 0; i < 3; ++i) Draw();
  const size_t oneScreen = RasterBudget::frameBytes();
  ASSERT_GT(oneScreen, size_t{4} * 160 * 300 * 4) << "the composed panels are counted";
  RasterBudget::SetLimit(RasterBudget::bytes() - RasterBudget::frameBytes() + oneScreen * 2);
  for (int size = 0; size < 20; ++size) {
    for (int i = 0; i < 4; ++i) panels[i]->node()->SetSize({160, 300.f + size * 37 + i * 5});
    Draw();
    EXPECT_TRUE(Near(PixelAt(90, 200), kGreen)) << size;
    EXPECT_LE(RasterBudget::bytes(), RasterBudget::limit() + RasterBudget::overshoot()) << size;
  }
  for (int i = 0; i < 4; ++i) panels[i]->node()->SetSize({160, 300});
  Draw();
  Draw();
  const uint64_t labels = Text::rasterisations();
  const size_t count = RasterBudget::count();
  for (int i = 0; i < 3; ++i) Draw();
  EXPECT_EQ(Text::rasterisations(), labels) << "nothing made again for an unchanged screen";
  EXPECT_EQ(RasterBudget::count(), count);
}

}  // namespace
}  // namespace engine::testing
