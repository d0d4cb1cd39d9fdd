/*
 * Adds commands to the automation driver that open levels, check what the play panel shows and
 * draw labelled picture sheets. A handler reports failure by returning false with the reason in
 * `why`. OpenLevel is the shared path: it waits for the main menu, clears other panels out of the
 * way, starts the level and then reads the play panel back to confirm it. It also stores the
 * placement counter that `expect reload` compares with later. The contact sheet goes through
 * OpenLevel for each level of the order and then runs that level's solution script.
 */
#include "levels/LevelScriptCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/automation/script_driver.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/render/contact_sheet.h"
#include "engine/ui/text.h"
#include "levels/DataManager.h"
#include "levels/UIPanelGame.h"
#include "levels/UIPanelLevelSelect.h"
#include "levels/UIPanelWin.h"
#include "shell/UIManager.h"

namespace {

namespace fs = std::filesystem;

// Level copies placed by the play panel when `level` or `expect reload` last looked.
int levelStartsSeen = 0;

// A target that is not found counts as not shown, so callers need no separate test for it.
bool ScriptShows(const engine::ScriptDriver& driver, const std::string& target) {
  engine::Node* n = driver.FindTarget(target);
  return n && n->activeInHierarchy();
}

// Advances frames until `done` holds, at most `seconds`.
template <class Done>
bool ScriptStepUntil(engine::ScriptDriver& driver, float seconds, Done done) {
  // Counts 60 frames to a second, so 10 seconds is at most 600 frames. `done` is tested before
  // each frame, so nothing advances when it already holds, and once more at the end; it must
  // therefore be free of side effects.
  for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) driver.Run("frames 1");
  return done();
}

bool ScriptRunLine(engine::ScriptDriver& driver, const std::string& line, std::string& why) {
  if (driver.Run(line)) return true;
  why = driver.error();
  return false;
}

// Gives an empty string while the toast is hidden, so that text left from an earlier toast is not
// reported as the reason for a new failure.
std::string ScriptToastText(const engine::ScriptDriver& driver) {
  engine::Node* msg = driver.FindTarget("PanelHintMessage/Msg");
  auto* text = msg && msg->activeInHierarchy() ? msg->GetComponent<engine::Text>() : nullptr;
  return text ? text->GetText() : std::string();
}

// A returning player: the game has started and the main menu is up (the level order is read by
// then); the privacy question, if it is asked, is answered with the tick and "agree" later.
bool ScriptWaitForMainMenu(engine::ScriptDriver& driver, std::string& why) {
  if (ScriptStepUntil(driver, 10, [&] { return ScriptShows(driver, "PanelMain"); })) return true;
  why = "the main menu did not open";
  return false;
}

bool OpenLevelScriptCommand(engine::ScriptDriver& driver, const std::string& args, std::string& why) {
  std::optional<int> level = UIPanelLevelSelect::ParseLevel(args);
  if (!level) {
    why = "level needs a level number, not \"" + args + "\"";
    return false;
  }
  return LevelScriptCommands::OpenLevel(driver, *level, why);
}

bool MarkerScriptExpectation(engine::ScriptDriver&, const std::string& args, std::string& why) {
  UIPanelGame* game = UIPanelGame::Instance.get();
  if (!game || (args != "right" && args != "error")) {
    why = game ? "expect marker right|error" : "no play panel";
    return false;
  }
  engine::Node* marker = (args == "right" ? game->objOK : game->objError).get();
  if (marker && marker->activeInHierarchy()) return true;
  why = "the " + args + " marker is not shown";
  return false;
}

// The outcome is read back from `why`, which must be empty on entry. A result is looked at before
// the win panel, because a level can already be won while that panel is still to come.
bool PlayingScriptExpectation(engine::ScriptDriver& driver, const std::string&, std::string& why) {
  UIPanelGame* game = UIPanelGame::Instance.get();
  GameBase* level = game ? game->_gameBase.get() : nullptr;
  if (!level || !game->node()->activeInHierarchy())
    why = "no level is being played";
  else if (level->HasResult())
    why = level->bWin ? "the level is won" : "the level is restarting";
  else if (ScriptShows(driver, "PanelWin"))
    why = "the win panel is shown";
  return why.empty();
}

bool ReloadScriptExpectation(engine::ScriptDriver&, const std::string&, std::string& why) {
  int starts = UIPanelGame::levelStarts;
  // Reads the counter and moves the mark in one step, so each placement satisfies one check only:
  // with 3 seen and 5 placed the difference is 2, and a second check right after gets 0 and fails.
  int since = starts - std::exchange(levelStartsSeen, starts);
  if (since > 0) return true;
  why = "the level was not placed again";
  return false;
}

bool PositionScriptExpectation(engine::ScriptDriver& driver, const std::string& args, std::string& why) {
  std::istringstream in(args);
  std::string target;
  float x = 0, y = 0;
  if (!(in >> target >> x >> y)) {
    why = "expect position TARGET X Y";
    return false;
  }
  engine::Node* n = driver.FindTarget(target);
  if (!n) {
    why = "target not found: " + target;
    return false;
  }
  engine::Vec2 at = n->rect().anchoredPosition;
  // The tolerance includes its limit and applies to each axis separately: for an expected x of
  // 100, 100.5 passes and 101 does not.
  if (std::fabs(at.x - x) <= 0.5f && std::fabs(at.y - y) <= 0.5f) return true;
  char found[64];
  std::snprintf(found, sizeof found, "is at %.1f %.1f", at.x, at.y);
  why = target + " " + found;
  return false;
}

fs::path ScriptScreenshotPath(const engine::ScriptDriver& driver, const std::string& file) {
  fs::path p(file);
  return p.is_relative() ? fs::path(driver.screenshotDir) / p : p;
}

bool ContactSheetScriptCommand(engine::ScriptDriver& driver, const std::string& args, std::string& why) {
  if (args.empty()) {
    why = "contact-sheet FILE";
    return false;
  }
  // With the screenshot folder "shots" and the argument "all.png", the sheet becomes shots/all.png
  // and the single pictures go to shots/all-levels.
  fs::path sheet = ScriptScreenshotPath(driver, args);
  // Absolute, as the screenshot command would put a relative path below the screenshot folder again.
  fs::path shots = fs::absolute(sheet.parent_path() / (sheet.stem().string() + "-levels"));
  std::error_code ec;
  fs::create_directories(shots, ec);
  if (!ScriptWaitForMainMenu(driver, why)) return false;
  DataManager& data = DataManager::Instance();
  if (data.LevelCount() == 0) {
    why = "the level order is empty";
    return false;
  }
  std::vector<engine::SheetTile> tiles;
  std::string failed;
  // A level that fails does not end the run: it still gets a tile, with the failure in its label,
  // and the loop goes on to the next one.
  for (int level = 1; level <= data.LevelCount(); ++level) {
    const std::string name = "Game" + data.GetLevelPrefabName(level);
    char prefix[16];
    // Padding to three digits keeps the files in level order when sorted by name: level 7 gives
    // "007-", which comes before "010-".
    std::snprintf(prefix, sizeof prefix, "%03d-", level);
    engine::SheetTile tile;
    tile.label = "No." + std::to_string(level) + " " + name;
    std::string problem;
    fs::path open = shots / (prefix + name + "-open.png"), win = shots / (prefix + name + "-win.png");
    if (!LevelScriptCommands::OpenLevel(driver, level, problem)) {
      tile.label += " (does not open)";
    } else {
      ScriptRunLine(driver, "screenshot " + open.string(), problem);
      tile.pictures.push_back(open.string());
      // The script running through is not enough; the win panel must also be up, as a solution can
      // finish without winning the level.
      if (driver.RunFile(LevelScriptCommands::SolutionPath(data.GetLevelPrefabName(level))) &&
          ScriptShows(driver, "PanelWin")) {
        driver.Run("wait 0.5");  // the win panel has settled
        ScriptRunLine(driver, "screenshot " + win.string(), problem);
        tile.pictures.push_back(win.string());
      } else {
        problem = driver.error();
        tile.label += " (not won)";
      }
    }
    if (!problem.empty()) failed += "\n  level " + std::to_string(level) + " " + name + ": " + problem;
    tiles.push_back(std::move(tile));
  }
  // Written before failures are reported, so a run with failed levels still leaves a sheet to look
  // at.
  if (!engine::WriteContactSheet(tiles, {}, sheet.string())) {
    why = "could not write " + sheet.string();
    return false;
  }
  if (!failed.empty()) why = "levels that did not open or win:" + failed;
  return failed.empty();
}

bool SpriteSheetScriptCommand(engine::ScriptDriver& driver, const std::string& args, std::string& why) {
  std::istringstream in(args);
  std::string folder, file;
  if (!(in >> folder >> file)) {
    why = "sprite-sheet FOLDER FILE";
    return false;
  }
  fs::path dir = engine::Templates::ResourcePath(folder, "");
  std::vector<fs::path> svgs;
  std::error_code ec;
  // A folder that cannot be opened sets `ec` and ends the loop at once; the empty list is then
  // reported as having no pictures.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       ++it)
    if (it->path().extension() == ".svg") svgs.push_back(it->path());
  if (svgs.empty()) {
    why = "no SVG pictures under " + dir.string();
    return false;
  }
  // Directory iteration has no fixed order, so sorting keeps the tiles in the same places from run
  // to run.
  std::sort(svgs.begin(), svgs.end());
  std::vector<engine::SheetTile> tiles;
  // The label is the path below the folder without its extension, so "icons/star.svg" is labelled
  // "icons/star" and equal file names in different subfolders stay apart.
  for (const fs::path& svg : svgs)
    tiles.push_back({{svg.string()}, fs::relative(svg, dir, ec).replace_extension().string()});
  fs::path sheet = ScriptScreenshotPath(driver, file);
  fs::create_directories(sheet.parent_path(), ec);
  if (engine::WriteContactSheet(tiles, {6, 170, 170, 14}, sheet.string())) return true;
  why = "could not write " + sheet.string();
  return false;
}

// Initialising this constant runs the lambda during static initialisation, which registers the
// commands without a call from elsewhere. The value itself carries no information.
const bool levelScriptCommandsAdded = [] {
  engine::ScriptDriver::AddCommand("level", OpenLevelScriptCommand);
  engine::ScriptDriver::AddCommand("expect marker", MarkerScriptExpectation);
  engine::ScriptDriver::AddCommand("expect playing", PlayingScriptExpectation);
  engine::ScriptDriver::AddCommand("expect reload", ReloadScriptExpectation);
  engine::ScriptDriver::AddCommand("expect position", PositionScriptExpectation);
  engine::ScriptDriver::AddCommand("contact-sheet", ContactSheetScriptCommand);
  engine::ScriptDriver::AddCommand("sprite-sheet", SpriteSheetScriptCommand);
  return true;
}();

}  // namespace

namespace LevelScriptCommands {

std::string SolutionPath(const std::string& levelName) {
  return engine::Templates::ResourcePath("Level/Solutions/Game" + levelName, ".txt");
}

// The order of steps matters: the level count is usable only once the main menu is up, and the
// privacy question and an old win panel must be dealt with before a new level starts.
bool OpenLevel(engine::ScriptDriver& driver, int level, std::string& why) {
  if (!ScriptWaitForMainMenu(driver, why)) return false;
  DataManager& data = DataManager::Instance();
  if (level < 1 || level > data.LevelCount()) {
    why = "level " + std::to_string(level) + " is outside the order: levels 1 to " +
          std::to_string(data.LevelCount());
    return false;
  }
  // The player picks a level up with the phone held upright, whatever an earlier script left.
  driver.Run("tilt 0 -1 0");
  driver.Run("frames 2");
  // The tick is tapped before "agree", and a failed first tap skips the second, leaving its own
  // error in `why`.
  if (ScriptShows(driver, "PanelPrivacy") && !(ScriptRunLine(driver, "tap PanelPrivacy@ClickSelect", why) &&
                                               ScriptRunLine(driver, "tap PanelPrivacy@ClickAgree", why)))
    return false;
  // A win panel left open by the previous level: "next" when that is the level asked for (walking
  // the order), else it is closed so that no other level starts in between.
  bool started = false;
  if (engine::Node* win = driver.FindTarget("PanelWin"); win && win->activeInHierarchy()) {
    auto* panel = win->GetComponent<UIPanelWin>();
    // With level 4 on the win panel, a request for 5 taps "next", while a request for 7 or for 4
    // again closes the panel and opens the level directly.
    if (panel && panel->mLevel + 1 == level) {
      if (!(ScriptRunLine(driver, "tap PanelWin@ClickNextLevel", why) &&
            ScriptRunLine(driver, "wait 0.6", why)))
        return false;
      started = true;
    } else {
      UIManager::CloseUI(win);
      driver.Run("frames 1");
    }
  }
  if (!started) {
    UIPanelGame::Open(level);
    driver.Run("wait 0.6");  // the play panel has slid in
  }
  // Opening gives no result back, so success is read from the panel: it must be shown, be on the
  // requested number and hold a mini-game.
  UIPanelGame* game = UIPanelGame::Instance.get();
  GameBase* opened =
      game && game->node()->activeInHierarchy() && game->curLevel == level ? game->_gameBase.get() : nullptr;
  const std::string name = "Game" + data.GetLevelPrefabName(level);
  // The node's name is compared too, so a different mini-game under the right number is not
  // accepted. A toast still on screen is added to the reason.
  if (!opened || opened->node()->name() != name) {
    std::string toast = ScriptToastText(driver);
    why = "level " + std::to_string(level) + " (" + name + ") did not open" +
          (toast.empty() ? "" : ": " + toast);
    return false;
  }
  // Takes the current count as the starting point, so the placement just made does not satisfy the
  // next `expect reload`; only a later one does.
  levelStartsSeen = UIPanelGame::levelStarts;
  return true;
}

}  // namespace LevelScriptCommands
