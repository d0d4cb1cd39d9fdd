// The renderer: draws the interface of every loaded scene, bottom to top, with SDL2. In a window
// (the 720 x 1280 reference screen scaled and letterboxed to the window) or off-screen with SDL's
// software renderer on a 720 x 1280 surface, which needs no display. A headless engine never opens
// a window and draws only when asked (a screenshot, a test, a benchmark).
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/ui/draw_order.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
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
  /// The SDL renderer frames are drawn with: the window's, or the off-screen one when headless.
  SDL_Renderer* sdlRenderer();
  /// True when this engine draws into a window.
  bool windowed() const;

  /// Draws every active graphic in draw order; in window mode the frame is also presented.
  void DrawFrame();
  /// Draws a frame off-screen (whatever the mode) and writes it as PNG; false (with a log line) on error.
  bool SaveScreenshot(const std::string& path);
  /// Draws a frame off-screen (whatever the mode); the surface stays valid until the next call.
  SDL_Surface* DrawOffscreen();
  /// The pixel of the last off-screen frame at a screen point (reference pixels, origin bottom-left).
  Color ReadPixel(Vec2 screen) const;
  /// Number of draw calls issued by the last frame.
  int drawCalls() const { return drawCalls_; }
  /// Window frames not drawn because they would have looked like the one shown.
  uint64_t framesSkipped() const { return framesSkipped_; }

  // ---- For Graphic::Draw ----

  /// Draws triangles (index triples into `vertices`) textured with `texture` (null = plain colour),
  /// transformed by `world`, tinted by `color` (alpha included).
  void DrawMesh(Texture* texture, const Mat4& world, const MeshVertex* vertices, int vertexCount,
                const int* indices, int indexCount, Color color);
  /// Draws `local` (a rectangle in local space) showing the texture part `uv` (0..1, y down).
  void DrawQuad(Texture* texture, const Mat4& world, const Rect& local, const Rect& uv, Color color);
  /// Device pixels covered by one local unit along x and y under `world` in the frame being drawn
  /// (the window's scale included), for sharp vector sprites.
  static Vec2 PixelScale(const Mat4& world);

  void OnShutdown() override;  ///< closes the window and releases every uploaded picture

 private:
  struct Backend;
  Backend* EnsureWindow();
  Backend* EnsureOffscreen();
  void DrawInto(Backend& b, bool collected = false);
  void Destroy(Backend*& b);
  // The look of the collected frame; `known` false when some graphic cannot tell.
  uint64_t FrameLook(int outputWidth, int outputHeight, bool& known);
  static int WatchWindow(void* self, SDL_Event* event);

  Backend* window_ = nullptr;
  Backend* offscreen_ = nullptr;
  Backend* current_ = nullptr;  // the backend being drawn into
  int drawCalls_ = 0;
  std::vector<DrawItem> items_;
  uint64_t windowLook_ = 0;
  bool hasWindowLook_ = false;
  std::atomic<bool> windowExposed_{false};
  uint64_t framesSkipped_ = 0;  // the frame's draw order, kept for its memory
};

}  // namespace engine
