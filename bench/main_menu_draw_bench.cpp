// The real main menu drawn: a full software redraw off-screen (what a screenshot costs), and a
// frame in a window when nothing on screen changed (SDL's dummy video driver stands in for a
// display; its renderer is the software one too).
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
  for (auto _ : state) benchmark::DoNotOptimize(renderer.DrawOffscreen());
  state.counters["draw_calls"] = renderer.drawCalls();
  engine.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MainMenuFullDraw)->Unit(benchmark::kMillisecond);

void BM_MainMenuUnchangedWindowFrame(benchmark::State& state) {
  engine::Log::SetConsole(false);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  RecordingHostBridge host;
  ScopedHostBridge bridge(host);
  const std::string dir = FreshBenchDataDir();
  std::unique_ptr<engine::Engine> engine;
  if (!BootToMainMenu(engine, dir, false)) state.SkipWithError("the main menu did not open");
  engine->StepSeconds(2);
  engine::Renderer& renderer = engine->Get<engine::Renderer>();
  renderer.DrawFrame();
  for (auto _ : state) {
    engine->Step();
    renderer.DrawFrame();
  }
  state.counters["draw_calls"] = renderer.drawCalls();
  engine.reset();
  std::filesystem::remove_all(dir);
  unsetenv("SDL_VIDEODRIVER");
}
BENCHMARK(BM_MainMenuUnchangedWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
