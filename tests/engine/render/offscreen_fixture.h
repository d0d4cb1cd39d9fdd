// A headless engine with one scene and a top canvas, drawn off-screen and read back by pixel.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine::testing {

/// The window's kept picture against a full redraw of the same frame at the same scale, pixel by pixel.
inline ::testing::AssertionResult WindowMatchesFullRedraw(Renderer& r) {
  SDL_Surface* kept = r.windowPicture();
  if (!kept) return ::testing::AssertionFailure() << "no window picture";
  SDL_Surface* full = r.DrawOffscreenAsWindow();
  if (!full || full->w != kept->w || full->h != kept->h)
    return ::testing::AssertionFailure() << "no full redraw of the window picture's size";
  for (int y = 0; y < kept->h; ++y) {
    const auto* a =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(kept->pixels) + y * kept->pitch);
    const auto* b =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(full->pixels) + y * full->pitch);
    if (std::memcmp(a, b, static_cast<size_t>(kept->w) * 4) == 0) continue;
    for (int x = 0; x < kept->w; ++x)
      if (a[x] != b[x])
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " (from the top) is " << std::hex
                                             << a[x] << " in the window, " << b[x] << " drawn in full";
  }
  return ::testing::AssertionSuccess();
}

/// Pixels of the window's kept picture (the whole of it redrawn).
inline long long WindowPictureArea(Renderer& r) {
  SDL_Surface* kept = r.windowPicture();
  return kept ? static_cast<long long>(kept->w) * kept->h : 0;
}

/// Pixels the last window frame drew again.
inline long long RedrawnArea(Renderer& r) {
  long long area = 0;
  for (const PixelBox& b : r.redrawnBoxes()) area += b.Area();
  return area;
}

inline bool Near(Color a, Color b, float tol = 0.04f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

inline std::string Show(Color c) { return c.ToHex(); }

class OffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart({}); }
  /// Starts over with another engine (another assets folder, say).
  void Restart(EngineDef def) {
    engine_.reset();
    engine_ = std::make_unique<Engine>(std::move(def));
    engine_->scenes().CreateScene("Test");
    canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    renderer().clearColor = kBackground;
  }
  void TearDown() override { engine_.reset(); }

  Renderer& renderer() { return engine_->Get<Renderer>(); }

  /// A node under `parent` covering the screen rectangle (reference pixels from the bottom-left)
  /// when `parent` is the canvas; otherwise positioned from the parent's bottom-left corner.
  static Node* Place(Node* parent, const std::string& name, Rect r) {
    Node* n = Node::Create(name, parent);
    n->rect().anchorMin = n->rect().anchorMax = {0, 0};
    n->rect().pivot = {0, 0};
    n->rect().anchoredPosition = {r.x, r.y};
    n->rect().sizeDelta = {r.width, r.height};
    return n;
  }
  /// A plain image of `color` at a screen rectangle.
  Image* AddImage(Node* parent, Rect r, Color color, const std::string& name = "Image") {
    Image* img = Place(parent, name, r)->AddComponent<Image>();
    img->color = color;
    return img;
  }
  /// Draws a frame and reads the pixel at a screen point.
  Color PixelAt(float x, float y) { return renderer().ReadPixel({x, y}); }
  void Draw() { ASSERT_NE(renderer().DrawOffscreen(), nullptr); }
  /// Pixels in a screen rectangle that differ from the background.
  int CountInk(Rect r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        if (!Near(renderer().ReadPixel({x + 0.5f, y + 0.5f}), kBackground, 0.1f)) ++n;
    return n;
  }

  static constexpr Color kBackground{0.1f, 0.1f, 0.1f, 1};
  static constexpr Color kRed{1, 0, 0, 1};
  static constexpr Color kGreen{0, 1, 0, 1};
  static constexpr Color kBlue{0, 0, 1, 1};
  std::unique_ptr<Engine> engine_;
  Node* canvas = nullptr;
};

/// An SVG picture: `width` x `height` with a left half and a right half of two colours.
inline std::string TwoColorSvg(int width, int height, const char* left, const char* right) {
  std::string w = std::to_string(width), h = std::to_string(height), half = std::to_string(width / 2);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
         "\"><rect x=\"0\" y=\"0\" width=\"" + half + "\" height=\"" + h + "\" fill=\"" + left +
         "\"/><rect x=\"" + half + "\" y=\"0\" width=\"" + half + "\" height=\"" + h + "\" fill=\"" + right +
         "\"/></svg>";
}

/// An SVG picture of one colour.
inline std::string SolidSvg(int width, int height, const char* fill) {
  std::string w = std::to_string(width), h = std::to_string(height);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\"><rect width=\"" +
         w + "\" height=\"" + h + "\" fill=\"" + fill + "\"/></svg>";
}

}  // namespace engine::testing
