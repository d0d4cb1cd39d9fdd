// The desktop launcher shared by the game and the engine demo: options, engine set-up, the window
// loop, the headless runner with the automation driver, and the scripted tour.
#pragma once

#include <string>

/// What a launcher starts when the command line says nothing else.
struct LauncherDefaults {
  std::string title;      ///< program name for --help and the window
  std::string assetsDir;  ///< packed resources
  std::string scene;      ///< first scene to load
  /// Script command that opens a level (`--level N` runs it with N before anything else); empty
  /// when the program has no levels.
  std::string openLevelCommand;
  /// Script command that chooses the next ads' outcome and length (`--ad OUTCOME` and
  /// `--ad-seconds S` run it before anything else); empty when the program has no ads.
  std::string adCommand;
};

/// Parses the command line and runs; returns the process exit code.
int RunLauncher(int argc, char** argv, const LauncherDefaults& defaults);
