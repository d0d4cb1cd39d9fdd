/*
 * Turns the command line into one engine run and an exit code. Options are parsed first, then the
 * mode is settled: a window, an off-screen script, or the tour when neither a script nor a level
 * is asked for and the run is headless or has no display. The engine is then built, the first
 * scene loaded, and the ad and level commands go through the same driver that later plays the
 * script, so each step relies on the one before it.
 */
#include "launcher.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/automation/script_driver.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/private_files.h"
#include "engine/core/scene.h"
#include "engine/render/main_loop.h"

namespace {

// An empty variable counts as unset. With only HOME=/home/user the result is
// /home/user/.local/share/brainteaser; with neither variable it is ./brainteaser, relative to the
// working directory.
std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path base =
      xdg && *xdg ? xdg : (home && *home ? std::filesystem::path(home) / ".local/share" : ".");
  return (base / "brainteaser").string();
}

// Looks only at the environment for X11 or Wayland and opens no connection.
bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

int RunLauncher(int argc, char** argv, const LauncherDefaults& defaults) {
  CLI::App app{defaults.title};
  bool headless = false;
  std::string script, dataDir = DefaultDataDir(), appId, appVersion, assets = defaults.assetsDir,
                      scene = defaults.scene, shots = "out/tour";
  uint32_t seed = 0;
  int level = 0;
  app.add_flag("--headless", headless, "run off-screen, without a window");
  app.add_option("--script", script, "drive the game with a script file ('-' = standard input)");
  app.add_option("--data-dir", dataDir, "folder for the store, caches and logs");
  app.add_option("--app-id", appId, "simulate another installed application identifier");
  app.add_option("--app-version", appVersion, "simulate another installed version name");
  app.add_option("--assets", assets, "packed resources folder");
  app.add_option("--scene", scene, "first scene");
  app.add_option("--screenshots", shots, "folder for screenshots of scripts and the tour");
  app.add_option("--seed", seed, "seed of the random service (0 = from the clock)");
  if (!defaults.openLevelCommand.empty())
    app.add_option("--level", level,
                   "open this level first, as a returning player (1 = the first of the order)");
  std::string adOutcome = "complete";
  float adSeconds = 5;
  if (!defaults.adCommand.empty()) {
    app.add_option("--ad", adOutcome, "what the next ads do: complete, skip, fail or none")
        ->check(CLI::IsMember({"complete", "skip", "fail", "none"}));
    app.add_option("--ad-seconds", adSeconds, "length of an ad video in seconds")
        ->check(CLI::Range(0.0f, 600.0f));
  }
  // The macro returns from this function on --help or a bad option, so nothing below has touched
  // the disk by then.
  CLI11_PARSE(app, argc, argv);
  // The emptiness test must come first: CLI11 throws when asked to count an option that was never
  // added.
  const bool openLevel = !defaults.openLevelCommand.empty() && app.count("--level") > 0;

  // Without a display the game plays its scripted tour off-screen. The tour is a first session: it
  // runs on a fresh data folder of its own unless one is given.
  bool tour = script.empty() && !openLevel && (headless || !HasDisplay());
  if (openLevel && !HasDisplay()) headless = true;
  std::string tourDataDir;
  if (tour) {
    headless = true;
    script = assets + "/Scripts/tour.txt";
    if (app.get_option("--data-dir")->count() == 0) {
      std::string pattern = (std::filesystem::temp_directory_path() / "brainteaser-tour-XXXXXX").string();
      // mkdtemp writes the real folder name over the X's in place, so pattern then holds the path.
      // On failure tourDataDir stays empty and nothing is removed at exit.
      if (mkdtemp(pattern.data())) dataDir = tourDataDir = pattern;
    }
  }

  engine::EngineDef def;
  def.headless = headless;
  def.manualClock = headless;
  def.assetsDir = assets;
  def.dataDir = dataDir;
  def.appId = appId;
  def.appVersion = appVersion;
  def.randomSeed = seed;
  // The data folder is the player's only (tightened after the log opens, so the file tells it too); a
  // log that cannot be opened is reported and the game runs on without it.
  engine::Log::SetFile((std::filesystem::path(dataDir) / "logs" / "game.log").string());
  engine::EnsurePrivateFolder(dataDir);

  // The tour's own data folder goes once the engine has closed its store.
  struct RemoveOnExit {
    // Declared before the engine because locals are destroyed in reverse order; an empty dir means
    // there is nothing to delete.
    std::string dir;
    ~RemoveOnExit() {
      std::error_code ignored;
      if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }
  } tourData{tourDataDir};

  engine::Engine engine(def);
  if (!engine.scenes().LoadScene(scene)) {
    std::cerr << "cannot load the first scene \"" << scene << "\" from " << assets << "\n";
    return engine::Engine::kExitDamagedResource;
  }

  engine::ScriptDriver driver(engine);
  driver.screenshotDir = shots;
  // Either option is enough, and the other keeps its default: --ad skip sends "ad skip 5.000000"
  // when the command is "ad". It runs before the level opens, so the choice already holds there.
  if (!defaults.adCommand.empty() && (app.count("--ad") > 0 || app.count("--ad-seconds") > 0) &&
      !driver.Run(defaults.adCommand + " " + adOutcome + " " + std::to_string(adSeconds))) {
    std::cerr << driver.error() << "\n";
    return 1;
  }
  if (openLevel && !driver.Run(defaults.openLevelCommand + " " + std::to_string(level))) {
    std::cerr << driver.error() << "\n";
    return engine.exitCode() != 0 ? engine.exitCode() : 1;
  }

  if (!headless) {
    engine::RunMainLoop(engine);
    if (engine.exitCode() != 0) std::cerr << "the game stopped: " << engine.exitMessage() << "\n";
    return engine.exitCode();
  }
  // Only a headless run with --level and no script gets here with an empty script; opening the
  // level was the whole job.
  if (script.empty()) return 0;

  bool ok = driver.RunFile(script);
  if (!ok) {
    std::cerr << driver.error() << "\n";
    // The engine's own exit code wins, and 1 stands for a script that failed while the engine
    // reported nothing.
    return engine.exitCode() != 0 ? engine.exitCode() : 1;
  }
  if (tour) {
    std::cout << "tour screenshots: " << std::filesystem::absolute(shots).string() << "\n";
    for (const auto& s : driver.screenshots()) std::cout << "  " << s << "\n";
  }
  return 0;
}
