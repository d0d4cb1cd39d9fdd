/*
 * Forwards each pointer release to CheckWin on the level that FindLevel returns; a miss skips the
 * check.
 */
#include "levels/interaction/ImageSun.h"

#include "engine/core/registry.h"
#include "levels/interaction/LevelSeams.h"

void ImageSun::OnPointerUp(engine::PointerEvent&) {
  if (auto* level = FindLevel<SunDragLevel>(game47, node(), "ImageSun")) level->CheckWin();
}

REGISTER_COMPONENT(ImageSun) { r.Base<DragProp>().Field("game47", &ImageSun::game47); }
