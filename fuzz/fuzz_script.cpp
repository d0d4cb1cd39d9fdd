// The automation script language: any text run line by line by the driver against a running headless
// engine with a small scene (a canvas, a button, a label, an input field). A bad line must fail with
// its message, never crash. Screenshot lines are left out: the harness writes no files.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "engine/automation/script_driver.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "fuzz_log.h"

namespace {

const char* const kScene = R"({"name": "fuzz", "children": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Btn", "rect": {"size": [200, 80]}, "components": [{"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Canvas/Label", "component": "Text", "method": "SetText",
                                      "arg": "clicked"}]}]},
    {"name": "Label", "rect": {"pos": [0, 200], "size": [300, 60]}, "components": [{"type": "Text", "text": "0"}]},
    {"name": "Field", "rect": {"pos": [0, -200], "size": [300, 60]}, "components": [{"type": "Image"},
      {"type": "InputField"}]}]}]})";

engine::Engine* FuzzEngine() {
  static engine::Engine* running = [] {
    PrepareLogForFuzzing();
    auto* e = new engine::Engine(engine::EngineDef{});
    engine::Scene* scene = e->scenes().CreateScene("fuzz");
    engine::Node* proto = engine::Templates::Parse(kScene, "fuzz scene");
    if (proto) {
      for (engine::Node* top : proto->children()) engine::Instantiate(top, scene->root());
      delete proto;
    }
    return e;
  }();
  return running;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine* e = FuzzEngine();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string line, script;
  for (int n = 0; n < 32 && std::getline(in, line); ++n) {
    if (line.find("screenshot") != std::string::npos) continue;
    script += line + "\n";
  }
  engine::ScriptDriver driver(*e);
  std::istringstream lines(script);
  driver.RunScript(lines, "fuzz");
  if (e->paused()) e->SetPaused(false);
  return 0;
}
