// The real game booted headless with the manual clock, offline, on a fresh data folder: what the
// start-up and level benchmarks measure from.
#pragma once

#include <stdlib.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/services/http_client.h"
#include "shell/UIManager.h"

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
  engine = std::make_unique<engine::Engine>(def);
  if (!engine->scenes().LoadScene("loading")) return false;
  for (int i = 0; i < 600 && !MainMenuShown(); ++i) {
    engine->Get<engine::HttpClient>().Poll(0);
    engine->Step();
  }
  return MainMenuShown();
}
