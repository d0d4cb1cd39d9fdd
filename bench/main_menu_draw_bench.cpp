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

void BM_MainMenuAnimatedWindowFrame(benchmark::State& state) {
  engine::Log::SetConsole(false);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  RecordingHostBridge host;
  ScopedHostBridge bridge(host);
  const std::string dir = FreshBenchDataDir();
  std::unique_ptr<engine::Engine> engine;
  // A second start: the privacy answer is stored, no dialog covers the menu.
  if (!BootToMainMenu(engine, dir)) state.SkipWithError("the main menu did not open");
  UserData::AgreePrivacy();
  engine.reset();
  if (!BootToMainMenu(engine, dir, false)) state.SkipWithError("the main menu did not open");
  engine->StepSeconds(2);
  engine::Renderer& renderer = engine->Get<engine::Renderer>();
  renderer.DrawFrame();
  double pixels = 0;
  for (auto _ : state) {
    engine->Step();
    renderer.DrawFrame();
    for (const engine::PixelBox& b : renderer.redrawnBoxes()) pixels += static_cast<double>(b.Area());
  }
  state.counters["redrawn_px"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
  engine.reset();
  std::filesystem::remove_all(dir);
  unsetenv("SDL_VIDEODRIVER");
}
BENCHMARK(BM_MainMenuAnimatedWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
