// The renderer: draws the interface of every loaded scene, bottom to top, into a 720 x 1280 picture
// of the reference screen (straight pixel loops, SDL's software renderer for turned meshes), which
// needs no display. Nothing is drawn under an opaque element drawn later. A window keeps its picture
// from frame to frame and redraws only the screen boxes where something changed, then shows it
// letterboxed; a frame where nothing changed is not drawn at all. A window smaller than the reference
// screen without a GPU renderer keeps its picture at its own resolution (drawn there, shown as it
// is); off-screen frames are always drawn 1:1. A headless engine never opens a window and draws only
// when asked (a screenshot, a test, a benchmark).
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/render/pixel_box.h"
#include "engine/ui/draw_order.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
union SDL_Event;

namespace engine {

class Texture;

/// A mesh vertex in the drawing node's local space (reference pixels) with its texture coordinate.
struct MeshVertex {
  Vec2 pos;  ///< local position
  Vec2 uv;   ///< texture coordinate, 0..1 (y down, as in the picture)
};

class Renderer : public Subsystem {
 public:
  Renderer();
  ~Renderer() override;

  /// The running engine's renderer.
  static Renderer& Get();

  /// Colour the frame is cleared to (letterbox bars stay black).
  Color clearColor{0, 0, 0, 1};
  /// Title of the window (window mode).
  std::string windowTitle = "brainteaser";

  /// The SDL window, opened on first use in window mode; null in headless mode.
  SDL_Window* window();
  /// The SDL renderer of the window (a GPU one, which shows the kept picture) or, for a window shown
  /// through its surface, the one that draws into the kept picture; the off-screen one when headless.
  SDL_Renderer* sdlRenderer();
  /// True when this engine draws into a window.
  bool windowed() const;

  /// Draws every active graphic in draw order; in window mode only the boxes that changed since the
  /// last frame are drawn again, and the frame is presented.
  void DrawFrame();
  /// Draws a frame off-screen (whatever the mode) and writes it as PNG; false (with a log line) on error.
  bool SaveScreenshot(const std::string& path);
  /// Draws a frame off-screen (whatever the mode); the surface stays valid until the next call.
  SDL_Surface* DrawOffscreen();
  /// Draws a whole frame aside at the window picture's resolution (1:1 before the first window
  /// frame): what the kept picture should look like. The surface stays valid until the next call.
  SDL_Surface* DrawOffscreenAsWindow();
  /// The pixel of the last off-screen frame at a screen point (reference pixels, origin bottom-left).
  Color ReadPixel(Vec2 screen) const;
  /// Counts the frames drawn (in a window or off-screen): what a graphic works out for one frame
  /// (where its lines go) holds while this stays the same.
  static uint64_t drawSerial() { return drawSerial_; }
  /// Number of draw calls issued by the last frame.
  int drawCalls() const { return drawCalls_; }
  /// Window frames not drawn because they would have looked like the one shown.
  uint64_t framesSkipped() const { return framesSkipped_; }
  /// The screen boxes the last window frame drew again (the whole screen when it drew everything;
  /// none when it was skipped).
  const std::vector<PixelBox>& redrawnBoxes() const { return redrawn_; }
  /// The picture the window shows (reference size, or the window's own when it is smaller), kept
  /// between frames; null before the first window frame and when headless.
  SDL_Surface* windowPicture() const;

  // ---- For Graphic::Draw ----

  /// Draws triangles (index triples into `vertices`) textured with `texture` (null = plain colour),
  /// transformed by `world`, tinted by `color` (alpha included).
  void DrawMesh(Texture* texture, const Mat4& world, const MeshVertex* vertices, int vertexCount,
                const int* indices, int indexCount, Color color);
  /// Draws `local` (a rectangle in local space) showing the texture part `uv` (0..1, y down).
  void DrawQuad(Texture* texture, const Mat4& world, const Rect& local, const Rect& uv, Color color);
  /// Draws `picture` on exactly the screen pixels `box`, tinted by `color` (a picture composed at the
  /// size it is drawn).
  void DrawPicture(Texture* picture, const PixelBox& box, Color color);
  // The mapping functions below follow the frame being drawn: the window picture's resolution in a
  // window frame, the reference screen's otherwise.

  /// Picture pixels per reference pixel along x and y in the frame being drawn (1 off-screen).
  static Vec2 DrawScale();
  /// True while an engine with a window draws a frame off-screen (a screenshot): what a graphic
  /// notes about the window's frames (sizes that held) is not the off-screen frame's business.
  static bool drawingAside() { return drawingAside_; }
  /// Screen pixels covered by one local unit along x and y under `world`, for sharp vector sprites.
  static Vec2 PixelScale(const Mat4& world);
  /// The screen pixels DrawQuad fills for `local` under `world` when it lands axis-aligned (`flip`
  /// gets SDL_FLIP_HORIZONTAL / SDL_FLIP_VERTICAL bits for mirrors; empty when thinner than a
  /// pixel); false when it is turned or too far off the screen for whole pixels.
  static bool AlignedBox(const Mat4& world, const Rect& local, PixelBox& box, int* flip = nullptr);
  /// A box of screen pixels holding everything drawn of `local` under `world`, however turned.
  static PixelBox BoundingBox(const Mat4& world, const Rect& local);
  /// The whole screen: the reference screen, or the window picture in a window frame.
  static PixelBox ScreenBox();

  void OnShutdown() override;  ///< closes the window and releases every uploaded picture

 private:
  struct Backend;
  struct Window;
  // Reference pixels to picture pixels: a scale per axis and the picture's size.
  struct Mapping {
    float scaleX, scaleY;
    int width, height;
    bool operator==(const Mapping&) const = default;
  };
  class UseMapping;
  static Mapping ReferenceMapping();  // 1:1, the reference screen
  // The mapping a window frame draws with (1:1 with a GPU renderer or a window at least as large as
  // the reference screen).
  static Mapping WindowMapping(Window& w);
  // What a window frame showed of one graphic, to tell what changed by the next.
  struct Shown {
    Graphic* graphic;
    uint64_t look;
    PixelBox box;
    bool known, hasBox;
  };
  // A box that changed, with the draw position of what changed there (none: something now gone).
  struct Change {
    PixelBox box;
    size_t at;
  };
  Window* EnsureWindow();
  Backend* EnsureOffscreen();
  static Backend* MakeSurfaceBackend(int width, int height);
  // Draws into `surface` (32-bit ARGB layout), which the backend then owns (not its pixels).
  static Backend* MakeBackendOn(SDL_Surface* surface);
  // The window's kept picture for `m`: a view of the window's own surface where it shows the picture
  // 1:1 in the pixel loops' layout, else a picture of its own.
  static Backend* MakeKeptPicture(Window& w, const Mapping& m);
  // True when the kept picture is a view of a window surface that SDL has replaced or moved since.
  static bool KeptPictureStale(Window& w);
  // Draws the collected items into `b`, within each of `boxes`; `known` holds each item's box when it
  // was already found (a window frame).
  void DrawInto(Backend& b, const std::vector<PixelBox>& boxes, const std::vector<Shown>* known = nullptr);
  void DrawBox(Backend& b, const PixelBox& area);
  void Destroy(Backend*& b);
  void DestroyWindow();
  // Shows the kept picture: the boxes drawn again, or all of it.
  void PresentWindow(Window& w, bool everything);
  // The window's size in pixels.
  static void OutputSize(Window& w, int& width, int& height);
  // What each collected item looks like and covers, into `out`.
  void Describe(std::vector<Shown>& out);
  // The boxes that differ between the shown frame and `now` into `redrawn_`; false when everything must
  // be drawn again.
  bool ChangedBoxes(std::vector<Shown>& now);
  // The screen box item `index` of the frame may touch, found on first use.
  const PixelBox& BoxOf(size_t index, Shown& s);
  static int WatchWindow(void* self, SDL_Event* event);

  Window* window_ = nullptr;
  Backend* offscreen_ = nullptr;
  Backend* current_ = nullptr;  // the backend being drawn into
  int drawCalls_ = 0;
  std::vector<DrawItem> items_;  // the frame's draw order, kept for its memory
  struct Prepared {
    PixelBox drawn, opaque;
    bool hasOpaque = false;
  };
  std::vector<Prepared> prepared_;          // per item of `items_`
  std::vector<PixelBox> pieces_;            // visible parts of the items within one box
  std::vector<int> pieceStart_, pieceEnd_;  // per item, its pieces in `pieces_`
  std::vector<Shown> shown_, now_;          // window frames: the one shown and the one being drawn
  std::vector<PixelBox> redrawn_;
  std::vector<Change> changes_;
  std::vector<bool> changedAt_;  // per item of the frame: whether it changed
  Color shownClear_;
  int shownWidth_ = 0, shownHeight_ = 0;
  bool hasShown_ = false;
  std::atomic<bool> windowExposed_{false};
  std::atomic<bool> windowResized_{false};  // or restored: SDL may give the window a new surface
  uint64_t framesSkipped_ = 0;
  static inline uint64_t drawSerial_ = 0;
  static Mapping mapping_;  // of the frame being drawn
  static inline bool drawingAside_ = false;
  Backend* aside_ = nullptr;  // DrawOffscreenAsWindow's picture
};

}  // namespace engine
