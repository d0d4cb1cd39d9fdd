// Pictures that fade step by step as the player rubs them out: the opacity stays within 0..1 and the
// colour is left as it is.
#pragma once

#include "engine/ui/graphic.h"

namespace FadeByCount {

/// The opacity after hit `index` of `count`: `alpha` / count × (count − index), never below 0.
float NextAlpha(float alpha, int count, int index);
/// Sets the graphic's opacity to `alpha` clamped to 0..1.
void SetAlpha(engine::Graphic* graphic, float alpha);

}  // namespace FadeByCount
