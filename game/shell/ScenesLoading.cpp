#include "shell/ScenesLoading.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

void ScenesLoading::Start() { StartRoutine(LoadScene()); }

engine::Routine ScenesLoading::LoadScene() {
  async = engine::Engine::Get().scenes().LoadSceneAsync(sceneTargetName);
  while (!async->isDone) co_await engine::NextFrame{};
  if (async->failed) {
    // Without the game scene the loading screen is all there is; keep it rather than go blank.
    engine::Log::Error("scene load failed:", sceneTargetName);
    co_return;
  }
  // The unload runs at the start of the next frame, not under this routine's feet.
  engine::Engine::Get().Post([] { engine::Engine::Get().scenes().UnloadScene("loading"); });
}

REGISTER_COMPONENT(ScenesLoading) { r.Field("sceneTargetName", &ScenesLoading::sceneTargetName); }
