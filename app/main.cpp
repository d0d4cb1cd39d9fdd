// brainteaser: the game on the desktop.
#include "launcher.h"

int main(int argc, char** argv) {
  return RunLauncher(argc, argv, {"brainteaser", std::string(BT_SOURCE_DIR) + "/assets", "loading", "level", "ad"});
}
