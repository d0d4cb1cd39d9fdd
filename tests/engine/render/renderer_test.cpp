#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/core/log.h"
#include "engine/render/offscreen_fixture.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/particle_emitter.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"

namespace engine::testing {
namespace {

using RendererTest = OffscreenTest;

// The renderer in a window: SDL's dummy video driver stands in for a display.
class WindowRendererTest : public OffscreenTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EngineDef def;
    def.headless = false;
    def.manualClock = true;
    Restart(def);
  }
  // A two-colour picture and a sliced panel on the canvas, above what is there.
  void AddPictureAndPanel(Image*& picture, Image*& panel) {
    const std::string svg = TwoColorSvg(100, 50, "#ff0000", "#0000ff");
    ASSERT_TRUE(Sprites::FromBytes("test/redblue", svg.data(), svg.size()));
    const std::string green = SolidSvg(40, 40, "#00ff00");
    ASSERT_TRUE(Sprites::FromBytes("test/green", green.data(), green.size()));
    picture = AddImage(canvas, {100, 100, 200, 100}, {1, 1, 1, 1}, "Picture");
    picture->sprite = {"test/redblue"};
    panel = AddImage(canvas, {80, 600, 300, 200}, {1, 1, 1, 1}, "Panel");
    panel->sprite = {"test/green"};
    panel->type = ImageType::Sliced;
    panel->border = {10, 10, 10, 10};
  }
  void TearDown() override {
    OffscreenTest::TearDown();  // the window closes with its engine
    unsetenv("SDL_VIDEODRIVER");
  }
};

TEST_F(RendererTest, PlainImageCoversItsRectangleOnly) {
  AddImage(canvas, {100, 200, 300, 400}, kRed);
  Draw();
  EXPECT_TRUE(Near(PixelAt(250, 400), kRed)) << Show(PixelAt(250, 400));
  EXPECT_TRUE(Near(PixelAt(101, 201), kRed));
  EXPECT_TRUE(Near(PixelAt(399, 599), kRed));
  EXPECT_TRUE(Near(PixelAt(98, 400), kBackground));
  EXPECT_TRUE(Near(PixelAt(250, 602), kBackground));
  EXPECT_TRUE(Near(PixelAt(600, 1000), kBackground));
}

TEST_F(RendererTest, TintMultipliesTheSpriteAndAlphaBlends) {
  const std::string white = SolidSvg(40, 40, "#ffffff");
  ASSERT_TRUE(Sprites::FromBytes("test/white", white.data(), white.size()));
  Image* tinted = AddImage(canvas, {0, 0, 100, 100}, {1, 0.5f, 0, 1});
  tinted->sprite = {"test/white"};
  AddImage(canvas, {200, 0, 100, 100}, {0, 0, 1, 0.5f});
  Draw();
  EXPECT_TRUE(Near(PixelAt(50, 50), {1, 0.5f, 0, 1})) << Show(PixelAt(50, 50));
  // Half blue over the dark background.
  EXPECT_TRUE(Near(PixelAt(250, 50), {0.05f, 0.05f, 0.55f, 1})) << Show(PixelAt(250, 50));
}

TEST_F(RendererTest, CanvasGroupAlphaMultipliesDownTheTree) {
  Node* outer = Place(canvas, "Outer", {0, 0, 720, 1280});
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Node* inner = Place(outer, "Inner", {0, 0, 720, 1280});
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  AddImage(outer, {0, 0, 100, 100}, kRed);
  AddImage(inner, {200, 0, 100, 100}, kRed);
  Draw();
  EXPECT_TRUE(Near(PixelAt(50, 50), {0.55f, 0.05f, 0.05f, 1})) << Show(PixelAt(50, 50));
  EXPECT_TRUE(Near(PixelAt(250, 50), {0.325f, 0.075f, 0.075f, 1})) << Show(PixelAt(250, 50));
}

TEST_F(RendererTest, RectMaskClipsChildrenToItsRectangle) {
  Node* mask = Place(canvas, "Mask", {100, 100, 200, 200});
  mask->AddComponent<RectMask2D>();
  AddImage(mask, {-50, 50, 300, 100}, kRed, "Straddling");  // sticks out on both sides
  AddImage(mask, {300, 0, 50, 50}, kGreen, "Outside");
  Draw();
  EXPECT_TRUE(Near(PixelAt(200, 200), kRed));
  EXPECT_TRUE(Near(PixelAt(80, 200), kBackground)) << "left of the mask";
  EXPECT_TRUE(Near(PixelAt(320, 200), kBackground)) << "right of the mask";
  EXPECT_TRUE(Near(PixelAt(425, 125), kBackground)) << "a child wholly outside is not drawn";
  // Switching the mask off shows everything.
  mask->GetComponent<RectMask2D>()->SetEnabled(false);
  Draw();
  EXPECT_TRUE(Near(PixelAt(80, 200), kRed));
  EXPECT_TRUE(Near(PixelAt(425, 125), kGreen));
}

TEST_F(RendererTest, HalfTurnAboutYMirrorsThePicture) {
  const std::string svg = TwoColorSvg(100, 50, "#ff0000", "#0000ff");
  ASSERT_TRUE(Sprites::FromBytes("test/redblue", svg.data(), svg.size()));
  Image* img = AddImage(canvas, {0, 0, 200, 100}, {1, 1, 1, 1});
  img->sprite = {"test/redblue"};
  img->node()->rect().pivot = {0.5f, 0.5f};
  img->node()->rect().anchoredPosition = {360, 640};
  Draw();
  EXPECT_TRUE(Near(PixelAt(300, 640), kRed));
  EXPECT_TRUE(Near(PixelAt(420, 640), kBlue));
  img->node()->SetLocalEuler({0, 180, 0});
  Draw();
  EXPECT_TRUE(Near(PixelAt(300, 640), kBlue)) << Show(PixelAt(300, 640));
  EXPECT_TRUE(Near(PixelAt(420, 640), kRed));
  // A quarter turn about z stands the picture up: red below, blue above.
  img->node()->SetLocalEuler({0, 0, 90});
  Draw();
  EXPECT_TRUE(Near(PixelAt(360, 600), kRed));
  EXPECT_TRUE(Near(PixelAt(360, 680), kBlue)) << Show(PixelAt(360, 680));
  EXPECT_TRUE(Near(PixelAt(300, 640), kBackground)) << Show(PixelAt(300, 640));
}

TEST_F(RendererTest, PoseTableMovesThePictureHalves) {
  const std::string svg = TwoColorSvg(100, 50, "#ff0000", "#0000ff");
  ASSERT_TRUE(Sprites::FromBytes("test/redblue", svg.data(), svg.size()));
  Image* img = AddImage(canvas, {0, 0, 200, 100}, {1, 1, 1, 1});
  img->sprite = {"test/redblue"};
  img->node()->rect().pivot = {0.5f, 0.5f};
  img->node()->rect().anchoredPosition = {360, 640};
  struct Case {
    const char* name;
    Vec3 euler, scale;
    Vec2 redAt, blueAt;  // offsets from the centre
  } cases[] = {
      {"plain", {0, 0, 0}, {1, 1, 1}, {-50, 0}, {50, 0}},
      {"negative x scale", {0, 0, 0}, {-1, 1, 1}, {50, 0}, {-50, 0}},
      {"half turn about x keeps left and right", {180, 0, 0}, {1, 1, 1}, {-50, 0}, {50, 0}},
      {"half turn about z", {0, 0, 180}, {1, 1, 1}, {50, 0}, {-50, 0}},
      {"three quarter turn", {0, 0, 270}, {1, 1, 1}, {0, 50}, {0, -50}},
      {"eighth turn", {0, 0, 45}, {1, 1, 1}, {-35, -35}, {35, 35}},
      {"half size", {0, 0, 0}, {0.5f, 0.5f, 1}, {-25, 0}, {25, 0}},
  };
  for (const Case& c : cases) {
    img->node()->SetLocalEuler(c.euler);
    img->node()->SetLocalScale(c.scale);
    Draw();
    EXPECT_TRUE(Near(PixelAt(360 + c.redAt.x, 640 + c.redAt.y), kRed)) << c.name;
    EXPECT_TRUE(Near(PixelAt(360 + c.blueAt.x, 640 + c.blueAt.y), kBlue)) << c.name;
  }
  // Top red over bottom blue: a half turn about x swaps them.
  const std::string tb =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"100\"><rect width=\"50\" "
      "height=\"50\" "
      "fill=\"#ff0000\"/><rect y=\"50\" width=\"50\" height=\"50\" fill=\"#0000ff\"/></svg>";
  ASSERT_TRUE(Sprites::FromBytes("test/topbottom", tb.data(), tb.size()));
  img->sprite = {"test/topbottom"};
  img->node()->SetLocalScale({1, 1, 1});
  img->node()->SetSize({100, 200});
  for (float x : {0.f, 180.f}) {
    img->node()->SetLocalEuler({x, 0, 0});
    Draw();
    EXPECT_TRUE(Near(PixelAt(360, x == 0 ? 690 : 590), kRed)) << x;
    EXPECT_TRUE(Near(PixelAt(360, x == 0 ? 590 : 690), kBlue)) << x;
  }
  // A zero scale draws nothing and does not fail.
  img->node()->SetLocalScale({0, 1, 1});
  Draw();
  EXPECT_EQ(CountInk({0, 0, 720, 1280}), 0);
}

TEST_F(RendererTest, NestedCanvasSortingOrderDrawsAboveLaterSiblings) {
  Node* nested = Place(canvas, "Nested", {0, 0, 720, 1280});
  Canvas* sub = nested->AddComponent<Canvas>();
  AddImage(nested, {100, 100, 100, 100}, kRed);
  AddImage(canvas, {100, 100, 100, 100}, kGreen, "Later");
  Draw();
  EXPECT_TRUE(Near(PixelAt(150, 150), kGreen)) << "tree order without an override";
  sub->overrideSorting = true;
  sub->sortingOrder = 1;
  Draw();
  EXPECT_TRUE(Near(PixelAt(150, 150), kRed)) << "override with a higher order";
  sub->sortingOrder = -1;
  Draw();
  EXPECT_TRUE(Near(PixelAt(150, 150), kGreen)) << "override with a lower order";
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheReferenceScreen) {
  AddImage(canvas, {0, 0, 360, 640}, kRed);
  auto path = std::filesystem::path(engine_->def().dataDir) / "shot.png";
  ASSERT_TRUE(renderer().SaveScreenshot(path.string()));
  SDL_Surface* s = IMG_Load(path.string().c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 720);
  EXPECT_EQ(s->h, 1280);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  auto pixel = [&](int x, int y) { return static_cast<const Uint32*>(rgba->pixels)[y * rgba->w + x]; };
  EXPECT_EQ(pixel(100, 1200) & 0xffffff, 0x0000ffu) << "bottom-left quarter is red";
  EXPECT_NE(pixel(600, 100) & 0xffffff, 0x0000ffu);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  EXPECT_FALSE(renderer().SaveScreenshot("/nonexistent-dir/shot.png"));
  size_t mark = Log::Count();
  EXPECT_FALSE(renderer().SaveScreenshot("/dev/full")) << "a full disk is a failure";
  EXPECT_TRUE(Log::ContainsSince(mark, "screenshot not written: /dev/full"));
}

TEST_F(RendererTest, HeadlessEngineOpensNoWindow) {
  EXPECT_FALSE(renderer().windowed());
  EXPECT_EQ(renderer().window(), nullptr);
  EXPECT_NE(renderer().sdlRenderer(), nullptr);
}

// In a window (SDL's dummy video driver here) a frame that would look like the one shown is not
// drawn again; any change to what is shown draws it.
TEST_F(WindowRendererTest, WindowSkipsFramesThatLookTheSame) {
  Image* img = AddImage(canvas, {0, 0, 100, 100}, kRed);
  Text* label = Place(canvas, "Label", {0, 600, 720, 100})->AddComponent<Text>();
  label->text = "开始";
  ASSERT_TRUE(renderer().windowed());
  ASSERT_NE(renderer().window(), nullptr);
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"colour", [&] { img->color = kGreen; }},
      {"text", [&] { label->SetText("开始游戏"); }},
      {"position",
       [&] {
         img->node()->rect().anchoredPosition = {10, 0};
       }},
      {"size",
       [&] {
         img->node()->rect().sizeDelta = {120, 100};
       }},
      {"hidden", [&] { img->node()->SetActive(false); }},
      {"clear colour", [&] { renderer().clearColor = kBlue; }},
  };
  renderer().DrawFrame();
  for (const Change& c : changes) {
    uint64_t skipped = renderer().framesSkipped();
    renderer().DrawFrame();
    EXPECT_EQ(renderer().framesSkipped(), skipped + 1) << "unchanged before " << c.what;
    c.apply();
    renderer().DrawFrame();
    EXPECT_EQ(renderer().framesSkipped(), skipped + 1) << c.what << " draws the frame";
  }
  // Live particles move every frame.
  ParticleEmitter* sparks = Place(canvas, "Sparks", {300, 300, 10, 10})->AddComponent<ParticleEmitter>();
  sparks->Play();
  sparks->Emit(3);
  uint64_t skipped = renderer().framesSkipped();
  engine_->Step();
  renderer().DrawFrame();
  engine_->Step();
  renderer().DrawFrame();
  EXPECT_EQ(renderer().framesSkipped(), skipped);
}

// A window draws again only the boxes where something changed, and its picture stays the one a full
// redraw would make: moves, tints, text and its settings, a sprite swap or a picture replaced, hiding,
// a turned picture, a fade, a mask, and a parent resized under what stretches with it.
TEST_F(WindowRendererTest, WindowRedrawsOnlyWhatChangedAndLooksLikeAFullRedraw) {
  AddImage(canvas, {0, 0, 720, 1280}, {0.3f, 0.3f, 0.4f, 1}, "Backdrop");
  Image *picture = nullptr, *panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(AddPictureAndPanel(picture, panel));
  Node* group = Place(canvas, "Group", {400, 900, 300, 300});
  CanvasGroup* fade = group->AddComponent<CanvasGroup>();
  AddImage(group, {0, 0, 200, 200}, kRed, "Faded");
  Node* mask = Place(canvas, "Mask", {420, 100, 200, 200});
  mask->AddComponent<RectMask2D>();
  Image* masked = AddImage(mask, {-50, 50, 300, 100}, kBlue, "Masked");
  Text* label = Place(canvas, "Label", {0, 400, 720, 100})->AddComponent<Text>();
  label->text = "开始";
  label->fontSize = 40;
  // A frame whose sliced panel, half-filled bar and wrapping caption stretch with it.
  Node* frame = Place(canvas, "Frame", {40, 1000, 300, 200});
  Image* framePanel = AddImage(frame, {}, {1, 1, 1, 1}, "FramePanel");
  framePanel->sprite = {"test/green"};
  framePanel->type = ImageType::Sliced;
  framePanel->border = {10, 10, 10, 10};
  Image* bar = AddImage(frame, {}, kBlue, "Bar");
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 0.5f;
  Text* caption = Place(frame, "Caption", {})->AddComponent<Text>();
  caption->text = "一二三四五六七八九十";
  for (Node* n : {framePanel->node(), bar->node(), caption->node()}) {
    n->rect().anchorMin = {0, 0};
    n->rect().anchorMax = {1, 1};
    n->rect().sizeDelta = {0, 0};
  }
  renderer().DrawFrame();
  ASSERT_TRUE(WindowMatchesFullRedraw(renderer()));
  EXPECT_EQ(RedrawnArea(renderer()), WindowPictureArea(renderer())) << "the first frame is drawn whole";

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"move",
       [&] {
         picture->node()->rect().anchoredPosition = {130, 120};
       }},
      {"tint",
       [&] {
         picture->color = {1, 1, 1, 0.5f};
       }},
      {"text", [&] { label->SetText("开始游戏吧"); }},
      {"sprite", [&] { picture->sprite = {"test/green"}; }},
      {"sliced size",
       [&] {
         panel->node()->rect().sizeDelta = {260, 240};
       }},
      {"quarter turn",
       [&] {
         picture->node()->SetLocalEuler({0, 0, 30});
       }},
      {"scale",
       [&] {
         picture->node()->SetLocalScale({1.5f, 1.5f, 1});
       }},
      {"picture replaced under its name",
       [&] {
         const std::string yellow = SolidSvg(40, 40, "#ffff00");
         ASSERT_TRUE(Sprites::FromBytes("test/green", yellow.data(), yellow.size()));
       }},
      {"override sprite", [&] { picture->overrideSprite = {"test/redblue"}; }},
      {"font size", [&] { label->fontSize = 48; }},
      {"text alignment", [&] { label->alignment = TextAnchor::MiddleCenter; }},
      {"fade", [&] { fade->alpha = 0.4f; }},
      {"text moved",
       [&] {
         label->node()->rect().anchoredPosition = {0, 420};
       }},
      {"text narrowed",
       [&] {
         label->node()->rect().sizeDelta = {150, 100};
       }},
      {"parent resized",
       [&] {
         frame->rect().sizeDelta = {200, 150};
       }},
      {"override cleared", [&] { picture->overrideSprite = {}; }},
      {"picture unloaded", [&] { Sprites::Unload("test/green"); }},
      {"masked move",
       [&] {
         masked->node()->rect().anchoredPosition = {-20, 0};
       }},
      {"hidden", [&] { picture->node()->SetActive(false); }},
      {"added",
       [&] {
         AddImage(canvas, {500, 500, 50, 50}, kGreen, "Added");
       }},
  };
  for (const Change& c : changes) {
    c.apply();
    engine_->Step();
    renderer().DrawFrame();
    EXPECT_GT(RedrawnArea(renderer()), 0) << c.what;
    EXPECT_LT(RedrawnArea(renderer()), WindowPictureArea(renderer()) / 4)
        << c.what << " redraws only around it";
    EXPECT_TRUE(WindowMatchesFullRedraw(renderer())) << c.what;
  }
}

// A window without a GPU renderer (SDL's dummy video driver) shows its picture in its own surface,
// letterboxed: drawn at the window's own resolution when the window is smaller than the reference
// screen, scaled up when it is larger. What moved is shown where it went, what it left shows what is
// under it, and the picture is the one a full redraw at that resolution makes.
TEST_F(WindowRendererTest, WindowShowsItsPictureInItsSurface) {
  AddImage(canvas, {0, 0, 720, 1280}, kBlue, "Backdrop");
  Image* img = AddImage(canvas, {100, 100, 200, 200}, kRed);
  Text* label = Place(canvas, "Label", {0, 1000, 720, 100})->AddComponent<Text>();
  label->text = "开始游戏 1234567890";
  label->fontSize = 48;
  // Columns of white ink (the label) in the rows of the label, in a picture `scaleY` of the reference.
  auto inkSpan = [](SDL_Surface* s, float scaleY) {
    int x0 = s->w, x1 = -1;
    for (int y = static_cast<int>(180 * scaleY); y < static_cast<int>(280 * scaleY); ++y)
      for (int x = 0; x < s->w; ++x)
        if (((static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] >> 16) & 0xff) > 0x80)
          x0 = std::min(x0, x), x1 = std::max(x1, x);
    return x1 - x0 + 1;
  };
  struct Size {
    int width, height;
    int pictureWidth, pictureHeight;  // of the kept picture
  };
  const Size sizes[] = {
      {388, 691, 388, 690},    // SDL's dummy display: the width decides
      {500, 700, 394, 700},    // the height decides
      {800, 1500, 720, 1280},  // larger than the reference: scaled up
      {720, 1280, 720, 1280},  // the reference itself
  };
  int pictureWidth = 0;
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    SDL_SetWindowSize(renderer().window(), size.width, size.height);
    img->node()->rect().anchoredPosition = {100, 100};
    renderer().DrawFrame();
    SDL_Surface* shown = SDL_GetWindowSurface(renderer().window());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->w, size.width);
    ASSERT_NE(renderer().windowPicture(), nullptr);
    EXPECT_EQ(renderer().windowPicture()->w, size.pictureWidth);
    EXPECT_EQ(renderer().windowPicture()->h, size.pictureHeight);
    if (size.pictureWidth != pictureWidth) {
      EXPECT_EQ(RedrawnArea(renderer()), WindowPictureArea(renderer())) << "a new picture is drawn whole";
    }
    pictureWidth = size.pictureWidth;
    EXPECT_TRUE(WindowMatchesFullRedraw(renderer()));
    const float k = std::min(shown->w / 720.f, shown->h / 1280.f);
    const int vw = static_cast<int>(std::lround(720 * k)), vh = static_cast<int>(std::lround(1280 * k));
    const int ox = (shown->w - vw) / 2, oy = (shown->h - vh) / 2;
    // The window's pixel at a screen point (reference pixels from the bottom-left).
    auto windowPixel = [&](float x, float y) {
      int wx = ox + static_cast<int>(x * k), wy = oy + static_cast<int>((1280 - y) * k);
      Uint32 px = static_cast<const Uint32*>(shown->pixels)[wy * (shown->pitch / 4) + wx];
      Uint8 r, g, b;
      SDL_GetRGB(px, shown->format, &r, &g, &b);
      return Color{r / 255.f, g / 255.f, b / 255.f, 1};
    };
    EXPECT_TRUE(Near(windowPixel(200, 200), kRed)) << Show(windowPixel(200, 200));
    EXPECT_TRUE(Near(windowPixel(500, 900), kBlue));
    img->node()->rect().anchoredPosition = {400, 800};
    renderer().DrawFrame();
    EXPECT_LT(RedrawnArea(renderer()), WindowPictureArea(renderer()) / 4) << "drawn in part";
    EXPECT_TRUE(WindowMatchesFullRedraw(renderer()));
    EXPECT_TRUE(Near(windowPixel(200, 200), kBlue)) << Show(windowPixel(200, 200));
    EXPECT_TRUE(Near(windowPixel(500, 900), kRed)) << Show(windowPixel(500, 900));
    // The edges of the picture land on the window's edges; the bars beside or under it stay black.
    EXPECT_TRUE(Near(windowPixel(0.5f, 0.5f), kBlue)) << Show(windowPixel(0.5f, 0.5f));
    EXPECT_TRUE(Near(windowPixel(719.5f, 1279.5f), kBlue)) << Show(windowPixel(719.5f, 1279.5f));
    const Uint32* pixels = static_cast<const Uint32*>(shown->pixels);
    const int row = shown->pitch / 4;
    if (vh < shown->h) {
      EXPECT_EQ(pixels[(shown->h - 1) * row + shown->w / 2] & 0xffffff, 0u);
    }
    if (vw < shown->w) {
      EXPECT_EQ(pixels[(shown->h / 2) * row + shown->w - 1] & 0xffffff, 0u);
    }
    // The label is rasterised at the picture's scale, whole: its ink spans what it spans 1:1, scaled.
    SDL_Surface* kept = renderer().windowPicture();
    const float pictureScale = kept->w / 720.f;
    const int windowSpan = inkSpan(kept, kept->h / 1280.f);
    SDL_Surface* full = renderer().DrawOffscreen();
    ASSERT_NE(full, nullptr);
    const int fullSpan = inkSpan(full, 1);
    // (A face a size smaller may serve, so that no glyph is cut: a few pixels narrower.)
    EXPECT_NEAR(windowSpan, fullSpan * pictureScale, 2 + fullSpan * pictureScale * 0.02f)
        << "1:1 " << fullSpan;
  }
}

// A window shown through its surface draws its picture right there when the picture is at the
// window's own size; what it shows stays the full redraw's through animations, exposes, resizes, a
// surface SDL makes anew and a window larger than the reference screen (a picture of its own then).
TEST_F(WindowRendererTest, WindowSurfaceShowsTheFullRedrawThroughExposesAndNewSurfaces) {
  AddImage(canvas, {0, 0, 720, 1280}, kBlue, "Backdrop");
  Image* img = AddImage(canvas, {100, 100, 200, 200}, kRed);
  Text* label = Place(canvas, "Label", {0, 1000, 720, 100})->AddComponent<Text>();
  label->text = "开始游戏";
  label->fontSize = 48;
  SDL_Window* window = renderer().window();
  ASSERT_NE(window, nullptr);
  auto windowEvent = [&](Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
  };
  // Where the window shows the picture (the rest is bars).
  auto viewport = [](SDL_Surface* out) {
    const float k = std::min(out->w / 720.f, out->h / 1280.f);
    const int vw = static_cast<int>(std::lround(720 * k)), vh = static_cast<int>(std::lround(1280 * k));
    return SDL_Rect{(out->w - vw) / 2, (out->h - vh) / 2, vw, vh};
  };
  // Something else drawn in the bars, as a window uncovered shows before it is painted.
  auto soilBars = [&] {
    SDL_Surface* out = SDL_GetWindowSurface(window);
    const SDL_Rect v = viewport(out);
    for (int y = 0; y < out->h; ++y)
      for (int x = 0; x < out->w; ++x)
        if (x < v.x || x >= v.x + v.w || y < v.y || y >= v.y + v.h)
          static_cast<Uint32*>(out->pixels)[y * (out->pitch / 4) + x] = 0xff00ff;
  };
  // The window's pixels where the picture is shown against a full redraw, and its bars black.
  auto showsFullRedraw = [&]() -> ::testing::AssertionResult {
    SDL_Surface* out = SDL_GetWindowSurface(window);
    SDL_Surface* full = renderer().DrawOffscreenAsWindow();
    if (!out || !full) return ::testing::AssertionFailure() << "no surface";
    const SDL_Rect v = viewport(out);
    const int vw = v.w, vh = v.h, ox = v.x, oy = v.y;
    for (int y = 0; y < out->h; ++y)
      for (int x = 0; x < out->w; ++x) {
        const Uint32 shown = static_cast<const Uint32*>(out->pixels)[y * (out->pitch / 4) + x] & 0xffffff;
        const bool inside = x >= ox && x < ox + vw && y >= oy && y < oy + vh;
        if (!inside && shown != 0) return ::testing::AssertionFailure() << "bar pixel " << x << "," << y;
        if (!inside || full->w != vw) continue;  // a picture scaled up is checked elsewhere
        const Uint32 drawn =
            static_cast<const Uint32*>(full->pixels)[(y - oy) * (full->pitch / 4) + x - ox] & 0xffffff;
        if (shown != drawn)
          return ::testing::AssertionFailure() << "pixel " << x << "," << y << " " << std::hex << shown
                                               << " shown, " << drawn << " drawn in full";
      }
    return ::testing::AssertionSuccess();
  };
  struct Step {
    const char* what;
    std::function<void()> apply;
    bool inSurface;  // the kept picture is drawn in the window's surface
  } steps[] = {
      {"first frames", [] {}, true},
      {"exposed", [&] { windowEvent(SDL_WINDOWEVENT_EXPOSED); }, true},
      {"resized, bars beside", [&] { SDL_SetWindowSize(window, 500, 700); }, true},
      {"resized and back between frames: a new surface of the same size",
       [&] {
         SDL_SetWindowSize(window, 510, 700);
         SDL_GetWindowSurface(window);
         SDL_SetWindowSize(window, 500, 700);
       },
       true},
      {"restored", [&] { windowEvent(SDL_WINDOWEVENT_RESTORED); }, true},
      {"larger than the reference", [&] { SDL_SetWindowSize(window, 800, 1500); }, false},
      {"the reference's size", [&] { SDL_SetWindowSize(window, 720, 1280); }, true},
      {"bars under it", [&] { SDL_SetWindowSize(window, 388, 800); }, true},
  };
  float x = 100;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    soilBars();
    step.apply();
    for (int frame = 0; frame < 4; ++frame) {
      img->node()->rect().anchoredPosition = {x += 7, 100};
      engine_->Step();
      renderer().DrawFrame();
      ASSERT_TRUE(WindowMatchesFullRedraw(renderer())) << "frame " << frame;
      ASSERT_TRUE(showsFullRedraw()) << "frame " << frame;
    }
    SDL_Surface* out = SDL_GetWindowSurface(window);
    const Uint8* kept = static_cast<const Uint8*>(renderer().windowPicture()->pixels);
    const Uint8* shown = static_cast<const Uint8*>(out->pixels);
    EXPECT_EQ(kept >= shown && kept < shown + out->pitch * out->h, step.inSurface);
  }
  // Uncovered, the window is shown again as it is: nothing is drawn, the bars are painted.
  soilBars();
  windowEvent(SDL_WINDOWEVENT_EXPOSED);
  const uint64_t skipped = renderer().framesSkipped();
  renderer().DrawFrame();
  EXPECT_EQ(renderer().framesSkipped(), skipped);
  EXPECT_TRUE(renderer().redrawnBoxes().empty());
  EXPECT_TRUE(showsFullRedraw());
}

// A screenshot taken while a window runs is drawn at the reference scale, and the window's frames
// after it are not disturbed: the sizes that held still hold, so nothing is drawn again.
TEST_F(WindowRendererTest, ScreenshotInAWindowIsDrawnWholeAndLeavesTheWindowAlone) {
  Image *picture = nullptr, *panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(AddPictureAndPanel(picture, panel));
  Text* label = Place(canvas, "Label", {0, 400, 720, 100})->AddComponent<Text>();
  label->text = "开始";
  label->fontSize = 40;
  for (int i = 0; i < 12; ++i) {  // the sizes hold and get their exact rasters
    engine_->Step();
    renderer().DrawFrame();
  }
  ASSERT_NE(renderer().windowPicture(), nullptr);
  ASSERT_LT(renderer().windowPicture()->w, 720) << "the dummy window is drawn at its own resolution";
  ASSERT_NE(renderer().DrawOffscreen(), nullptr);
  EXPECT_TRUE(Near(PixelAt(150, 150), kRed)) << Show(PixelAt(150, 150));
  EXPECT_TRUE(Near(PixelAt(250, 150), kBlue)) << Show(PixelAt(250, 150));
  EXPECT_TRUE(Near(PixelAt(230, 700), kGreen)) << Show(PixelAt(230, 700));
  EXPECT_GT(CountInk({0, 400, 720, 100}), 200) << "the label";
  const uint64_t skipped = renderer().framesSkipped();
  for (int i = 0; i < 12; ++i) {
    engine_->Step();
    renderer().DrawFrame();
  }
  EXPECT_EQ(renderer().framesSkipped(), skipped + 12);
  EXPECT_TRUE(WindowMatchesFullRedraw(renderer()));
}

// What lies under an opaque element drawn later is not drawn; under anything it shows through, it is.
TEST_F(RendererTest, CoveredElementsAreNotDrawn) {
  const std::string opaque = SolidSvg(40, 40, "#00ff00");
  ASSERT_TRUE(Sprites::FromBytes("test/opaque", opaque.data(), opaque.size()));
  const std::string holed =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\"><rect width=\"40\" "
      "height=\"20\" fill=\"#00ff00\"/></svg>";
  ASSERT_TRUE(Sprites::FromBytes("test/holed", holed.data(), holed.size()));
  for (int i = 0; i < 5; ++i) AddImage(canvas, {100.f + i * 10, 100, 100, 100}, kRed, "Under");
  Node* cover = Place(canvas, "Cover", {0, 0, 720, 1280});
  CanvasGroup* group = cover->AddComponent<CanvasGroup>();
  Image* top = AddImage(cover, {50, 50, 300, 300}, kGreen, "Top");
  struct Case {
    const char* what;
    const char* sprite;  // empty: a plain rectangle
    float alpha, groupAlpha;
    bool hides;
  } cases[] = {
      {"solid rectangle", "", 1, 1, true},
      {"opaque picture", "test/opaque", 1, 1, true},
      {"nearly opaque rectangle", "", 0.99f, 1, false},
      {"faded by its group", "", 1, 0.5f, false},
      {"picture with transparent pixels", "test/holed", 1, 1, false},
  };
  for (const Case& c : cases) {
    top->sprite = {c.sprite};
    top->color = {0, 1, 0, c.alpha};
    group->alpha = c.groupAlpha;
    Draw();
    Draw();
    Draw();  // a picture has its exact raster from its second draw on
    int calls = renderer().drawCalls();
    Color shown = PixelAt(150, 150);
    top->node()->SetActive(false);
    Draw();
    int uncovered = renderer().drawCalls();
    top->node()->SetActive(true);
    if (c.hides) {
      EXPECT_EQ(calls, uncovered - 5 + 1) << c.what << ": the five under it are not drawn";
      EXPECT_TRUE(Near(shown, kGreen)) << c.what << " " << Show(shown);
    } else {
      EXPECT_GE(calls, uncovered + 1) << c.what << ": everything is drawn";
    }
  }
}

// A picture opaque but for an anti-aliased edge hides what is under its inside, not what is under
// its edge; one with a transparent hole hides nothing through the hole.
TEST_F(RendererTest, PictureOpaqueInsideHidesOnlyWhatIsUnderItsInside) {
  // 40 x 40 drawn at 300 x 300: its lowest rows are partly transparent.
  const std::string edged =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\"><rect width=\"40\" "
      "height=\"39.5\" fill=\"#00ff00\"/></svg>";
  ASSERT_TRUE(Sprites::FromBytes("test/edged", edged.data(), edged.size()));
  // A hole off the centre, at screen x 230..290, y 110..170.
  const std::string holed =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\"><path fill-rule=\"evenodd\" "
      "fill=\"#00ff00\" d=\"M0 0H40V40H0Z M24 24H32V32H24Z\"/></svg>";
  ASSERT_TRUE(Sprites::FromBytes("test/holed-inside", holed.data(), holed.size()));
  Image* under = AddImage(canvas, {0, 0, 10, 10}, kRed, "Under");
  Image* top = AddImage(canvas, {50, 50, 300, 300}, {1, 1, 1, 1}, "Top");
  top->node()->rect().pivot = {0.5f, 0.5f};  // mirrored in place
  top->node()->rect().anchoredPosition = {200, 200};
  struct Case {
    const char* what;
    const char* sprite;
    Rect under;
    Vec2 probe;  // a point of `under`
    bool hides;
  } cases[] = {
      {"under the inside", "test/edged", {100, 100, 100, 100}, {150, 150}, true},
      {"under the edge", "test/edged", {100, 40, 100, 20}, {150, 50.5f}, false},
      {"under the edge, mirrored", "test/edged", {100, 340, 100, 20}, {150, 349.5f}, false},
      {"under the inside, mirrored", "test/edged", {100, 100, 100, 100}, {150, 150}, true},
      {"under the hole", "test/holed-inside", {240, 120, 40, 40}, {260, 140}, false},
      {"under the part above the hole", "test/holed-inside", {80, 200, 100, 100}, {150, 250}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    top->sprite = {c.sprite};
    top->node()->SetLocalEuler({std::strstr(c.what, "mirrored") ? 180.f : 0.f, 0, 0});
    under->node()->rect().anchoredPosition = {c.under.x, c.under.y};
    under->node()->rect().sizeDelta = {c.under.width, c.under.height};
    Draw();
    Draw();
    Draw();  // a picture has its exact raster from its second draw on
    const int calls = renderer().drawCalls();
    const Color shown = PixelAt(c.probe.x, c.probe.y);
    top->node()->SetActive(false);
    Draw();
    const int uncovered = renderer().drawCalls();
    top->node()->SetActive(true);
    EXPECT_EQ(calls, c.hides ? uncovered : uncovered + 1) << "the one under it is drawn unless hidden";
    if (c.hides) {
      EXPECT_TRUE(Near(shown, kGreen)) << Show(shown);
    } else {
      EXPECT_GT(shown.r, 0.5f) << "it shows through: " << Show(shown);
    }
  }
}

}  // namespace
}  // namespace engine::testing
