// Template and scene files: any text read as a node tree with the engine's components, then copied
// the way a scene load and Instantiate copy it. A file that does not read must give a log line and
// no tree, never a crash or a leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../engine/src/core/node_lifecycle.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "fuzz_log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PrepareLogForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::Node* proto = engine::Templates::Parse(text, "fuzz");
  if (!proto) return 0;
  // A copy outside any scene, as a nested template is copied: references remapped into the copy.
  engine::Node* holder = engine::NodeLifecycle::NewDetached("holder");
  engine::Instantiate(proto, holder);
  delete holder;
  delete proto;
  return 0;
}
