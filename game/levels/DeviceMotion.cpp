/*
 * Saves the old y before overwriting reading_, so RiseOfY spans exactly one Sample call.
 */
#include "levels/DeviceMotion.h"

#include "engine/input/input_system.h"

void DeviceMotion::Sample() {
  const engine::Vec3 now = engine::InputSystem::Get().acceleration();
  previousY_ = sampled_ ? reading_.y : now.y;
  reading_ = now;
  sampled_ = true;
}
