// The real game booted headless with the manual clock, offline, on a fresh data folder: what the
// start-up and level benchmarks measure from.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/services/http_client.h"
#include "shell/UIManager.h"

/// Resident memory of this process now, in MiB.
inline double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// The highest resident memory of this process so far, in MiB.
inline double PeakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

/// A new, empty data folder under /tmp.
inline std::string FreshBenchDataDir() {
  char tmpl[] = "/tmp/bt-bench-XXXXXX";
  return mkdtemp(tmpl);
}

/// The main menu is shown.
inline bool MainMenuShown() {
  UIManager* manager = UIManager::Instance.get();
  engine::Node* panel = manager ? manager->node()->Find("PanelMain") : nullptr;
  return panel && panel->activeSelf();
}

/// Creates the engine on `dataDir` (off-screen, or with a window), loads the loading scene and runs
/// frames until the main menu shows; false when it does not.
inline bool BootToMainMenu(std::unique_ptr<engine::Engine>& engine, const std::string& dataDir,
                           bool headless = true) {
  engine::EngineDef def;
  def.headless = headless;
  def.manualClock = true;
  def.dataDir = dataDir;
  def.randomSeed = 7;  // the same game every run
  engine = std::make_unique<engine::Engine>(def);
  if (!engine->scenes().LoadScene("loading")) return false;
  for (int i = 0; i < 600 && !MainMenuShown(); ++i) {
    engine->Get<engine::HttpClient>().Poll(0);
    engine->Step();
  }
  return MainMenuShown();
}
