/*
 * Hands out fonts by size and weight while keeping only a limited number of font files open. A
 * Font is a lasting object with its own metrics and cached advances; the open face behind it is
 * borrowed, and may be set to another font when room runs out. Each call to ttf() therefore checks
 * that the face is still set to this font and claims one if not, so a returned handle should not
 * be kept across calls for other fonts.
 */
#include "engine/render/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

struct OpenFace {
  TTF_Font* ttf = nullptr;
  const Font* user = nullptr;  // the font it is set to
  uint64_t lastUse = 0;
};

struct FontState {
  std::string path = kDefaultFont;
  // Held by pointer so that a Font's address stays fixed; the faces identify their user by it.
  std::map<std::pair<int, bool>, std::unique_ptr<Font>> fonts;
  std::vector<OpenFace> faces;  // at most Fonts::kMaxOpenFaces
  uint64_t clock = 0;
  uint64_t changes = 0;
  bool failed = false;  // the file did not open: logged once
};

FontState& state() {
  // Never deleted, so it can still be used while other statics are being destroyed.
  static auto* s = new FontState;
  return *s;
}

void CloseFaces(FontState& s) {
  // Once SDL_ttf is shut down its fonts can no longer be closed, so the entries are just dropped.
  if (TTF_WasInit())
    for (OpenFace& f : s.faces) TTF_CloseFont(f.ttf);
  s.faces.clear();
}

// A face set to `font`'s size and weight: its own if still set, else a new one while there is
// room, else the least recently used one set again. Null when the file does not open.
TTF_Font* FaceFor(FontState& s, Font& font, int& slot) {
  // A font keeps its slot number after losing the face, so the user has to match as well.
  if (slot >= 0 && slot < static_cast<int>(s.faces.size()) && s.faces[slot].user == &font) {
    s.faces[slot].lastUse = ++s.clock;
    return s.faces[slot].ttf;
  }
  if (s.failed) return nullptr;
  const int style = font.bold() ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
  if (static_cast<int>(s.faces.size()) < Fonts::kMaxOpenFaces) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
      Log::Error("font engine unavailable:", TTF_GetError());
      s.failed = true;
      return nullptr;
    }
    TTF_Font* f = TTF_OpenFontIndex(s.path.c_str(), font.size(), 0);
    if (!f) {
      Log::Error("font not found:", s.path);
      s.failed = true;
      return nullptr;
    }
    TTF_SetFontKerning(f, 0);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    TTF_SetFontStyle(f, style);
    s.faces.push_back({f, &font, ++s.clock});
    slot = static_cast<int>(s.faces.size()) - 1;
  } else {
    auto oldest = std::min_element(s.faces.begin(), s.faces.end(), [](const OpenFace& a, const OpenFace& b) {
      return a.lastUse < b.lastUse;
    });
    if (TTF_SetFontSize(oldest->ttf, font.size()) != 0) {
      Log::Error("font size not set:", std::to_string(font.size()) + " (" + TTF_GetError() + ")");
      return nullptr;
    }
    TTF_SetFontStyle(oldest->ttf, style);
    *oldest = {oldest->ttf, &font, ++s.clock};
    slot = static_cast<int>(oldest - s.faces.begin());
  }
  // Counts openings and re-settings; a face that was still set returns earlier.
  ++s.changes;
  return s.faces[slot].ttf;
}

}  // namespace

TTF_Font* Font::ttf() { return FaceFor(state(), *this, face_); }

int Font::Advance(char32_t cp) {
  if (auto it = advances_.find(cp); it != advances_.end()) return it->second;
  int advance = 0;
  if (cp == '\t') cp = ' ';
  TTF_Font* f = ttf();
  // A glyph that cannot be measured gets width 0, which is cached like any other.
  if (!f || TTF_GlyphMetrics32(f, cp, nullptr, nullptr, nullptr, nullptr, &advance) != 0) advance = 0;
  advances_[cp] = advance;
  return advance;
}

Font* Fonts::Get(int size, bool bold) {
  FontState& s = state();
  // Clamped before the key is made, so sizes 0 and 1 share one font.
  size = std::clamp(size, 1, 512);
  auto key = std::make_pair(size, bold);
  if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second.get();
  if (s.failed) return nullptr;
  auto font = std::make_unique<Font>(size, bold);
  TTF_Font* f = font->ttf();
  if (!f) return nullptr;
  // Metrics are copied while the face is set to this size, as it may serve another font later.
  font->ascent_ = TTF_FontAscent(f);
  font->height_ = TTF_FontHeight(f);
  font->lineSkip_ = TTF_FontLineSkip(f);
  auto& slot = s.fonts[key];
  slot = std::move(font);
  return slot.get();
}

void Fonts::SetPath(const std::string& path) {
  FontState& s = state();
  // Ends the life of every Font handed out so far, so callers must call Get again. Clearing the
  // failure mark lets the new file be tried.
  CloseFaces(s);
  s.fonts.clear();
  s.failed = false;
  s.path = path.empty() ? kDefaultFont : path;
}

std::string Fonts::path() { return state().path; }

int Fonts::openFaces() { return static_cast<int>(state().faces.size()); }

uint64_t Fonts::faceChanges() { return state().changes; }

}  // namespace engine
