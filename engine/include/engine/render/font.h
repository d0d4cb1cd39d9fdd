// Fonts: the WenQuanYi Micro Hei face (Chinese and Latin) opened through SDL2_ttf at each pixel size
// and weight in use, with cached glyph advances for fast measuring.
#pragma once

#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// One face at one size and weight.
class Font {
 public:
  Font(TTF_Font* font, int size, bool bold);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The SDL2_ttf font (kerning off, so advances add up to the rendered width).
  TTF_Font* ttf() const { return font_; }
  /// Pixel size.
  int size() const { return size_; }
  /// Synthesised bold.
  bool bold() const { return bold_; }
  /// Pixels above the baseline.
  int ascent() const { return ascent_; }
  /// Full glyph height (ascent + descent).
  int height() const { return height_; }
  /// Distance between baselines of consecutive lines.
  int lineSkip() const { return lineSkip_; }
  /// Horizontal advance of a code point in pixels (0 for a glyph the face lacks).
  int Advance(char32_t cp);

 private:
  TTF_Font* font_;
  int size_;
  bool bold_;
  int ascent_ = 0, height_ = 0, lineSkip_ = 0;
  std::unordered_map<char32_t, int> advances_;
};

class Fonts {
 public:
  /// The face at `size` pixels (clamped to 1..512), bold or regular; null (logged once) without a font file.
  static Font* Get(int size, bool bold);
  /// Uses another font file from now on (drops the open faces); empty = the default WenQuanYi file.
  static void SetPath(const std::string& path);
  /// The font file in use.
  static std::string path();
};

}  // namespace engine
