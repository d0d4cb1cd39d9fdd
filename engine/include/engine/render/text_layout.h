// Text layout: rich-text parsing (<b>, <color=...>, <size=N> and their closing tags) and line
// breaking to a width (Chinese may break at any character, Latin words at spaces when possible).
// Measures without drawing, so a text's height is known as soon as it is set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Look of a run of characters.
struct TextStyle {
  Color color;        ///< colour (the text's own, or a <color> tag's)
  bool bold = false;  ///< <b> or the text's bold flag
  int size = 0;       ///< pixel size (the text's font size, or a <size> tag's)
  bool operator==(const TextStyle&) const = default;
};

/// A stretch of characters in one style.
struct TextRun {
  std::u32string chars;  ///< code points ('\n' ends a line)
  TextStyle style;       ///< how they look
};

/// Splits rich text into styled runs; malformed or unknown tags stay as literal text.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool richText);

/// A named or hex colour as rich text writes it ("yellow", "#FF0000", "#FF000080"); false if unknown.
bool ParseTextColor(std::string_view name, Color& out);

/// A run placed on a line.
struct PlacedRun {
  std::string utf8;  ///< the characters
  TextStyle style;   ///< their look
  float x = 0;       ///< left edge from the line's start (pixels)
  float width = 0;   ///< advance width
};

/// One laid-out line.
struct TextLine {
  std::vector<PlacedRun> runs;  ///< in order
  float width = 0;              ///< advance width of the whole line
  float ascent = 0;             ///< tallest ascent on the line
  float height = 0;             ///< distance to the next line's top
};

/// Lines of a text and their extent.
struct TextLayout {
  std::vector<TextLine> lines;  ///< top first
  float width = 0;              ///< widest line
  float height = 0;             ///< sum of line heights
};

/// Lays runs out in lines; `maxWidth` <= 0 means no wrapping (explicit line feeds still break).
/// `lineSpacing` multiplies each line's height.
TextLayout LayoutText(const std::vector<TextRun>& runs, float maxWidth, float lineSpacing);

}  // namespace engine
