// Tween costs: 1,000 tweens running at once for one second of engine time (60 frames), on nodes
// under a canvas, and the creation of that many tweens with their chained settings.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

constexpr int kTweens = 1000;

std::vector<Node*> MakeNodes(Node* canvas) {
  std::vector<Node*> nodes;
  for (int i = 0; i < kTweens; ++i) nodes.push_back(Node::Create("item", canvas));
  return nodes;
}

// A mix like a busy menu: moves, pulses, turns and a value with a callback.
void StartTweens(const std::vector<Node*>& nodes, float& sink) {
  for (int i = 0; i < kTweens; ++i) {
    Node* n = nodes[i];
    switch (i % 4) {
      case 0:
        Tween::MoveLocal(n, {float(i % 720), 400, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
        break;
      case 1:
        Tween::Scale(n, {1.2f, 1.2f, 1}, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
        break;
      case 2:
        Tween::RotateBy(n, {0, 0, 360}, 1).SetEase(Ease::Linear).SetLoops(-1);
        break;
      case 3:
        Tween::Float(0, 1, 0.25f, [&sink](float v) { sink += v; }).SetTarget(n).SetLoops(-1, LoopType::Yoyo);
        break;
    }
  }
}

void BM_ThousandTweensForOneSecond(benchmark::State& state) {
  Engine e;
  Node* canvas = Node::Create("Canvas");
  canvas->SetLocalScale({0.01f, 0.01f, 0.01f});
  std::vector<Node*> nodes = MakeNodes(canvas);
  float sink = 0;
  StartTweens(nodes, sink);
  for (auto _ : state) e.StepFrames(60);
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * kTweens * 60);  // tween steps
}
BENCHMARK(BM_ThousandTweensForOneSecond)->Unit(benchmark::kMillisecond);

void BM_StartAndKillThousandTweens(benchmark::State& state) {
  Engine e;
  Node* canvas = Node::Create("Canvas");
  std::vector<Node*> nodes = MakeNodes(canvas);
  float sink = 0;
  for (auto _ : state) {
    StartTweens(nodes, sink);
    e.Step();  // first phase: every tween starts
    Tween::KillAll();
    e.Step();  // frees the slots
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_StartAndKillThousandTweens)->Unit(benchmark::kMillisecond);

}  // namespace
