#include "engine/render/main_loop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

void RunMainLoop(Engine& engine, const std::function<void()>& afterFrame) {
  Renderer& renderer = engine.Get<Renderer>();
  const bool windowed = renderer.windowed();
  if (windowed) renderer.window();  // open it before the first frame
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double owed = 0;  // wall seconds not yet run as logic frames
  while (!engine.quitRequested()) {
    Uint64 now = SDL_GetPerformanceCounter();
    owed += static_cast<double>(now - last) / frequency;
    last = now;
    // After a stall (a dragged window, a debugger) run a few frames, not all of them.
    if (owed > kFixedStep * 5) owed = kFixedStep * 5;
    bool stepped = false;
    while (owed >= kFixedStep && !engine.quitRequested()) {
      owed -= kFixedStep;
      engine.Step(kFixedStep);
      if (afterFrame) afterFrame();
      stepped = true;
    }
    if (windowed) {
      // The input subsystem drains the queue in its phase; here only a closed window matters.
      SDL_PumpEvents();
      SDL_Event e;
      if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) engine.Quit();
      if (stepped) renderer.DrawFrame();
    }
    // Sleep until the next logic frame is due: an idle game must not spin.
    if (!stepped)
      SDL_Delay(static_cast<Uint32>(std::clamp((kFixedStep - owed) * 1000, 1.0, 1000.0 * kFixedStep)));
  }
}

}  // namespace engine
