// One contacts pass over a level-sized scene: a maze of wall boxes on one node, a few bodies moving
// through it, and scattered triggers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/contact_system.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

void BM_ContactsPass(benchmark::State& state) {
  engine::Engine e;
  engine::Node* canvas = engine::Node::Create("Canvas");
  // Sizes below are in canvas units: a wall 120 wide spans 1.2 in world units.
  canvas->SetLocalScale({0.01f, 0.01f, 0.01f});
  engine::Node* map = engine::Node::Create("map", canvas);
  const int walls = static_cast<int>(state.range(0));
  for (int i = 0; i < walls; ++i) {
    auto* b = map->AddComponent<engine::BoxCollider2D>();
    // All the walls share the map node, so each box must take its size and place from its own
    // fields and not from the node's rectangle.
    b->useRectSize = false;
    b->size = {120, 20};
    // Six walls to a row, edge to edge, with rows 60 apart: wall 8 is in column 2 of row 1, at
    // (-60, -540).
    b->offset = {float((i % 6) * 120 - 300), float((i / 6) * 60 - 600)};
  }
  std::vector<engine::Node*> movers;
  for (int i = 0; i < 5; ++i) {
    engine::Node* m = engine::Node::Create("mover", canvas);
    m->SetSize({40, 40});
    m->AddComponent<engine::BoxCollider2D>();
    m->AddComponent<engine::Rigidbody2D>();
    movers.push_back(m);
  }
  for (int i = 0; i < 10; ++i) {
    engine::Node* t = engine::Node::Create("target", canvas);
    t->SetLocalPosition({float(i * 60 - 300), 300, 0});
    t->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
  }
  auto& contacts = e.Get<engine::ContactSystem>();
  float x = 0;
  for (auto _ : state) {
    x += 3;
    for (size_t i = 0; i < movers.size(); ++i)
      movers[i]->SetLocalPosition(
          {static_cast<float>(std::fmod(x + 90 * i, 700) - 350), float(i * 200 - 500), 0});
    // Calls the contact system directly, so the rest of an engine frame stays out of the timing.
    contacts.OnFrame(engine::FramePhase::Contacts, engine::kFixedStep);
  }
  // Read after the loop, so it describes the state left by the last pass.
  state.counters["contacts"] = double(contacts.contactCount());
}
// With 0 walls only the movers and triggers remain, which gives a base to compare 40 and 120 walls
// with.
BENCHMARK(BM_ContactsPass)->Arg(0)->Arg(40)->Arg(120);

}  // namespace
