// The desktop main loop: logic frames at the fixed 60 Hz step against the wall clock, one drawn
// frame per turn, until the engine quits. Pointer and key events are the input subsystem's: it
// polls SDL events in its input phase; this loop only watches for the window being closed.
#pragma once

#include <functional>

namespace engine {

class Engine;

/// Runs until `engine.quitRequested()`; `afterFrame` (optional) runs after every logic frame. Draws
/// only in window mode. At most a few logic frames catch up after a stall.
void RunMainLoop(Engine& engine, const std::function<void()>& afterFrame = {});

}  // namespace engine
