// The real main menu drawn: a full software redraw off-screen (what a screenshot costs), a frame in
// a window under the privacy dialog (the menu animates under its opaque body, so nothing on screen
// changes), and a frame in a window of the menu alone with its logo and start button animating (SDL's
// dummy video driver stands in for a display; its renderer is the software one).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "booted_game.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "platform/HostBridge.h"
#include "platform/RecordingHostBridge.h"
#include "shell/UserData.h"

namespace {

void BM_MainMenuFullDraw(benchmark::State& state) {
  engine::Log::SetConsole(false);
  RecordingHostBridge host;
  ScopedHostBridge bridge(host);
  const std::string dir = FreshBenchDataDir();
  std::unique_ptr<engine::Engine> engine;
  if (!BootToMainMenu(engine, dir)) state.SkipWithError("the main menu did not open");
  engine->StepSeconds(2);  // the menu's opening animations settle
  engine::Renderer& renderer = engine->Get<engine::Renderer>();
  renderer.DrawOffscreen();  // pictures and labels rasterised once
  engine->StepSeconds(0.2f);
  renderer.DrawOffscreen();  // sizes that stayed get their exact rasters
  for (auto _ : state) benchmark::DoNotOptimize(renderer.DrawOffscreen());
  state.counters["draw_calls"] = renderer.drawCalls();
  engine.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MainMenuFullDraw)->Unit(benchmark::kMillisecond);

// Frames of the main menu in a window (SDL's dummy video driver): on a first start under the privacy
// dialog, or on a second start with the answer stored and the menu alone. `afterFrame` sees the
// renderer after each measured frame.
template <class AfterFrame>
void RunMainMenuWindowFrames(benchmark::State& state, bool privacyAnswered, AfterFrame afterFrame) {
  engine::Log::SetConsole(false);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  RecordingHostBridge host;
  ScopedHostBridge bridge(host);
  const std::string dir = FreshBenchDataDir();
  std::unique_ptr<engine::Engine> engine;
  if (privacyAnswered) {
    if (!BootToMainMenu(engine, dir)) state.SkipWithError("the main menu did not open");
    UserData::AgreePrivacy();
    engine.reset();
  }
  if (!BootToMainMenu(engine, dir, false)) state.SkipWithError("the main menu did not open");
  engine->StepSeconds(2);
  engine::Renderer& renderer = engine->Get<engine::Renderer>();
  renderer.DrawFrame();
  for (auto _ : state) {
    engine->Step();
    renderer.DrawFrame();
    afterFrame(renderer);
  }
  state.counters["draw_calls"] = renderer.drawCalls();
  engine.reset();
  std::filesystem::remove_all(dir);
  unsetenv("SDL_VIDEODRIVER");
}

void BM_MainMenuUnchangedWindowFrame(benchmark::State& state) {
  RunMainMenuWindowFrames(state, false, [](engine::Renderer&) {});
}
BENCHMARK(BM_MainMenuUnchangedWindowFrame)->Unit(benchmark::kMicrosecond);

void BM_MainMenuAnimatedWindowFrame(benchmark::State& state) {
  double pixels = 0;
  RunMainMenuWindowFrames(state, true, [&](engine::Renderer& renderer) {
    for (const engine::PixelBox& b : renderer.redrawnBoxes()) pixels += static_cast<double>(b.Area());
  });
  state.counters["redrawn_px"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainMenuAnimatedWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
