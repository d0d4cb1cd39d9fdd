// Headless, offline start-up of the real game: from the engine's creation and the loading scene to
// the main menu on a fresh data folder, then one main-menu frame's update (headless frames do not
// draw) and the resident memory at the main menu.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/services/http_client.h"
#include "platform/HostBridge.h"
#include "platform/RecordingHostBridge.h"
#include "shell/UIManager.h"

namespace {

std::string FreshDataDir() {
  char tmpl[] = "/tmp/bt-bench-XXXXXX";
  return mkdtemp(tmpl);
}

bool MainMenuShown() {
  UIManager* manager = UIManager::Instance.get();
  engine::Node* panel = manager ? manager->node()->Find("PanelMain") : nullptr;
  return panel && panel->activeSelf();
}

// Boots the game to the main menu; false when it did not get there.
bool BootToMainMenu(std::unique_ptr<engine::Engine>& engine, const std::string& dataDir) {
  engine::EngineDef def;
  def.headless = true;
  def.manualClock = true;
  def.dataDir = dataDir;
  engine = std::make_unique<engine::Engine>(def);
  if (!engine->scenes().LoadScene("loading")) return false;
  for (int i = 0; i < 600 && !MainMenuShown(); ++i) {
    engine->Get<engine::HttpClient>().Poll(0);
    engine->Step();
  }
  return MainMenuShown();
}

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_ColdStartToMainMenu(benchmark::State& state) {
  engine::Log::SetConsole(false);
  RecordingHostBridge host;
  ScopedHostBridge bridge(host);
  for (auto _ : state) {
    state.PauseTiming();
    const std::string dir = FreshDataDir();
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
  const std::string dir = FreshDataDir();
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
