// Headless, offline start-up of the real game: from the engine's creation and the loading scene to
// the main menu on a fresh data folder, then one main-menu frame's update (headless frames do not
// draw) and the resident memory at the main menu.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "booted_game.h"
#include "engine/core/log.h"
#include "platform/HostBridge.h"
#include "platform/RecordingHostBridge.h"

namespace {

void BM_ColdStartToMainMenu(benchmark::State& state) {
  engine::Log::SetConsole(false);
  RecordingHostBridge host;
  ScopedHostBridge bridge(host);
  for (auto _ : state) {
    state.PauseTiming();
    const std::string dir = FreshBenchDataDir();
    std::unique_ptr<engine::Engine> engine;
    state.ResumeTiming();
    if (!BootToMainMenu(engine, dir)) state.SkipWithError("the main menu did not open");
    state.PauseTiming();
    engine.reset();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ColdStartToMainMenu)->Unit(benchmark::kMillisecond);

void BM_MainMenuFrameUpdate(benchmark::State& state) {
  engine::Log::SetConsole(false);
  RecordingHostBridge host;
  ScopedHostBridge bridge(host);
  const std::string dir = FreshBenchDataDir();
  std::unique_ptr<engine::Engine> engine;
  if (!BootToMainMenu(engine, dir)) state.SkipWithError("the main menu did not open");
  engine->StepSeconds(2);  // let the menu's opening animations settle
  for (auto _ : state) engine->Step();
  state.counters["resident_MB"] = ResidentMegabytes();
  engine.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MainMenuFrameUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
