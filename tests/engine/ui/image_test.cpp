/*
 * Checks how Image draws and how sprites are found, decoded, rasterised and cached. Most tests put
 * an Image on the fixture's canvas, set its fields, call Draw and probe single pixels, with y
 * counted upwards from the bottom. Sprites are registered under a name from bytes in memory, or
 * loaded from an assets folder after the engine is restarted on it, and the Image refers to them
 * by that name. Where pixels can't tell, the tests compare counters or the log against a value
 * taken just before the step, so earlier activity doesn't count.
 */
#include "engine/ui/image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/render/composed_picture.h"
#include "engine/render/offscreen_fixture.h"
#include "engine/render/raster_budget.h"
#include "engine/render/sprite.h"

namespace engine::testing {
namespace {

using ImageTest = OffscreenTest;

// Encodes a surface filled with one colour as PNG or JPEG bytes.
std::string EncodePicture(int w, int h, Uint32 argb, bool jpeg) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, argb);
  std::string out;
  // The picture goes through a temporary file because the encoded size isn't known beforehand.
  // SDL_TRUE hands the file to the stream, so closing the stream closes the file too.
  SDL_RWops* rw = SDL_RWFromFP(tmpfile(), SDL_TRUE);
  if (jpeg)
    IMG_SaveJPG_RW(s, rw, 0, 95);
  else
    IMG_SavePNG_RW(s, rw, 0);
  // The zero passed to the save calls keeps the stream open, and its position after writing is the
  // encoded length. It has to be read before the seek back to the start.
  Sint64 size = SDL_RWtell(rw);
  out.resize(static_cast<size_t>(size));
  SDL_RWseek(rw, 0, RW_SEEK_SET);
  SDL_RWread(rw, out.data(), 1, out.size());
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

// One fill setting with two probe points. A negative x in the filled point means that nothing
// should be covered, and the loop then checks only the empty point.
struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  Vec2 filled;  // a point (relative to the 200 x 200 image's bottom-left) that must be covered
  Vec2 empty;   // and one that must not
};

TEST_F(ImageTest, FillAmountCoversThatPartFromItsOrigin) {
  // The points lie close to the expected edge where they can. A vertical fill of 0.3 from the top
  // covers heights 140 to 200 of 200, so 150 is in and 130 is out. Three quarters clockwise from
  // the top leave only the upper left quadrant empty, so {50, 50} is covered and {50, 150} is not.
  const FillCase cases[] = {
      {"horizontal left", FillMethod::Horizontal, fill_origin::kLeft, true, 0.5f, {90, 100}, {110, 100}},
      {"horizontal right", FillMethod::Horizontal, fill_origin::kRight, true, 0.5f, {110, 100}, {90, 100}},
      {"horizontal quarter", FillMethod::Horizontal, fill_origin::kLeft, true, 0.25f, {45, 100}, {55, 100}},
      {"vertical bottom", FillMethod::Vertical, fill_origin::kBottom, true, 0.5f, {100, 90}, {100, 110}},
      {"vertical top", FillMethod::Vertical, fill_origin::kTop, true, 0.3f, {100, 150}, {100, 130}},
      {"radial top clockwise",
       FillMethod::Radial360,
       fill_origin::kRadialTop,
       true,
       0.25f,
       {150, 150},
       {50, 150}},
      {"radial top counter",
       FillMethod::Radial360,
       fill_origin::kRadialTop,
       false,
       0.25f,
       {50, 150},
       {150, 150}},
      {"radial bottom half",
       FillMethod::Radial360,
       fill_origin::kRadialBottom,
       true,
       0.5f,
       {50, 100},
       {150, 100}},
      {"radial three quarters",
       FillMethod::Radial360,
       fill_origin::kRadialTop,
       true,
       0.75f,
       {50, 50},
       {50, 150}},
      {"radial nothing", FillMethod::Radial360, fill_origin::kRadialTop, true, 0, {-10, -10}, {100, 100}},
  };
  // The image's lower left corner is at (100, 100), which is why 100 is added to each probe point
  // below.
  Image* img = AddImage(canvas, {100, 100, 200, 200}, kRed);
  img->type = ImageType::Filled;
  for (const FillCase& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->fillAmount = c.amount;
    Draw();
    if (c.filled.x >= 0) {
      EXPECT_TRUE(Near(PixelAt(100 + c.filled.x, 100 + c.filled.y), kRed)) << c.name;
    }
    EXPECT_TRUE(Near(PixelAt(100 + c.empty.x, 100 + c.empty.y), kBackground)) << c.name;
  }
  // Half a horizontal fill is half the pixels.
  img->fillMethod = FillMethod::Horizontal;
  img->fillOrigin = fill_origin::kLeft;
  img->fillAmount = 0.5f;
  Draw();
  // Half of 200 x 200 is 20000 pixels. The tolerance of 200 is one column, enough for an edge that
  // falls on a pixel boundary.
  EXPECT_NEAR(CountInk({100, 100, 200, 200}), 200 * 100, 200);
  // The setter limits the amount to the full picture, so 3 is stored as 1.
  img->SetFillAmount(3);
  EXPECT_EQ(img->fillAmount, 1);
}

TEST_F(ImageTest, FillShowsTheMatchingPartOfTheSprite) {
  const std::string svg = TwoColorSvg(100, 100, "#ff0000", "#0000ff");
  ASSERT_TRUE(Sprites::FromBytes("test/rb", svg.data(), svg.size()));
  Image* img = AddImage(canvas, {0, 0, 100, 100}, {1, 1, 1, 1});
  img->sprite = {"test/rb"};
  img->type = ImageType::Filled;
  img->fillMethod = FillMethod::Horizontal;
  // A fill of one half from the right covers x 50 to 100. It crops the picture instead of
  // squeezing it into that part, so the left half stays empty and the blue half keeps its place.
  img->fillOrigin = fill_origin::kRight;
  img->fillAmount = 0.5f;
  Draw();
  EXPECT_TRUE(Near(PixelAt(25, 50), kBackground));
  EXPECT_TRUE(Near(PixelAt(75, 50), kBlue)) << "the right half of the picture stays on the right";
}

TEST_F(ImageTest, SlicedKeepsCornersAndStretchesTheMiddle) {
  // 30 x 30: a 10-pixel green frame around a red centre.
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"30\"><rect width=\"30\" height=\"30\" "
      "fill=\"#00ff00\"/><rect x=\"10\" y=\"10\" width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>";
  ASSERT_TRUE(Sprites::FromBytes("test/frame", svg.data(), svg.size()));
  Image* img = AddImage(canvas, {100, 100, 300, 200}, {1, 1, 1, 1});
  img->sprite = {"test/frame"};
  img->type = ImageType::Sliced;
  // The border is given in the sprite's own pixels and matches the width of the green frame. The
  // image covers x 100 to 400 and y 100 to 300, so the frame should fill the outer 10 pixels of
  // that area.
  img->border = {10, 10, 10, 10};
  Draw();
  EXPECT_TRUE(Near(PixelAt(105, 105), kGreen)) << "corner";
  EXPECT_TRUE(Near(PixelAt(250, 105), kGreen)) << "bottom edge stays 10 pixels thick";
  // 15 pixels above the bottom edge is just past the 10-pixel border, so the centre must already
  // show here.
  EXPECT_TRUE(Near(PixelAt(250, 115), kRed)) << Show(PixelAt(250, 115));
  EXPECT_TRUE(Near(PixelAt(250, 200), kRed)) << "stretched centre";
  EXPECT_TRUE(Near(PixelAt(395, 295), kGreen)) << "opposite corner";
  img->fillCenter = false;
  Draw();
  EXPECT_TRUE(Near(PixelAt(250, 200), kBackground));
  // Leaving out the centre must not take the edges with it: x 105 lies in the left border.
  EXPECT_TRUE(Near(PixelAt(105, 200), kGreen));
  // Without a border the sprite is simply stretched: the frame grows with it.
  img->border.clear();
  img->fillCenter = true;
  Draw();
  // The same point as before is now green: 200 / 30 stretches the 10-pixel frame to about 67
  // pixels in height, and the point is only 15 above the bottom.
  EXPECT_TRUE(Near(PixelAt(250, 115), kGreen));
}

TEST_F(ImageTest, StretchedAndSlicedImagesLeaveNoSeams) {
  Node* bg = Node::Create("Bg", canvas);
  // Anchors at opposite corners with no extra size make the background follow the canvas, whatever
  // its size.
  bg->rect().anchorMin = {0, 0};
  bg->rect().anchorMax = {1, 1};
  bg->rect().sizeDelta = {0, 0};
  bg->AddComponent<Image>()->color = kBlue;
  const std::string svg = SolidSvg(60, 60, "#ff0000");
  ASSERT_TRUE(Sprites::FromBytes("test/solid", svg.data(), svg.size()));
  // Centred: edges at fractional world positions that must still meet.
  Node* panel = Node::Create("Panel", canvas);
  panel->rect().sizeDelta = {600, 400};
  panel->rect().anchoredPosition = {0, 200};
  Image* img = panel->AddComponent<Image>();
  img->sprite = {"test/solid"};
  img->type = ImageType::Sliced;
  img->border = {20, 20, 20, 20};
  Draw();
  int blue = 0;
  // Three columns by two rows give six probes, taken half a pixel inside the 720 x 1280 canvas,
  // where a background that falls short would show first.
  for (float x : {0.5f, 359.5f, 719.5f})
    for (float y : {0.5f, 1279.5f}) blue += Near(PixelAt(x, y), kBlue);
  EXPECT_EQ(blue, 6) << "the stretched background reaches every edge";
  int red = 0;
  // The panel is 600 x 400 with its centre 200 above the canvas centre of (360, 640), so it covers
  // x 60 to 660 and y 640 to 1040. Every pixel in it must be red, as a seam between two of the
  // nine parts would let the blue through.
  for (int y = 640; y < 1040; ++y)
    for (int x = 60; x < 660; ++x) red += Near(PixelAt(x + 0.5f, y + 0.5f), kRed);
  EXPECT_EQ(red, 600 * 400);
}

// Off-screen a sliced panel is composed into one picture as soon as it is drawn; in a window, while
// its size changes every frame (a height following its text, a scale tween) it draws its nine parts,
// and it is composed once the size has held for a few frames. Both look like a full redraw.
TEST_F(ImageTest, SlicedPanelInAWindowIsComposedOnceItsSizeHolds) {
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"30\"><rect width=\"30\" height=\"30\" "
      "fill=\"#00ff00\"/><rect x=\"10\" y=\"10\" width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>";
  // Registers the sprite as well as adding the panel, because it is called once before the engine
  // restarts and once after.
  auto addPanel = [&] {
    EXPECT_TRUE(Sprites::FromBytes("test/frame", svg.data(), svg.size()));
    Image* img = AddImage(canvas, {100, 100, 300, 200}, {1, 1, 1, 1}, "Panel");
    img->sprite = {"test/frame"};
    img->type = ImageType::Sliced;
    img->border = {10, 10, 10, 10};
    return img;
  };
  addPanel();
  uint64_t composed = ComposedPicture::compositions();
  Draw();
  EXPECT_EQ(ComposedPicture::compositions(), composed + 1) << "off-screen: composed at once";

  // SDL reads this variable when its video part starts, so it has to be set before the restart.
  // The dummy driver lets the engine open a window on a machine without a display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EngineDef def;
  def.headless = false;
  def.manualClock = true;
  Restart(def);
  AddImage(canvas, {0, 0, 720, 1280}, {0.3f, 0.3f, 0.4f, 1}, "Backdrop");
  Image* panel = addPanel();
  // The count is taken again here so that the off-screen composition above doesn't enter into the
  // window checks.
  composed = ComposedPicture::compositions();
  for (int i = 0; i < 30; ++i) {
    // Width grows by 3 and height by 1 each frame, from 300 x 200 to 387 x 229, so no two frames
    // in a row have the same size.
    panel->node()->rect().sizeDelta = {300.f + i * 3, 200.f + i};
    engine_->Step();
    renderer().DrawFrame();
    ASSERT_TRUE(WindowMatchesFullRedraw(renderer())) << "growing, frame " << i;
  }
  EXPECT_EQ(ComposedPicture::compositions(), composed) << "not composed while its size changes";
  // The size now stays at 387 x 229. The switch from nine parts to one picture falls somewhere in
  // these frames, and comparing each of them with a full redraw shows that it can't be seen.
  for (int i = 0; i < 12; ++i) {
    engine_->Step();
    renderer().DrawFrame();
    ASSERT_TRUE(WindowMatchesFullRedraw(renderer())) << "held, frame " << i;
  }
  EXPECT_EQ(ComposedPicture::compositions(), composed + 1) << "composed once its size held";
  // The windowed engine is replaced while its driver setting is still in place, and only then is
  // the variable removed for the tests that follow.
  Restart({});
  unsetenv("SDL_VIDEODRIVER");
}

TEST_F(ImageTest, PreserveAspectFitsTheSprite) {
  const std::string svg = SolidSvg(100, 50, "#ff0000");
  ASSERT_TRUE(Sprites::FromBytes("test/wide", svg.data(), svg.size()));
  Image* img = AddImage(canvas, {100, 100, 200, 200}, {1, 1, 1, 1});
  img->sprite = {"test/wide"};
  // With the pivot in the middle, position (200, 200) is the centre of the image, and the probes
  // below can be read as distances from it.
  img->node()->rect().pivot = {0.5f, 0.5f};
  img->node()->rect().anchoredPosition = {200, 200};
  // A 100 x 50 sprite in a 200 x 200 area is drawn at 200 x 100, centred, so it covers y 150 to
  // 250. The probes at 260 and 140 lie 10 pixels outside.
  img->preserveAspect = true;
  Draw();
  EXPECT_TRUE(Near(PixelAt(200, 200), kRed));
  EXPECT_TRUE(Near(PixelAt(200, 260), kBackground)) << "above the 200 x 100 picture";
  EXPECT_TRUE(Near(PixelAt(200, 140), kBackground)) << "below it";
  img->SetNativeSize();
  EXPECT_EQ(img->node()->Size(), (Vec2{100, 50}));
}

TEST_F(ImageTest, SpritesLoadFromTheAssetsWithTheirSidecar) {
  namespace fs = std::filesystem;
  // Its own folder: the engine removes its temporary data folder when it goes.
  fs::path assets = fs::temp_directory_path() / ("render-assets-" + std::to_string(::getpid()));
  fs::create_directories(assets / "Sprite" / "UI");
  // Removes the folder from a destructor, so it also goes when a failed ASSERT leaves the test
  // early.
  struct Cleanup {
    fs::path dir;
    ~Cleanup() { fs::remove_all(dir); }
  } cleanup{assets};
  auto write = [&](const fs::path& p, const std::string& text) {
    std::ofstream(assets / p, std::ios::binary) << text;
  };
  write("Sprite/UI/frame.svg", SolidSvg(30, 20, "#00ff00"));
  // The checks below read the first number as left, the third as right and the fourth as top.
  write("Sprite/UI/frame.sprite.json", R"({"border": [4, 3, 2, 1]})");
  write("Sprite/UI/photo.png", EncodePicture(16, 8, 0xffff0000, false));
  write("Sprite/UI/broken.sprite.json", "{");
  write("Sprite/UI/broken.svg", SolidSvg(10, 10, "#ffffff"));
  // The name has a picture's extension but the content is a web page, so finding the file is not
  // enough for the sprite to exist.
  write("Sprite/UI/damaged.svg", "<html><body>not found</body></html>");
  EngineDef def;
  def.assetsDir = assets.string();
  Restart(def);
  // Sprite names carry no extension. The loader finds frame.svg here and photo.png further down.
  auto frame = Sprites::Load("Sprite/UI/frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVector());
  EXPECT_EQ(frame->size(), (Vec2{30, 20}));
  EXPECT_EQ(frame->border.left, 4);
  EXPECT_EQ(frame->border.top, 1);
  auto photo = Sprites::Load("Sprite/UI/photo");
  ASSERT_NE(photo, nullptr) << "falls back to .png";
  EXPECT_FALSE(photo->isVector());
  EXPECT_EQ(photo->size(), (Vec2{16, 8}));
  // Remembers where the log stands, so that only lines written after this point are searched.
  size_t mark = Log::Count();
  EXPECT_NE(Sprites::Load("Sprite/UI/broken"), nullptr) << "a bad sidecar only loses the border";
  EXPECT_TRUE(Log::ContainsSince(mark, "broken.sprite.json"));
  mark = Log::Count();
  EXPECT_FALSE(Sprites::Exists("Sprite/UI/damaged")) << "a file that is no picture does not count";
  EXPECT_TRUE(Log::ContainsSince(mark, "sprite unreadable: " + (assets / "Sprite/UI/damaged.svg").string()));
  EXPECT_TRUE(Log::ContainsSince(mark, "sprite not found: Sprite/UI/damaged"));
  EXPECT_EQ(Sprites::Load("../assets/Sprite/UI/frame"), nullptr) << "paths stay inside the assets";
  EXPECT_EQ(Sprites::Load("/etc/passwd"), nullptr);
  Image* img = AddImage(canvas, {0, 0, 100, 100}, {1, 1, 1, 1});
  img->sprite = {"Sprite/UI/frame"};
  img->type = ImageType::Sliced;
  // The image's own border was never set, so the 2 comes from the sidecar file.
  EXPECT_EQ(img->SliceBorder().right, 2) << "the sprite's border when the field is empty";
  Draw();
  EXPECT_TRUE(Near(PixelAt(50, 50), kGreen));
}

TEST_F(ImageTest, MissingSpriteDrawsNothingAndLogsOnce) {
  size_t mark = Log::Count();
  Image* img = AddImage(canvas, {0, 0, 100, 100}, kRed);
  img->sprite = {"Sprite/NoSuchPicture"};
  Draw();
  // The second draw looks for the same missing sprite again and must not log a second line.
  Draw();
  EXPECT_TRUE(Near(PixelAt(50, 50), kBackground));
  int lines = 0;
  for (const std::string& l : Log::Since(mark)) lines += l.find("Sprite/NoSuchPicture") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // Without any sprite it is a plain rectangle.
  img->sprite = {};
  Draw();
  EXPECT_TRUE(Near(PixelAt(50, 50), kRed));
  // The override wins while it is set.
  img->overrideSprite = {"Sprite/NoSuchPicture"};
  // The sprite field is empty at this point and alone would give a red rectangle. Seeing the
  // background shows that the missing override was used instead, without falling back.
  Draw();
  EXPECT_TRUE(Near(PixelAt(50, 50), kBackground));
}

TEST_F(ImageTest, PicturesDecodeFromBytesAtRunTime) {
  for (bool jpeg : {false, true}) {
    // The colour is ARGB, so 0xff0000ff is opaque blue.
    std::string bytes = EncodePicture(64, 32, 0xff0000ff, jpeg);
    std::string name = jpeg ? "cache/goods.jpg" : "cache/goods.png";
    auto s = Sprites::FromBytes(name, bytes.data(), bytes.size());
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->size(), (Vec2{64, 32}));
    Image* img = AddImage(canvas, {0, 0, 100, 100}, {1, 1, 1, 1});
    img->sprite = {name};
    Draw();
    // JPEG loses some colour accuracy, hence the wider tolerance.
    EXPECT_TRUE(Near(PixelAt(50, 50), kBlue, 0.08f)) << name << " " << Show(PixelAt(50, 50));
    // Removed before the next round, so that the PNG image can't stand in for the JPEG one at the
    // same place.
    DestroyImmediate(img->node());
  }
  // Replacing a picture under the same name shows the new one.
  Image* img = AddImage(canvas, {0, 0, 100, 100}, {1, 1, 1, 1});
  img->sprite = {"cache/goods.png"};
  // Draws the old blue picture first, so that the replacement below has to displace one already in
  // use.
  Draw();
  std::string green = EncodePicture(8, 8, 0xff00ff00, false);
  ASSERT_TRUE(Sprites::FromBytes("cache/goods.png", green.data(), green.size()));
  Draw();
  EXPECT_TRUE(Near(PixelAt(50, 50), kGreen));
  size_t mark = Log::Count();
  EXPECT_EQ(Sprites::FromBytes("cache/bad", "not a picture", 13), nullptr);
  EXPECT_TRUE(Log::ContainsSince(mark, "cache/bad"));
}

TEST_F(ImageTest, VectorSpritesRasteriseNearTheShownSize) {
  const std::string svg = SolidSvg(20, 10, "#ffffff");
  auto s = Sprites::FromBytes("test/small", svg.data(), svg.size());
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isVector());
  EXPECT_EQ(s->TextureFor({20, 10}), s->texture());
  Texture* big = s->TextureFor({160, 80});
  EXPECT_GE(big->width(), 160);
  // The raster may be somewhat larger than asked for, but must stay below 200 pixels for a request
  // of 160. That slack is what lets 161 get the same texture instead of a new one.
  EXPECT_LT(big->width(), 200);
  EXPECT_EQ(s->TextureFor({161, 80}), big) << "nearby sizes share a raster";
}

// A picture is rasterised at the size it is drawn, whatever size its file declares; past the side
// limit it is drawn from a raster at that limit, and said so once.
TEST_F(ImageTest, HugeDeclaredPictureRastersAtItsDrawnSize) {
  const std::string svg = SolidSvg(30000, 30000, "#00ff00");
  size_t bytesBefore = RasterBudget::bytes();
  auto s = Sprites::FromBytes("test/huge", svg.data(), svg.size());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->size(), (Vec2{30000, 30000}));
  // At four bytes a pixel the declared size would need 3.6 GB, so merely registering the sprite
  // must not create a raster.
  EXPECT_EQ(RasterBudget::bytes(), bytesBefore) << "nothing rasterised before it is drawn";
  Image* img = AddImage(canvas, {0, 0, 100, 100}, {1, 1, 1, 1});
  img->sprite = {"test/huge"};
  Draw();
  EXPECT_TRUE(Near(PixelAt(50, 50), kGreen));
  // The image is drawn at 100 x 100. The bound of 128 x 128 x 4, or 65536 bytes, leaves room for a
  // raster rounded up from that.
  EXPECT_LE(RasterBudget::bytes() - bytesBefore, size_t{128} * 128 * 4);

  size_t mark = Log::Count();
  // Native size makes the image 30000 x 30000, which is past the side limit. Two draws follow, to
  // show that the message is logged once and not per frame.
  img->SetNativeSize();
  Draw();
  Draw();
  EXPECT_TRUE(Near(PixelAt(50, 50), kGreen));
  int lines = 0;
  for (const std::string& l : Log::Since(mark))
    lines += l.find("picture drawn too large: test/huge") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // The bound allows for one raster at the side limit plus the small one from the first draw,
  // which may still be held.
  EXPECT_LE(RasterBudget::bytes() - bytesBefore,
            size_t{kMaxPictureSide} * kMaxPictureSide * 4 + 128 * 128 * 4);

  // A raster file declaring a huge size is refused before it is decoded.
  std::string png = EncodePicture(8, 8, 0xff00ff00, false);
  const unsigned char side[4] = {0, 0, 0x75, 0x30};  // 30000
  // In a PNG the width starts at byte 16 and the height at byte 20, each four bytes with the
  // highest first: 0x7530 is 30000. The header's checksum is not updated, so the log line is what
  // tells a refusal by size from a failed decode.
  png.replace(16, 4, reinterpret_cast<const char*>(side), 4);
  png.replace(20, 4, reinterpret_cast<const char*>(side), 4);
  mark = Log::Count();
  EXPECT_EQ(Sprites::FromBytes("test/huge.png", png.data(), png.size()), nullptr);
  EXPECT_TRUE(Log::ContainsSince(mark, "picture too large: test/huge.png (30000x30000"));
}

// A vector sprite is usable exactly when the image library reads the picture (what it does with
// each case below), and a declared size is the size the library gives it; neither asks the library
// to read the text. (The library keeps what it read of a picture it refuses: the leak check would
// catch a refused case still handed to it.)
TEST_F(ImageTest, VectorSpriteIsUsableExactlyWhenTheLibraryReadsIt) {
  // Declared means the size comes from the text and must equal the library's. SizedByTheLibrary
  // means the sprite is usable, but its size isn't compared here. Refused means ok() is false.
  enum class Read { Declared, SizedByTheLibrary, Refused };
  // Holds the closing tag too, so a case adds only what comes before the shape.
  const std::string rect = "<rect x=\"5\" y=\"5\" width=\"40\" height=\"20\"/></svg>";
  const struct {
    const char* name;
    std::string svg;
    Read read;
  } cases[] = {
      {"width and height", SolidSvg(30, 20, "#00ff00"), Read::Declared},
      {"units", "<svg width=\"0.5in\" height=\"24pt\">" + rect, Read::Declared},
      {"view box only", "<svg viewBox=\"0,0 64 32\">" + rect, Read::Declared},
      {"relative width, view box", "<svg width=\"100%\" height=\"100%\" viewBox=\"0 0 50 40\">" + rect,
       Read::Declared},
      {"declaration, comment and doctype first",
       "<?xml version=\"1.0\"?>\n<!-- drawn by hand -->\n<!DOCTYPE svg>\n<svg\nwidth=\"12\" height=\"8\">" +
           rect,
       Read::Declared},
      {"sized by its shapes", "<svg xmlns=\"http://www.w3.org/2000/svg\">" + rect, Read::SizedByTheLibrary},
      {"a size only in a comment", "<!-- <svg width=\"10\" height=\"10\"> -->" + rect,
       Read::SizedByTheLibrary},
      {"not an svg root", "<svgx width=\"10\" height=\"10\">" + rect, Read::SizedByTheLibrary},
      {"a space after the bracket", "< svg width=\"10\" height=\"10\"></svg>", Read::SizedByTheLibrary},
      {"nothing to size it by", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>", Read::Refused},
      {"negative width", "<svg width=\"-20\" height=\"20\" viewBox=\"0 0 20 20\">" + rect, Read::Refused},
      {"a web page", "<html><body>not found</body></html>", Read::Refused},
      {"empty", "", Read::Refused},
  };
  for (const auto& c : cases) {
    // Built directly, without registering a name, so the cases can't affect each other through the
    // sprite cache.
    Sprite sprite(c.name, c.svg);
    EXPECT_EQ(sprite.ok(), c.read != Read::Refused) << c.name;
    if (c.read == Read::Refused || !sprite.ok()) continue;
    EXPECT_NE(sprite.TextureFor(sprite.size()), nullptr) << c.name;
    if (c.read != Read::Declared) continue;
    SDL_RWops* rw = SDL_RWFromConstMem(c.svg.data(), static_cast<int>(c.svg.size()));
    // Zero for both sides asks the library for the picture's own size. The call leaves the stream
    // open, so it is closed separately, and the surface is freed after the comparison.
    SDL_Surface* library = IMG_LoadSizedSVG_RW(rw, 0, 0);
    SDL_RWclose(rw);
    ASSERT_NE(library, nullptr) << c.name;
    EXPECT_EQ(sprite.size(), (Vec2{static_cast<float>(library->w), static_cast<float>(library->h)}))
        << c.name;
    SDL_FreeSurface(library);
  }
}

TEST_F(ImageTest, TemplatesSetImageFieldsByName) {
  // The misspelt "type_" is the only thing wrong here, and it makes the whole parse return null
  // instead of being skipped.
  Node* proto = Templates::Parse(R"({"name": "Bar", "rect": {"size": [200, 40]}, "components": [
      {"type": "Image", "color": "#00FF00FF", "type_": 0}]})",
                                 "inline");
  EXPECT_EQ(proto, nullptr) << "an unknown field fails the template";
  // The image's type field is written "imageType" in a template, since "type" already names the
  // component.
  proto = Templates::Parse(R"({"name": "Bar", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [0, 0],
      "size": [200, 40]}, "components": [{"type": "Image", "color": "#00FF00FF", "imageType": "Filled",
      "fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": 0.5, "raycastTarget": false}]})",
                           "inline");
  ASSERT_NE(proto, nullptr);
  Node* bar = Instantiate(proto, canvas);
  // The instance is independent of the prototype, which the caller owns and can delete while the
  // bar goes on being used.
  delete proto;
  Image* img = bar->GetComponent<Image>();
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->type, ImageType::Filled);
  EXPECT_EQ(img->fillMethod, FillMethod::Horizontal);
  EXPECT_FALSE(img->raycastTarget);
  Draw();
  // Half of the 200-pixel bar is filled from the left, so x 50 is covered and x 150 is not.
  EXPECT_TRUE(Near(PixelAt(50, 20), kGreen));
  EXPECT_TRUE(Near(PixelAt(150, 20), kBackground));
  size_t mark = Log::Count();
  EXPECT_EQ(
      Templates::Parse(R"({"name": "X", "components": [{"type": "Image", "imageType": "Tiled"}]})", "bad"),
      nullptr);
  // An unknown value fails the parse as an unknown field does, and the log names the accepted
  // ones.
  EXPECT_TRUE(Log::ContainsSince(mark, "Simple, Sliced, Filled"));
}

}  // namespace
}  // namespace engine::testing
