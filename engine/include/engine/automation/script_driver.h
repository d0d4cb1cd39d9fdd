// The automation driver: runs a script of one command a line against the running engine (advance
// time, tap, drag, several fingers, tilt, back key, pause/resume, screenshots, expectations). It is
// also the harness the tests use. The command language is documented in the README.
#pragma once

#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Engine;
class Node;

class ScriptDriver {
 public:
  /// A command the game adds to the language: gets the driver and the rest of the line; false with
  /// the reason in `why` fails the script there.
  using Command = std::function<bool(ScriptDriver& driver, const std::string& args, std::string& why)>;
  /// Adds a command to every driver; a name "expect WHAT" adds an expectation. The same name again
  /// replaces the earlier one.
  static void AddCommand(const std::string& name, Command command);

  explicit ScriptDriver(Engine& engine);

  /// Folder that relative screenshot paths are written to (created when needed).
  std::string screenshotDir = ".";
  /// When set, every screenshot also runs the readability check (`expect readable`).
  bool checkReadability = false;

  /// Runs every line of `script`; stops at the first failure. `name` labels messages.
  bool RunScript(std::istream& script, const std::string& name);
  /// Runs a script file ("-" reads standard input).
  bool RunFile(const std::string& path);
  /// Runs one command line (comments and blank lines do nothing).
  bool Run(const std::string& line);
  /// Runs several lines; convenient in tests.
  bool RunLines(const std::vector<std::string>& lines);
  /// Why the last command failed (script line and what was found).
  const std::string& error() const { return error_; }
  /// True after `expect quit` saw the game quit.
  bool finished() const { return finished_; }
  /// Screenshots written so far.
  const std::vector<std::string>& screenshots() const { return screenshots_; }

  /// Resolves a TARGET: a node path from a scene root, a path that starts with a panel (any node)
  /// name, or "@Handler" / "Node@Handler" for the first active, hit-testable button bound to Handler.
  Node* FindTarget(const std::string& target) const;
  /// Screen point (reference pixels) at the centre of a node's rectangle.
  static Vec2 CenterOnScreen(const Node* node);

 private:
  bool Fail(const std::string& what);
  bool RunAdded(const std::string& name, const std::string& args, bool& found);
  /// True (and the error set) once the game stopped with an error: no later line can pass.
  bool Stopped();
  bool Step(float seconds);
  Node* Require(const std::string& target);
  /// The screen point a finger aims at on `target` (its centre plus `offset`); fails, naming what
  /// would take the hit, when that point is off the screen or the topmost hit-testable element there
  /// is neither the target nor inside it.
  bool Aim(const Node* target, Vec2 offset, Vec2& point);
  static bool OnScreen(Vec2 p);
  /// Fails listing what FindReadabilityFaults finds on the screen now.
  bool CheckReadable();
  static std::string PointText(Vec2 p);

  Engine& engine_;
  std::string error_;
  std::string line_;
  int lineNumber_ = 0;
  std::string scriptName_ = "script";
  size_t logMark_ = 0;
  size_t soundMark_ = 0;
  int vibrationMark_ = 0;
  bool finished_ = false;
  std::vector<std::string> screenshots_;
};

}  // namespace engine
