/*
 * Scales the turn by frame time, so its rate does not depend on the frame rate.
 */
#include "levels/interaction/FeiBa.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"

void FeiBa::Update() {
  engine::Vec3 e = node()->LocalEuler();
  e.z += speed * engine::Engine::Get().time().deltaTime;
  node()->SetLocalEuler(e);
}

REGISTER_COMPONENT(FeiBa) { r.Field("speed", &FeiBa::speed); }
