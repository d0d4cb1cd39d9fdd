// Pointer hit tests and a whole tap through the dispatch, over a deep interface tree: nested panels,
// each holding a few images, with the point under the innermost one.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/hit_test.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {

// `depth` nested panels, each with an image and three sibling images off the tapped point.
void BuildTree(int depth) {
  engine::Node* parent = engine::Node::Create("Canvas");
  parent->AddComponent<engine::Canvas>();
  for (int d = 0; d < depth; ++d) {
    for (int s = 0; s < 3; ++s) {
      engine::Node* side = engine::Node::Create("Side", parent);
      side->SetSize({40, 40});
      side->SetLocalPosition({float(-300 + 60 * s), -500, 0});
      side->AddComponent<engine::Image>();
    }
    engine::Node* panel = engine::Node::Create("Panel", parent);
    panel->SetSize({600, 600});
    panel->rect().localEuler = {0, 0, 1};  // a little turn so every level has a real matrix
    panel->AddComponent<engine::Image>();
    parent = panel;
  }
}

void BM_HitTestDeepTree(benchmark::State& state) {
  engine::Engine e;
  e.scenes().CreateScene("Bench");
  BuildTree(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine::HitTest({360, 640}));
  state.SetLabel(std::to_string(state.range(0) * 4) + " graphics");
}
BENCHMARK(BM_HitTestDeepTree)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// A press frame and a release frame: hit tests, handler lookups up the tree, enter and exit.
void BM_TapDispatchDeepTree(benchmark::State& state) {
  engine::Engine e;
  e.scenes().CreateScene("Bench");
  BuildTree(static_cast<int>(state.range(0)));
  auto& input = e.Get<engine::InputSystem>();
  for (auto _ : state) {
    input.PressFinger(0, {360, 640});
    e.Step();
    input.ReleaseFinger(0);
    e.Step();
  }
}
BENCHMARK(BM_TapDispatchDeepTree)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
