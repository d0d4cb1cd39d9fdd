/*
 * Lays out labelled tiles of one or more pictures in a grid and writes the result as a PNG. The
 * grid size is worked out first, from the tile with the most pictures, so that all cells are
 * equal; then each picture is loaded, scaled, centred and freed in turn, with the label below. An
 * unreadable picture becomes a grey box and does not stop the sheet; only a failure to create,
 * convert or write the sheet itself returns false.
 */
#include "engine/render/contact_sheet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/image_library.h"
#include "engine/render/png_file.h"

namespace engine {
namespace {

constexpr int kSheetGap = 12;  // pixels between cells and around the sheet

bool SheetPathEndsWith(const std::string& s, const char* tail) {
  std::string t(tail);
  // The size test comes first because the unsigned subtraction would wrap for a shorter string.
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// The picture as 32-bit RGBA, an SVG rasterised to fit the box; null when unreadable.
SDL_Surface* LoadSheetPicture(const std::string& path, int boxW, int boxH) {
  const ImageLibrary* library = ImageLibrary::Get();
  SDL_RWops* rw = library ? SDL_RWFromFile(path.c_str(), "rb") : nullptr;
  if (!rw) return nullptr;
  SDL_Surface* raw = nullptr;
  if (SheetPathEndsWith(path, ".svg")) {
    raw = library->LoadSizedSVG_RW(rw, boxW, boxH);
    // The SVG loader leaves the stream open, whereas Load_RW closes it itself when passed 1.
    SDL_RWclose(rw);
  } else {
    raw = library->Load_RW(rw, 1);
  }
  if (!raw) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return rgba;
}

void DrawSheetPicture(SDL_Surface* sheet, const std::string& path, SDL_Rect box) {
  SDL_Surface* pic = LoadSheetPicture(path, box.w, box.h);
  if (!pic) {
    Log::Error("sheet picture unreadable:", path);
    SDL_FillRect(sheet, &box, SDL_MapRGBA(sheet->format, 190, 190, 190, 255));
    return;
  }
  // The smaller ratio makes the whole picture fit: 400 by 100 in a box of 100 by 100 gives 0.25,
  // so 100 by 25, placed 37 pixels down. The lower limit of 1 keeps a very thin picture from
  // vanishing.
  float scale = std::min(static_cast<float>(box.w) / pic->w, static_cast<float>(box.h) / pic->h);
  SDL_Rect dst{0, 0, std::max(1, static_cast<int>(pic->w * scale)),
               std::max(1, static_cast<int>(pic->h * scale))};
  dst.x = box.x + (box.w - dst.w) / 2;
  dst.y = box.y + (box.h - dst.h) / 2;
  SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
  SDL_BlitScaled(pic, nullptr, sheet, &dst);
  SDL_FreeSurface(pic);
}

void DrawSheetLabel(SDL_Surface* sheet, const std::string& text, int size, SDL_Rect box) {
  Font* font = Fonts::Get(size, false);
  if (!font || text.empty()) return;
  SDL_Surface* label = TTF_RenderUTF8_Blended(font->ttf(), text.c_str(), SDL_Color{40, 40, 40, 255});
  if (!label) return;
  // A label wider than the cell is cut off on the right; a narrower one is centred.
  SDL_Rect src{0, 0, std::min(label->w, box.w), label->h};
  SDL_Rect dst{box.x + (box.w - src.w) / 2, box.y, src.w, src.h};
  SDL_BlitSurface(label, &src, sheet, &dst);
  SDL_FreeSurface(label);
}

}  // namespace

bool WriteContactSheet(const std::vector<SheetTile>& tiles, const SheetLayout& layout,
                       const std::string& path) {
  // At least one column, as the row count and the cell positions divide by it.
  const int columns = std::max(1, layout.columns);
  size_t perTile = 1;
  for (const SheetTile& t : tiles) perTile = std::max(perTile, t.pictures.size());
  // The last picture has no gap after it: two pictures 100 wide take 2 * 112 - 12 = 212.
  const int cellW = static_cast<int>(perTile) * (layout.pictureWidth + kSheetGap) - kSheetGap;
  const int labelH = layout.labelSize * 3 / 2;
  const int cellH = layout.pictureHeight + 4 + labelH;
  // Rounds up, so 7 tiles in 3 columns need (7 + 2) / 3 = 3 rows. An empty list still gets one
  // row.
  const int rows = std::max<int>(1, static_cast<int>((tiles.size() + columns - 1) / columns));
  const int width = kSheetGap + columns * (cellW + kSheetGap),
            height = kSheetGap + rows * (cellH + kSheetGap);
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!sheet) {
    Log::Error("sheet not written:", path + " (" + SDL_GetError() + ")");
    return false;
  }
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 250, 248, 242, 255));
  for (size_t i = 0; i < tiles.size(); ++i) {
    const int x = kSheetGap + static_cast<int>(i % columns) * (cellW + kSheetGap);
    const int y = kSheetGap + static_cast<int>(i / columns) * (cellH + kSheetGap);
    for (size_t p = 0; p < tiles[i].pictures.size(); ++p)
      DrawSheetPicture(sheet, tiles[i].pictures[p],
                       {x + static_cast<int>(p) * (layout.pictureWidth + kSheetGap), y, layout.pictureWidth,
                        layout.pictureHeight});
    DrawSheetLabel(sheet, tiles[i].label, layout.labelSize, {x, y + layout.pictureHeight + 4, cellW, labelH});
  }
  // Composed as RGBA (blending into it rounds as it always has), written in the PNG writer's layout.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(sheet, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(sheet);
  // SDL's message counts only if the conversion failed; otherwise the writer is handed the string
  // for its own error.
  std::string error = argb ? "" : SDL_GetError();
  bool ok = argb && WritePngFile(argb, path, error);
  if (!ok) Log::Error("sheet not written:", path + " (" + error + ")");
  SDL_FreeSurface(argb);
  if (ok) Log::Debug("sheet:", path);
  return ok;
}

}  // namespace engine
