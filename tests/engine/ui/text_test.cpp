/*
 * Checks text from markup to pixels: parsing tags into styled runs, breaking runs into lines,
 * placing the block, and drawing it offscreen. Some tests call the parser and the layout function
 * directly and compare strings; the others set fields on a Text component, draw, and count pixels
 * in screen rectangles whose y runs up. Line counts and preferred sizes follow a change at once,
 * but the pixels need another Draw. Two tests also watch process-wide counters for rasterisations
 * and raster bytes, so they compare against a value taken beforehand.
 */
#include "engine/ui/text.h"

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/render/font.h"
#include "engine/render/offscreen_fixture.h"
#include "engine/render/raster_budget.h"
#include "engine/render/sprite.h"
#include "engine/services/utf8.h"

namespace engine::testing {
namespace {

class TextTest : public OffscreenTest {
 protected:
  // The node is named Text and placed under the canvas, which gives the path Canvas/Text that the
  // huge-text test looks for in the log.
  Text* AddText(Rect r, const std::string& value, int size = 40) {
    Text* t = Place(canvas, "Text", r)->AddComponent<Text>();
    t->text = value;
    t->fontSize = size;
    t->color = {1, 1, 1, 1};
    return t;
  }
  // Pixels in the rectangle close to `c`.
  int CountColor(Rect r, Color c, float tol = 0.12f) {
    int n = 0;
    // Samples are taken at pixel centres, and the right and top edges are excluded. Blended glyph
    // edges can fall outside the tolerance, so tests set a modest lower bound rather than an exact
    // count.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        if (Near(renderer().ReadPixel({x + 0.5f, y + 0.5f}), c, tol)) ++n;
    return n;
  }
};

TEST_F(TextTest, ChineseTextRendersAndWrapsWhenNarrower) {
  ASSERT_NE(Fonts::Get(40, false), nullptr) << "needs fonts-wqy-microhei";
  const std::string line = "请勾选同意隐私政策和用户协议";  // 14 characters
  Text* t = AddText({20, 600, 680, 200}, line);
  EXPECT_EQ(t->lineCount(), 1);
  float oneLine = t->preferredHeight();
  EXPECT_GT(oneLine, 40);
  EXPECT_LT(oneLine, 70);
  // Fourteen characters of 40 pixels are 560 wide, which fits in 680. The tolerance of 4 a
  // character leaves room for the font's real advances.
  EXPECT_NEAR(t->preferredWidth(), 14 * 40, 14 * 4);
  Draw();
  EXPECT_GT(CountInk({20, 600, 680, 200}), 2000);
  EXPECT_EQ(CountInk({20, 0, 680, 590}), 0) << "nothing outside the rectangle";

  // Narrower: more lines at once after the change, without drawing.
  t->node()->SetSize({200, 200});
  EXPECT_EQ(t->lineCount(), 3);  // 5 + 5 + 4 characters of 40 pixels
  EXPECT_NEAR(t->preferredHeight(), 3 * oneLine, 1);
  EXPECT_NEAR(t->preferredWidth(), 14 * 40, 14 * 4) << "the unwrapped width does not change";
  t->SetText(line + "\n" + line);
  // The line feed starts a new paragraph, and each copy wraps into three lines by itself.
  EXPECT_EQ(t->lineCount(), 6);
}

TEST_F(TextTest, LatinWrapsAtSpacesAndLongWordsBreak) {
  // Joins the runs of each line into one string, so the comparison is about where lines break and
  // not about how they split into runs.
  auto lines = [](const TextLayout& l) {
    std::vector<std::string> out;
    for (const TextLine& line : l.lines) {
      std::string s;
      for (const PlacedRun& r : line.runs) s += r.utf8;
      out.push_back(s);
    }
    return out;
  };
  TextStyle base{{1, 1, 1, 1}, false, 30};
  Font* f = Fonts::Get(30, false);
  ASSERT_NE(f, nullptr);
  // Widths are built from the font's own advances, so the expected breaks hold whatever its exact
  // metrics are. A width of 0 means no wrapping: only line feeds break, and a trailing one leaves
  // an empty last line.
  const float aaa = 3.f * f->Advance('a');
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> expected;
  } cases[] = {
      {"aaa aaa", aaa + 2, {"aaa", "aaa"}},
      {"aa aa aa", aaa * 2, {"aa aa", "aa"}},
      {"aaa aaa", 0, {"aaa aaa"}},
      {"aaa\naaa", 0, {"aaa", "aaa"}},
      {"a\n\nb", 0, {"a", "", "b"}},
      {"a\n", 0, {"a", ""}},
      {"aaaaaaa", aaa + 2, {"aaa", "aaa", "a"}},
      {"开心，快乐", 30 * 2 + 5, {"开", "心，", "快乐"}},  // a comma never starts a line
      // A last line would hold one character alone: the line above gives it one more.
      {"ok中文", f->Advance('o') + f->Advance('k') + 30 + 5.f, {"ok", "中文"}},
      {"一二三四五六", 5 * 30 + 5.f, {"一二三四", "五六"}},
      {"一二三四五六。", 5 * 30 + 5.f, {"一二三四", "五六。"}},
      {"一二三四五六七", 5 * 30 + 5.f, {"一二三四五", "六七"}},
      {"hi 中文", f->Advance('h') + f->Advance('i') + 5.f, {"hi", "中", "文"}},
  };
  // Six characters in a width for five would break 5 + 1, so one moves down to give 4 + 2; a
  // closing full stop does not count as company. Seven already break 5 + 2 and stay. In the narrow
  // "hi 中文" case the line above has just one character to give, so both stay alone.
  for (const Case& c : cases) {
    TextLayout l = LayoutText(ParseRichText(c.text, base, true), c.width, 1);
    EXPECT_EQ(lines(l), c.expected) << c.text << " at " << c.width;
  }
}

TEST_F(TextTest, RichTextTagsStyleRuns) {
  TextStyle base{{1, 1, 1, 1}, false, 30};
  auto runs = ParseRichText("剩余<color=yellow>3</color>次<b>粗</b><size=50>大</size>", base, true);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].chars, U"剩余");
  EXPECT_EQ(runs[1].chars, U"3");
  EXPECT_TRUE(Near(runs[1].style.color, {1, 1, 0, 1}));
  // Closing the colour tag restores the base style in full.
  EXPECT_EQ(runs[2].style, base);
  EXPECT_TRUE(runs[3].style.bold);
  EXPECT_EQ(runs[4].style.size, 50);

  // Tags that are not understood stay visible as text, such as an unknown name, an unknown colour
  // or a size of 0. A valid tag is removed even when it is never closed, and a known closing tag
  // is removed even when its opening tag was refused.
  struct Case {
    const char* text;
    std::u32string plain;
  } literal[] = {
      {"a<c>b", U"a<c>b"},  // unknown tag
      {"x<color=nosuch>y</color>", U"x<color=nosuch>y"},
      {"1 < 2 > 0", U"1 < 2 > 0"},
      {"<b>unclosed", U"unclosed"},
      {"<color=#FF000080>half</color>", U"half"},
      {"<size=0>z", U"<size=0>z"},
  };
  for (const Case& c : literal) {
    std::u32string all;
    for (const TextRun& r : ParseRichText(c.text, base, true)) all += r.chars;
    EXPECT_EQ(all, c.plain) << c.text;
  }
  // With rich text off, the markup comes back untouched as a single run.
  auto off = ParseRichText("<b>x</b>", base, false);
  ASSERT_EQ(off.size(), 1u);
  EXPECT_EQ(off[0].chars, U"<b>x</b>");
  Color half;
  ASSERT_TRUE(ParseTextColor("#FF000080", half));
  // The last two hex digits are alpha: 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(half.a, 0.5f, 0.01f);
}

TEST_F(TextTest, RichTextColourShowsThatColour) {
  Text* t = AddText({100, 600, 520, 100}, "白<color=#FF0000>红红</color>白<color=yellow>3</color>", 60);
  Draw();
  EXPECT_GT(CountColor({100, 600, 520, 100}, kRed), 100);
  EXPECT_GT(CountColor({100, 600, 520, 100}, {1, 1, 0, 1}), 30);
  EXPECT_GT(CountColor({100, 600, 520, 100}, {1, 1, 1, 1}), 100);
  // The text's own colour tints only the untagged characters.
  t->color = kGreen;
  Draw();
  // No white may remain, since both white characters were untagged; the red ones must keep their
  // colour.
  EXPECT_EQ(CountColor({100, 600, 520, 100}, {1, 1, 1, 1}), 0);
  EXPECT_GT(CountColor({100, 600, 520, 100}, kGreen), 100);
  EXPECT_GT(CountColor({100, 600, 520, 100}, kRed), 100);
}

TEST_F(TextTest, AlignmentPlacesTheBlock) {
  Text* t = AddText({0, 400, 720, 400}, "字", 60);
  struct Case {
    TextAnchor anchor;
    Rect inked;  // screen band that must hold the glyph
  } cases[] = {
      {TextAnchor::UpperLeft, {0, 700, 80, 100}},    {TextAnchor::MiddleCenter, {320, 560, 80, 80}},
      {TextAnchor::LowerRight, {640, 400, 80, 100}}, {TextAnchor::UpperRight, {640, 700, 80, 100}},
      {TextAnchor::LowerLeft, {0, 400, 80, 100}},
  };
  for (const Case& c : cases) {
    t->alignment = c.anchor;
    Draw();
    int inside = CountInk(c.inked), all = CountInk({0, 400, 720, 400});
    EXPECT_GT(all, 200);
    // Equal counts mean that no ink lies outside the band, which a lower bound on the band alone
    // would not show.
    EXPECT_EQ(inside, all) << static_cast<int>(c.anchor);
  }
}

TEST_F(TextTest, TruncateDropsLinesBelowTheRectangle) {
  // Three lines of 40-pixel text need more than 120 pixels, and the rectangle has 60, so the later
  // lines fall below y 600.
  Text* t = AddText({0, 600, 720, 60}, "一\n二\n三", 40);
  Draw();
  int overflow = CountInk({0, 400, 720, 200});
  EXPECT_GT(overflow, 100) << "overflowing lines are drawn by default";
  t->verticalOverflow = VerticalWrapMode::Truncate;
  Draw();
  EXPECT_EQ(CountInk({0, 400, 720, 200}), 0);
  EXPECT_GT(CountInk({0, 600, 720, 60}), 100);
}

TEST_F(TextTest, UnchangedTextIsRasterisedOnce) {
  Text* t = AddText({0, 600, 720, 100}, "菜单", 40);
  Draw();
  // The first draw has already rasterised the text, so the counter is read after it.
  uint64_t before = Text::rasterisations();
  t->color.a = 0.5f;  // a fade does not re-render
  Draw();
  Draw();
  EXPECT_EQ(Text::rasterisations(), before);
  t->SetText("菜单2");
  Draw();
  EXPECT_EQ(Text::rasterisations(), before + 1);
}

// A huge text lays out at most the label's share of characters, rasterises only what the screen
// shows, and says once that it was cut.
TEST_F(TextTest, HugeTextStaysBoundedAndLogsOnce) {
  std::string huge;
  // Each fortieth character is a line feed, leaving paragraphs of 39 characters. At 28 pixels each
  // they are wider than the 720-pixel label and wrap as well.
  for (int i = 0; i < 100000; ++i) huge += i % 40 == 39 ? "\n" : "字";
  size_t bytesBefore = RasterBudget::bytes();
  size_t mark = Log::Count();
  Text* t = AddText({0, 0, 720, 1280}, huge, 28);
  // Drawn twice to show that the cut is logged once for the text and not once a frame.
  Draw();
  Draw();
  int cuts = 0;
  for (const std::string& l : Log::Since(mark)) cuts += l.find("text cut: Canvas/Text") != std::string::npos;
  EXPECT_EQ(cuts, 1);
  size_t laidOut = 0;
  for (const TextLine& line : t->layout().lines)
    for (const PlacedRun& run : line.runs) laidOut += utf8::Decode(run.utf8).size();
  EXPECT_LE(laidOut, static_cast<size_t>(kMaxLabelChars));
  EXPECT_GT(CountInk({0, 1200, 720, 80}), 500) << "the first lines show";
  // Four bytes a pixel, for an area slightly larger than the 720 x 1280 screen.
  EXPECT_LE(RasterBudget::bytes() - bytesBefore, size_t{722} * 1400 * 4) << "about one screen of pixels";

  // Moved up by 5000 pixels, the lines from there on are the ones drawn.
  t->node()->rect().anchoredPosition = {0, 5000};
  Draw();
  EXPECT_GT(CountInk({0, 0, 720, 1280}), 5000);
  EXPECT_LE(RasterBudget::bytes() - bytesBefore, size_t{722} * 1400 * 4);

  // One unwrapped line of thousands of characters keeps within a raster's width.
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  t->node()->rect().anchoredPosition = {0, 0};
  // A single word with no space, so with wrapping off nothing can break it. The position was reset
  // first to bring its line back to the top of the screen.
  t->SetText(std::string(50000, 'a'));
  Draw();
  EXPECT_GT(CountInk({0, 1200, 720, 80}), 500);
  EXPECT_LE(RasterBudget::bytes() - bytesBefore, size_t{kMaxPictureSide} * 64 * 4);
}

TEST_F(TextTest, TemplatesSetTextFields) {
  Node* proto =
      Templates::Parse(R"({"name": "Label", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [0, 600],
      "size": [720, 100]}, "components": [{"type": "Text", "text": "<b>No.</b>12", "fontSize": 36,
      "alignment": "MiddleCenter", "horizontalOverflow": "Overflow", "color": "#FFE600FF", "lineSpacing": 1.2}]})",
                       "inline");
  ASSERT_NE(proto, nullptr);
  Node* label = Instantiate(proto, canvas);
  // The prototype is deleted before the label is used, so the copy has to stand on its own when
  // drawn.
  delete proto;
  Text* t = label->GetComponent<Text>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(t->horizontalOverflow, HorizontalWrapMode::Overflow);
  EXPECT_EQ(t->fontSize, 36);
  Draw();
  // Green E6 is 230 of 255, about 0.9.
  EXPECT_GT(CountColor({0, 600, 720, 100}, {1, 0.9f, 0, 1}), 50);
}

}  // namespace
}  // namespace engine::testing
