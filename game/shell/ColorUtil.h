// Colours from hexadecimal text.
#pragma once

#include <string_view>

#include "engine/core/math.h"

class ColorUtil {
 public:
  /// Colour from eight hexadecimal digits RRGGBBAA (an optional leading "#"), each pair / 255:
  /// "FFE600FF" is opaque yellow. Any other text logs "HexToColor error:" and gives opaque white.
  static engine::Color HexToColor(std::string_view hex);
};
