/*
 * Turns marked-up text into styled runs, then into measured lines. ParseRichText scans the text
 * once, feeds tag bodies to a StyleStack and decodes the pieces between them in the style current
 * at that point. LayoutText flattens the runs into one glyph array and from then on works with
 * index ranges into it: the main loop picks the breaks, flush adjusts the last two lines of a
 * paragraph, and emit measures each range and adds it to the result. No layout state outlives a
 * call.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/font.h"
#include "engine/services/utf8.h"

namespace engine {
namespace {

struct NamedColor {
  const char* name;
  uint32_t rgb;
};

// The rich-text colour names of the toolkit the game was designed on.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},   {"cyan", 0x00ffff},     {"black", 0x000000},   {"blue", 0x0000ff},
    {"brown", 0xa52a2a},  {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"magenta", 0xff00ff},
    {"green", 0x008000},  {"grey", 0x808080},     {"gray", 0x808080},    {"lightblue", 0xadd8e6},
    {"lime", 0x00ff00},   {"maroon", 0x800000},   {"navy", 0x000080},    {"olive", 0x808000},
    {"orange", 0xffa500}, {"purple", 0x800080},   {"red", 0xff0000},     {"silver", 0xc0c0c0},
    {"teal", 0x008080},   {"white", 0xffffff},    {"yellow", 0xffff00},
};

// A line may break beside these characters without a space. The ranges also take in full-width
// punctuation such as U+3002, so canBreakBefore has to ask IsClosing as well.
bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that must not start a line.
bool IsClosing(char32_t c) {
  static constexpr char32_t kClosing[] = U"，。、；：？！）》」』】〉”’…—,.;:?!)]}%";
  // The array ends with the literal's terminating zero; testing k first keeps U+0000 from counting
  // as punctuation.
  for (char32_t k : kClosing)
    if (k && k == c) return true;
  return false;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters for UTF-8 bytes above 0x7F: tolower is undefined for negative values other
  // than EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// Colours and sizes are stacks, so a closing tag brings back the enclosing value, while bold only
// needs a depth. The three are independent, so tags may overlap: in "<b><color=red></b>x</color>"
// the x is red and not bold.
struct StyleStack {
  TextStyle base;
  std::vector<Color> colors;
  std::vector<int> sizes;
  int bold = 0;
  TextStyle Current() const {
    TextStyle s = base;
    if (!colors.empty()) s.color = colors.back();
    if (!sizes.empty()) s.size = sizes.back();
    // Tags can add bold but cannot remove it from a base style that is already bold.
    s.bold = base.bold || bold > 0;
    return s;
  }
  // Applies a tag body ("b", "/color", "size=40"); false when it is no tag we know.
  bool Apply(std::string_view tag) {
    std::string t = Lower(tag);
    if (t == "b") return ++bold, true;
    // A stray closing tag is swallowed and the depth stays at zero, so a later "<b>" still takes
    // effect.
    if (t == "/b") return bold = std::max(0, bold - 1), true;
    if (t == "i" || t == "/i") return true;  // no italic face: shown upright
    if (t == "/color") {
      if (!colors.empty()) colors.pop_back();
      return true;
    }
    if (t == "/size") {
      if (!sizes.empty()) sizes.pop_back();
      return true;
    }
    if (t.starts_with("color=")) {
      Color c;
      if (!ParseTextColor(Unquote(tag.substr(6)), c)) return false;
      colors.push_back(c);
      return true;
    }
    if (t.starts_with("size=")) {
      std::string_view v = Unquote(tag.substr(5));
      int n = 0;
      for (char ch : v) {
        if (ch < '0' || ch > '9') return false;
        n = n * 10 + (ch - '0');
        // Checking after each digit keeps n from overflowing however long the number is; 1000 is
        // the largest size accepted.
        if (n > 1000) return false;
      }
      if (v.empty() || n <= 0) return false;
      sizes.push_back(n);
      return true;
    }
    return false;
  }
};

}  // namespace

bool ParseTextColor(std::string_view name, Color& out) {
  if (!name.empty() && name.front() == '#') {
    if (name.size() != 7 && name.size() != 9) return false;
    return Color::Parse(std::string(name), out);
  }
  std::string n = Lower(name);
  for (const auto& nc : kNamedColors)
    if (n == nc.name) {
      // Splits 0xRRGGBB into channels from 0 to 1: orange, 0xffa500, gives 1, 165/255 and 0, with
      // full alpha.
      out = {((nc.rgb >> 16) & 0xff) / 255.f, ((nc.rgb >> 8) & 0xff) / 255.f, (nc.rgb & 0xff) / 255.f, 1};
      return true;
    }
  return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool richText) {
  std::vector<TextRun> runs;
  StyleStack stack;
  stack.base = base;
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    TextStyle st = stack.Current();
    // Equal neighbouring styles share a run, so a rejected tag does not split the text: "a<x>b"
    // ends up as a single run.
    if (runs.empty() || !(runs.back().style == st)) runs.push_back({{}, st});
    runs.back().chars += utf8::Decode(piece);
  };
  size_t i = 0, plainStart = 0;
  while (richText && i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    size_t close = text.find('>', i + 1);
    // A '<' with no '>' within 64 bytes is ordinary text, which also bounds the work done for each
    // one.
    if (close == std::string_view::npos || close - i > 64) {
      ++i;
      continue;
    }
    std::string_view body = text.substr(i + 1, close - i - 1);
    // The text before the tag must be appended before Apply changes the current style.
    append(text.substr(plainStart, i - plainStart));
    if (stack.Apply(body)) {
      plainStart = i = close + 1;
    } else {
      plainStart = i;  // not a tag: keep the '<' as text
      ++i;
    }
  }
  // Adds what follows the last tag; with richText false the loop never ran, so this is the whole
  // text.
  append(text.substr(plainStart));
  return runs;
}

// A maxWidth of zero or less turns wrapping off, leaving only '\n' to end lines. Without any
// glyphs the result has no lines.
TextLayout LayoutText(const std::vector<TextRun>& runs, float maxWidth, float lineSpacing) {
  struct Glyph {
    char32_t cp;
    int style;  // index into styles
    float advance;
  };
  std::vector<TextStyle> styles;
  std::vector<Font*> fonts;
  std::vector<Glyph> glyphs;
  for (const TextRun& run : runs) {
    // styles and fonts grow together, so a glyph's style index serves both. Only neighbouring runs
    // are compared; a style that returns later gets a second entry.
    if (styles.empty() || !(styles.back() == run.style)) {
      styles.push_back(run.style);
      fonts.push_back(Fonts::Get(run.style.size, run.style.bold));
    }
    int si = static_cast<int>(styles.size()) - 1;
    Font* f = fonts[si];
    for (char32_t cp : run.chars)
      glyphs.push_back({cp, si, cp == '\n' || !f ? 0.f : static_cast<float>(f->Advance(cp))});
  }

  TextLayout out;
  // Trailing spaces are trimmed before measuring, so they add nothing to the line's width.
  auto emit = [&](size_t begin, size_t end, int styleOfEmpty) {
    while (end > begin && glyphs[end - 1].cp == ' ') --end;
    TextLine line;
    float x = 0;
    int maxSkip = 0, maxAscent = 0;
    auto measure = [&](int si) {
      if (Font* f = fonts[si]) {
        maxSkip = std::max(maxSkip, f->lineSkip());
        maxAscent = std::max(maxAscent, f->ascent());
      } else {
        // Without a font the glyphs have no width, but the style's size still gives the line a
        // height.
        maxSkip = std::max(maxSkip, styles[si].size);
        maxAscent = std::max(maxAscent, styles[si].size);
      }
    };
    for (size_t k = begin; k < end; ++k) {
      const Glyph& g = glyphs[k];
      if (line.runs.empty() || !(line.runs.back().style == styles[g.style])) {
        line.runs.push_back({{}, styles[g.style], x, 0});
        measure(g.style);
      }
      char32_t one[1] = {g.cp};
      line.runs.back().utf8 += utf8::Encode(std::u32string_view(one, 1));
      line.runs.back().width += g.advance;
      x += g.advance;
    }
    // A blank line has no glyph to measure, so it takes its height from the style passed in.
    if (line.runs.empty() && styleOfEmpty >= 0) measure(styleOfEmpty);
    line.width = x;
    line.ascent = static_cast<float>(maxAscent);
    line.height = std::round(maxSkip * lineSpacing);
    out.width = std::max(out.width, line.width);
    out.height += line.height;
    out.lines.push_back(std::move(line));
  };

  const bool wrap = maxWidth > 0;
  auto canBreakBefore = [&](size_t i) {
    char32_t prev = glyphs[i - 1].cp, cp = glyphs[i].cp;
    // Spaces stay at the end of the upper line, where emit trims them. The caller must pass an
    // index of at least 1, since the previous glyph is read.
    return cp != ' ' && (prev == ' ' || ((IsWide(cp) || IsWide(prev)) && !IsClosing(cp)));
  };
  auto widthOf = [&](size_t begin, size_t end) {
    float w = 0;
    for (size_t k = begin; k < end; ++k) w += glyphs[k].advance;
    return w;
  };
  // One paragraph's lines as [begin, end) glyph ranges, emitted together once the paragraph ends,
  // so that a last line holding a single character can take one more from the line above.
  std::vector<std::pair<size_t, size_t>> paragraph;
  auto flush = [&](int styleOfEmpty) {
    if (paragraph.size() >= 2) {
      auto& above = paragraph[paragraph.size() - 2];
      auto& last = paragraph.back();
      int chars = 0;
      for (size_t k = last.first; k < last.second; ++k)
        chars += glyphs[k].cp != ' ' && !IsClosing(glyphs[k].cp) ? 1 : 0;
      // Closing punctuation was not counted, so a wide character followed by a full stop still
      // qualifies.
      if (chars == 1 && IsWide(glyphs[last.first].cp) && above.second - above.first >= 3) {
        // Searches backwards for the nearest allowed break, leaving at least two glyphs above.
        // With lines [0,5) and [5,6), a break at 4 gives [0,4) and [4,6). Only that nearest break
        // is tried, because an earlier one would make the last line wider still.
        for (size_t b = above.second - 1; b > above.first + 1; --b) {
          if (!canBreakBefore(b)) continue;
          if (widthOf(b, last.second) <= maxWidth + 0.01f) {
            above.second = b;
            last.first = b;
          }
          break;
        }
      }
    }
    for (size_t k = 0; k < paragraph.size(); ++k)
      emit(paragraph[k].first, paragraph[k].second, k + 1 == paragraph.size() ? styleOfEmpty : -1);
    paragraph.clear();
  };
  size_t lineStart = 0;
  size_t lastBreak = 0;  // 0 or <= lineStart: no break opportunity yet
  float width = 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    if (g.cp == '\n') {
      paragraph.emplace_back(lineStart, i);
      flush(g.style);
      lineStart = i + 1;
      lastBreak = 0;
      width = 0;
      continue;
    }
    // Recorded before the overflow test, so that a line can break right before the glyph that does
    // not fit.
    if (i > lineStart && canBreakBefore(i)) lastBreak = i;
    // Spaces may hang past the edge. Requiring i > lineStart puts at least one glyph on each line,
    // even one wider than maxWidth; the 0.01 absorbs rounding in the summed advances.
    if (wrap && g.cp != ' ' && i > lineStart && width + g.advance > maxWidth + 0.01f) {
      // Without a break opportunity the word is cut at i. With advances of 10 and maxWidth 50, "ab
      // cdef" overflows at e (index 5) and breaks at 3; c and d move down, so width restarts at
      // 20.
      size_t brk = lastBreak > lineStart ? lastBreak : i;
      paragraph.emplace_back(lineStart, brk);
      lineStart = brk;
      while (lineStart < i && glyphs[lineStart].cp == ' ') ++lineStart;
      width = widthOf(lineStart, i);
      lastBreak = 0;
    }
    width += g.advance;
  }
  // Text ending in '\n' gets a blank last line: "a\n" makes two lines.
  if (lineStart < glyphs.size() || (!glyphs.empty() && glyphs.back().cp == '\n'))
    paragraph.emplace_back(lineStart, glyphs.size());
  flush(glyphs.empty() ? -1 : glyphs.back().style);
  return out;
}

}  // namespace engine
