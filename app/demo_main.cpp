// engine_demo: the engine's demo scene (buttons, drag and drop, a tween, two fingers, a contact).
#include "launcher.h"

int main(int argc, char** argv) {
  return RunLauncher(argc, argv,
                     {"engine_demo", std::string(BT_SOURCE_DIR) + "/tests/demo/assets", "demo", ""});
}
