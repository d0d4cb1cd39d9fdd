// Script commands of the level framework (added to the automation driver's language):
//   level N                  opens level N over the main menu, as the level select's typed jump does
//   expect marker right|error  the play panel shows that marker
//   expect playing           the level runs on: no result, no win panel
//   expect reload            the level was placed again since `level` or the previous `expect reload`
//   expect position TARGET X Y  TARGET's anchored position, within half a pixel
//   contact-sheet FILE       every level of the order opened and won, one labelled PNG of them all
//   sprite-sheet FOLDER FILE every SVG under an assets folder on one labelled PNG
#pragma once

#include <string>

namespace engine {
class ScriptDriver;
}

namespace LevelScriptCommands {

/// The solution script of a level name ("10" -> assets/Level/Solutions/Game10.txt).
std::string SolutionPath(const std::string& levelName);
/// Opens level `level` like the `level` command; false with the reason in `why`.
bool OpenLevel(engine::ScriptDriver& driver, int level, std::string& why);

}  // namespace LevelScriptCommands
