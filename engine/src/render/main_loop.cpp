#include "engine/render/main_loop.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

void RunMainLoop(Engine& engine, const std::function<void()>& afterFrame) {
  using Clock = std::chrono::steady_clock;
  using Seconds = std::chrono::duration<double>;
  Renderer& renderer = engine.Get<Renderer>();
  const bool windowed = renderer.windowed();
  if (windowed) renderer.window();  // open it before the first frame
  const double step = kFixedStep;
  Clock::time_point last = Clock::now();
  double owed = 0;  // wall seconds not yet run as logic frames
  while (!engine.quitRequested()) {
    Clock::time_point now = Clock::now();
    owed += Seconds(now - last).count();
    last = now;
    // After a stall (a dragged window, a debugger) run a few frames, not all of them.
    if (owed > step * 5) owed = step * 5;
    bool stepped = false;
    while (owed >= step && !engine.quitRequested()) {
      owed -= step;
      engine.Step(kFixedStep);
      if (afterFrame) afterFrame();
      stepped = true;
    }
    if (windowed) {
      // The input phase of each frame pumped and drained the queue; here only a closed window
      // matters, and its request stays queued for us. Pump only when no frame ran.
      if (!stepped) SDL_PumpEvents();
      SDL_Event e;
      if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) engine.Quit();
      if (stepped) renderer.DrawFrame();
    }
    if (engine.quitRequested()) break;
    // Sleep until the next logic frame is due, as an absolute time: one wake a frame, and the time
    // the frame itself took is not slept again. An idle game must not spin.
    std::this_thread::sleep_until(now + std::chrono::ceil<Clock::duration>(Seconds(step - owed)));
  }
}

}  // namespace engine
