// A contact sheet: many pictures (PNG screenshots or SVG sprites) as labelled thumbnails on one PNG,
// so a person sees a whole set at a glance.
#pragma once

#include <string>
#include <vector>

namespace engine {

/// One cell of the sheet: its pictures side by side, its label under them.
struct SheetTile {
  std::vector<std::string> pictures;  ///< file paths (.png, .svg); a missing one leaves a grey gap
  std::string label;                  ///< one line of text (UTF-8) under the pictures
};

/// How the sheet is laid out.
struct SheetLayout {
  int columns = 4;          ///< cells per row
  int pictureWidth = 180;   ///< each picture is fitted into this box (pixels), keeping its shape
  int pictureHeight = 320;  ///< see pictureWidth
  int labelSize = 20;       ///< label font size in pixels
};

/// Writes the tiles, row by row, as one PNG at `path`; false (with a log line) when nothing can be
/// written. Pictures that cannot be read are drawn as grey boxes and logged, the sheet is still written.
bool WriteContactSheet(const std::vector<SheetTile>& tiles, const SheetLayout& layout,
                       const std::string& path);

}  // namespace engine
