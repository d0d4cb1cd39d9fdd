// One frame of a 2,000-node interface tree (panels of images and Chinese labels): the update pass
// and the off-screen draw measured apart, plus the draw order walk on its own.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

constexpr const char* kPanelSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60"><rect x="2" y="2" width="56" height="56" )"
    R"(rx="18" fill="#fff7e0" stroke="#e0a040" stroke-width="4"/></svg>)";
constexpr const char* kIconSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><circle cx="16" cy="16" r="14" )"
    R"(fill="#ffcc00" stroke="#cc8800" stroke-width="3"/></svg>)";

// Places a node by a plain rectangle. Both anchors and the pivot share one corner, so x and y are
// offsets from that corner of the parent and sizeDelta is the full size, not a difference from the
// parent's.
Node* Child(Node* parent, const char* name, Rect r) {
  Node* n = Node::Create(name, parent);
  n->rect().anchorMin = n->rect().anchorMax = n->rect().pivot = {0, 0};
  n->rect().anchoredPosition = {r.x, r.y};
  n->rect().sizeDelta = {r.width, r.height};
  return n;
}

// 100 cards of 20 nodes: a sliced frame, icons, a progress bar and labels, on a 5 x 20 grid.
struct Interface {
  // Members are constructed before the constructor's body runs, so the engine exists when the
  // sprites and nodes are made. As a local of each benchmark, it gives every one a new tree.
  Engine engine;
  Interface() {
    engine.scenes().CreateScene("Bench");
    // The names given here are the ones the images refer to below, and the length leaves out the
    // terminating zero.
    Sprites::FromBytes("bench/panel", kPanelSvg, std::char_traits<char>::length(kPanelSvg));
    Sprites::FromBytes("bench/icon", kIconSvg, std::char_traits<char>::length(kIconSvg));
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 100; ++i) {
      // Column i % 5, row i / 5: card 7 is at (288, 64). Cards of 140 by 60 on steps of 144 by 64
      // leave gaps of 4.
      Node* card = Child(canvas, "Card", {float(i % 5) * 144, float(i / 5) * 64, 140, 60});
      Image* frame = card->AddComponent<Image>();
      frame->sprite = {"bench/panel"};
      frame->type = ImageType::Sliced;
      // A border of 18 on each side leaves a middle of 24 in the 60-wide picture to stretch, so
      // the round corners keep their shape.
      frame->border = {18, 18, 18, 18};
      for (int k = 0; k < 8; ++k)
        Child(card, "Icon", {4.f + k * 16, 40, 14, 14})->AddComponent<Image>()->sprite = {"bench/icon"};
      Node* bar = Child(card, "Bar", {4, 4, 132, 8});
      bar->AddComponent<Image>()->color = {0.2f, 0.2f, 0.2f, 1};
      Image* fill = Child(bar, "Fill", {0, 0, 132, 8})->AddComponent<Image>();
      fill->type = ImageType::Filled;
      fill->fillMethod = FillMethod::Horizontal;
      // Runs from 0 to 0.9 with the card's last digit: card 7 is filled to 0.7, and every tenth
      // card has an empty bar.
      fill->fillAmount = (i % 10) / 10.f;
      for (int k = 0; k < 8; ++k) {
        // Two rows of four labels: k = 5 is at x 38, y 26.
        Text* t =
            Child(card, "Label", {4.f + (k % 4) * 34, 14.f + (k / 4) * 12, 34, 12})->AddComponent<Text>();
        t->fontSize = 10;
        // Odd labels are plain and carry the card's number; even ones also need their colour tag
        // parsed. As texts repeat, the 800 labels hold 104 different strings: 100 odd and 4 even.
        t->text =
            k % 2 ? "第" + std::to_string(i) + "关" : "<color=yellow>" + std::to_string(k) + "</color>元";
      }
    }
    engine.Step();
  }
};

void BM_InterfaceUpdate(benchmark::State& state) {
  Interface ui;
  for (auto _ : state) ui.engine.Step();
  state.counters["nodes"] = 2001;
}
BENCHMARK(BM_InterfaceUpdate)->Unit(benchmark::kMicrosecond);

void BM_InterfaceDrawOrder(benchmark::State& state) {
  Interface ui;
  // Kept outside the loop so that later walks can reuse its storage.
  std::vector<DrawItem> order;
  for (auto _ : state) {
    CollectDrawOrder(order);
    benchmark::DoNotOptimize(order.data());
  }
  state.counters["graphics"] = double(order.size());
}
BENCHMARK(BM_InterfaceDrawOrder)->Unit(benchmark::kMicrosecond);

void BM_InterfaceDrawOffscreen(benchmark::State& state) {
  Interface ui;
  Renderer& r = ui.engine.Get<Renderer>();
  r.DrawOffscreen();  // first frame rasterises the labels and vector sprites
  // The steps let time pass between the two warm-up draws, so that sizes count as settled at the
  // second. Without this the timed loop would include rasterising.
  for (int i = 0; i < 10; ++i) ui.engine.Step();
  r.DrawOffscreen();  // sizes that stayed get their exact rasters
  for (auto _ : state) benchmark::DoNotOptimize(r.DrawOffscreen());
  state.counters["drawCalls"] = r.drawCalls();
}
BENCHMARK(BM_InterfaceDrawOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
