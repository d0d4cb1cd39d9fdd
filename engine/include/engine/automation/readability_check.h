// What a player must be able to read and reach on the screen now: controls inside the screen,
// labels of controls that stand out from what is drawn behind them, and Chinese text broken without
// a closing mark at a line's start or one character left alone on the last line. The automation
// driver runs it on request and after each screenshot when asked to; tests run it on every screen.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct ReadabilityDef {
  float minContrast = 4.5f;  ///< WCAG contrast ratio a control's label needs against its background
  float maxOverhang = 0.5f;  ///< reference pixels a control may stick out of the screen
};

/// One finding per line: the node's path and what is wrong with it. Draws two off-screen frames.
std::vector<std::string> FindReadabilityFaults(const ReadabilityDef& def = {});

/// WCAG contrast ratio of two opaque colours given as 0..1 RGB (1 to 21).
float ContrastRatio(const float a[3], const float b[3]);

}  // namespace engine
