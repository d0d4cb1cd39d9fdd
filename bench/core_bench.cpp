// Core costs: instantiating a 200-node template, a key-value store write, the Update pass of a
// 2,000-node tree (no drawing).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/services/key_value_store.h"

using namespace engine;

namespace {

// A 200-node panel-like template: 40 rows of a frame, an icon, a label, a button and its caption.
std::string Template200() {
  std::string rows;
  for (int i = 0; i < 40; ++i) {
    // JSON allows no trailing comma, so each row but the first puts one before itself.
    if (i) rows += ",";
    // The raw string is cut twice to insert the row number. A row is five nodes (itself, Icon,
    // Label, Go, Caption), so 40 rows make 200 under the Panel root.
    rows += R"({"name":"Row)" + std::to_string(i) +
            R"(","rect":{"size":[600,80]},"components":[{"type":"Image"}],"children":[
      {"name":"Icon","components":[{"type":"Image"}]},
      {"name":"Label","components":[{"type":"Text","text":"第)" +
            std::to_string(i) + R"(关"}]},
      {"name":"Go","components":[{"type":"Image"},{"type":"Button"}],"children":[
        {"name":"Caption","components":[{"type":"Text","text":"开始"}]}]}]})";
  }
  return R"({"name":"Panel","components":[{"type":"Canvas"}],"children":[)" + rows + "]}";
}

void BM_Instantiate200NodeTemplate(benchmark::State& state) {
  Engine engine;
  // Parsed once, outside the timing. It is never given a parent, so this function deletes it at
  // the end.
  Node* proto = Templates::Parse(Template200(), "bench");
  Node* parent = Node::Create("parent");
  for (auto _ : state) {
    Node* copy = Instantiate(proto, parent);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    // Removed with the timer paused, so that every copy is made under an empty parent.
    DestroyImmediate(copy);
    state.ResumeTiming();
  }
  delete proto;
}
BENCHMARK(BM_Instantiate200NodeTemplate)->Unit(benchmark::kMicrosecond);

void BM_StoreWrite(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "bt-bench-store";
  // The folder name is fixed, so remains of an earlier run are cleared before the store opens.
  std::filesystem::remove_all(dir);
  {
    // The inner block destroys the store before its folder is removed.
    KeyValueStore store(dir.string());
    int i = 0;
    // The 64 keys are used in turn: write 64 returns to KEY_0 with 64 in place of 0. The comma
    // operator raises i only after the call.
    for (auto _ : state) store.SetInt("KEY_" + std::to_string(i % 64), i), ++i;  // each write a new value
    state.counters["writes"] = static_cast<double>(store.writeCount());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreWrite)->Iterations(10000)->Unit(benchmark::kMicrosecond);

class Ticker : public Component {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

void BM_Update2000NodeTree(benchmark::State& state) {
  Engine engine;
  Node* root = Node::Create("root");
  for (int i = 0; i < 200; ++i) {
    Node* row = Node::Create("row", root);
    row->AddComponent<Ticker>();
    // Nine cells and their row make ten nodes, so 200 rows give 2,000 below the root, and only the
    // rows carry a Ticker.
    for (int k = 0; k < 9; ++k) Node::Create("cell", row);
  }
  // An untimed step first keeps the first frame after creation out of the figures.
  engine.Step();
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_Update2000NodeTree)->Unit(benchmark::kMicrosecond);

}  // namespace
