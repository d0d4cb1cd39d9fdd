#include "shell/ScenesLoading.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

void ScenesLoading::Start() { StartRoutine(LoadScene()); }

engine::Routine ScenesLoading::LoadScene() {
  async = engine::Engine::Get().scenes().LoadSceneAsync(sceneTargetName);
  while (!async->isDone) co_await engine::NextFrame{};
  if (async->failed) {
    // Without the game scene there is no game: stop with a message and an exit code rather than
    // leave the player on a loading screen that never ends.
    engine::Log::Error("scene load failed:", sceneTargetName);
    engine::Engine::Get().QuitWithError("the scene \"" + sceneTargetName +
                                        "\" does not load (see the template error before)");
    co_return;
  }
  // The unload runs at the start of the next frame, not under this routine's feet.
  engine::Engine::Get().Post([] { engine::Engine::Get().scenes().UnloadScene("loading"); });
}

REGISTER_COMPONENT(ScenesLoading) { r.Field("sceneTargetName", &ScenesLoading::sceneTargetName); }
