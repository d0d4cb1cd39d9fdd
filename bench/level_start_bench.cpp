// Starting a level headless in the booted game: the play panel's StartLevel (template from the cache
// or, cold, from its file; the copy under the content area; SetLevelInfo and the load-time check).
// The frame that frees the previous level runs outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/DesktopAdStage.h"
#include "booted_game.h"
#include "engine/automation/script_driver.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/render/font.h"
#include "engine/render/raster_budget.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/services/http_client.h"
#include "levels/DataManager.h"
#include "levels/LevelScriptCommands.h"
#include "levels/UIPanelGame.h"
#include "platform/HostBridge.h"
#include "platform/RecordingHostBridge.h"
#include "shell/UIManager.h"
#include "shell/UserData.h"

namespace {

struct BootedGame {
  std::string dir;
  std::unique_ptr<engine::Engine> engine;
  UIPanelGame* game = nullptr;

  bool Boot() {
    dir = FreshBenchDataDir();
    if (!BootToMainMenu(engine, dir)) return false;
    engine::Node* panel = UIManager::OpenUI("PanelGame", false);
    game = panel ? panel->GetComponent<UIPanelGame>() : nullptr;
    return game != nullptr;
  }
  ~BootedGame() {
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

int LevelOf(const std::string& name) {
  DataManager& data = DataManager::Instance();
  for (int level = 1; level <= data.LevelCount(); ++level)
    if (data.GetLevelPrefabName(level) == name) return level;
  return 0;
}

void RunLevelStart(benchmark::State& state, bool cold) {
  engine::Log::SetConsole(false);
  RecordingHostBridge host;
  ScopedHostBridge bridge(host);
  BootedGame booted;
  if (!booted.Boot()) return state.SkipWithError("the game did not boot");
  const int level = LevelOf("10");
  if (level == 0) return state.SkipWithError("no level Game10 in the order");
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      engine::Templates::ClearCache();
      state.ResumeTiming();
    }
    booted.game->StartLevel(level);
    state.PauseTiming();
    if (!booted.game->_gameBase) {
      state.SkipWithError("the level did not start");
      break;
    }
    booted.engine->Step();  // frees the previous copy
    state.ResumeTiming();
  }
}

void BM_LevelStartCached(benchmark::State& state) { RunLevelStart(state, false); }
BENCHMARK(BM_LevelStartCached)->Unit(benchmark::kMicrosecond);

void BM_LevelStartFromFile(benchmark::State& state) { RunLevelStart(state, true); }
BENCHMARK(BM_LevelStartFromFile)->Unit(benchmark::kMicrosecond);

}  // namespace

// Every level of the order played by its solution in one process, a screenshot-sized draw at each
// win: the peak resident memory of the whole session (bound: 60 MB), the pictures held at its end,
// the most the raster budget held and the most one frame used, and the font faces open.
void BM_EveryLevelInOneProcess(benchmark::State& state) {
  engine::Log::SetConsole(getenv("BT_LOG") != nullptr);
  RecordingHostBridge host;
  ScopedHostBridge bridge(host);
  // The wins on the way call for full-screen videos; here they never come, so no overlay covers the
  // next level.
  struct NoVideos {
    DesktopAdStage::NextAds before = DesktopAdStage::next;
    NoVideos() { DesktopAdStage::next.outcome = DesktopAdStage::Outcome::NoAnswer; }
    ~NoVideos() { DesktopAdStage::next = before; }
  } noVideos;
  for (auto _ : state) {
    BootedGame booted;
    if (!booted.Boot()) return state.SkipWithError("the game did not boot");
    // A player who answered the privacy question: no consent panel over the levels.
    UserData::AgreePrivacy();
    if (engine::Node* privacy = UIManager::Instance->node()->Find("PanelPrivacy")) privacy->SetActive(false);
    DataManager& data = DataManager::Instance();
    engine::ScriptDriver driver(*booted.engine);
    int played = 0;
    for (int level = 1; level <= data.LevelCount(); ++level) {
      std::string why;
      if (!LevelScriptCommands::OpenLevel(driver, level, why)) return state.SkipWithError(why.c_str());
      if (!driver.RunFile(LevelScriptCommands::SolutionPath(data.GetLevelPrefabName(level))))
        return state.SkipWithError(driver.error().c_str());
      booted.engine->Get<engine::Renderer>().DrawOffscreen();
      ++played;
    }
    state.counters["levels"] = played;
    state.counters["pictures_MB"] = static_cast<double>(engine::Texture::liveBytes()) / (1 << 20);
    state.counters["rasters_peak_MB"] = static_cast<double>(engine::RasterBudget::peakBytes()) / (1 << 20);
    state.counters["frame_peak_MB"] = static_cast<double>(engine::RasterBudget::peakFrameBytes()) / (1 << 20);
    state.counters["font_faces"] = engine::Fonts::openFaces();
  }
  state.counters["peak_resident_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_EveryLevelInOneProcess)->Unit(benchmark::kMillisecond)->Iterations(1);
