// Fonts: the WenQuanYi Micro Hei face (Chinese and Latin) through SDL2_ttf at each pixel size and
// weight in use, with cached metrics and glyph advances for fast measuring. Few faces are open at
// once (each holds a few hundred KB in FreeType): a size asked for takes the least recently used
// face and sets its size and weight, which draws exactly as a face opened at that size.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// One face at one size and weight.
class Font {
 public:
  Font(int size, bool bold) : size_(size), bold_(bold) {}
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The SDL2_ttf font set to this size and weight (kerning off, so advances add up to the
  /// rendered width); valid until another font's `ttf()` or `Advance`. Null when the file fails.
  TTF_Font* ttf();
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
  friend class Fonts;
  int size_;
  bool bold_;
  int ascent_ = 0, height_ = 0, lineSkip_ = 0;
  int face_ = -1;  // the open face last set to this font (it may have been taken since)
  std::unordered_map<char32_t, int> advances_;
};

class Fonts {
 public:
  /// Faces open at once (about 0.4 MB each). A screen uses up to 13 sizes and weights; setting a
  /// face's size costs less than opening one, so the first main-menu frame is not slower for it.
  static constexpr int kMaxOpenFaces = 6;
  /// The font at `size` pixels (clamped to 1..512), bold or regular; null (logged once) without a
  /// font file. The pointer stays valid until `SetPath`.
  static Font* Get(int size, bool bold);
  /// Uses another font file from now on (closes the open faces); empty = the default WenQuanYi file.
  static void SetPath(const std::string& path);
  /// The font file in use.
  static std::string path();
  /// Faces open now (at most `kMaxOpenFaces`).
  static int openFaces();
  /// Times a face was opened or set to another size or weight so far.
  static uint64_t faceChanges();
};

}  // namespace engine
