#include "engine/render/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

struct FontState {
  std::string path = kDefaultFont;
  std::map<std::pair<int, bool>, std::unique_ptr<Font>> open;
  bool failed = false;  // the file did not open: logged once
};

FontState& state() {
  static auto* s = new FontState;
  return *s;
}

}  // namespace

Font::Font(TTF_Font* font, int size, bool bold) : font_(font), size_(size), bold_(bold) {
  TTF_SetFontKerning(font_, 0);
  TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
  if (bold) TTF_SetFontStyle(font_, TTF_STYLE_BOLD);
  ascent_ = TTF_FontAscent(font_);
  height_ = TTF_FontHeight(font_);
  lineSkip_ = TTF_FontLineSkip(font_);
}

Font::~Font() {
  if (TTF_WasInit()) TTF_CloseFont(font_);
}

int Font::Advance(char32_t cp) {
  if (auto it = advances_.find(cp); it != advances_.end()) return it->second;
  int advance = 0;
  if (cp == '\t') cp = ' ';
  if (TTF_GlyphMetrics32(font_, cp, nullptr, nullptr, nullptr, nullptr, &advance) != 0) advance = 0;
  advances_[cp] = advance;
  return advance;
}

Font* Fonts::Get(int size, bool bold) {
  FontState& s = state();
  size = std::clamp(size, 1, 512);
  auto key = std::make_pair(size, bold);
  if (auto it = s.open.find(key); it != s.open.end()) return it->second.get();
  if (s.failed) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error("font engine unavailable:", TTF_GetError());
    s.failed = true;
    return nullptr;
  }
  TTF_Font* f = TTF_OpenFontIndex(s.path.c_str(), size, 0);
  if (!f) {
    Log::Error("font not found:", s.path);
    s.failed = true;
    return nullptr;
  }
  auto& slot = s.open[key];
  slot = std::make_unique<Font>(f, size, bold);
  return slot.get();
}

void Fonts::SetPath(const std::string& path) {
  FontState& s = state();
  s.open.clear();
  s.failed = false;
  s.path = path.empty() ? kDefaultFont : path;
}

std::string Fonts::path() { return state().path; }

}  // namespace engine
