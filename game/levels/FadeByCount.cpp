#include "levels/FadeByCount.h"

#include <algorithm>

namespace FadeByCount {

// From alpha 1 with count 4, hit 1 gives 0.75 and hit 4 gives 0. A count below 1 returns early,
// avoiding a division by zero.
float NextAlpha(float alpha, int count, int index) {
  if (count < 1) return 0;
  return std::max(0.0f, alpha / count * (count - index));
}

void SetAlpha(engine::Graphic* graphic, float alpha) {
  if (graphic) graphic->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace FadeByCount
