/*
 * Flies the child coins to the target in staggered straight lines, each hidden until its own
 * start. Play reaches Finish both after the last landing and when the target or the coins are
 * missing, so a caller waiting for action is told either way.
 */
#include "economy/panels/GoldAddAni1.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"

void GoldAddAni1::Start() { Play(); }

void GoldAddAni1::Finish() {
  // The callback runs first, while the effect and its coins still exist.
  if (action) action();
  engine::Destroy(node());
}

void GoldAddAni1::Play() {
  engine::Node* target = transTarget.get();
  const std::vector<engine::Node*> coins(node()->children());
  if (!target || coins.empty()) {
    engine::Log::Error("GoldAddAni1:", target ? "no coins" : "no target");
    Finish();
    return;
  }
  const engine::Vec3 end = target->WorldPosition();
  for (size_t i = 0; i < coins.size(); ++i) {
    engine::Node* coin = coins[i];
    coin->SetActive(false);
    engine::Ref<engine::Node> coinRef(coin);
    // All flights take equally long, so the last to start is the last to land: of 5 coins it
    // starts at 0.4 s and lands at 0.7 s.
    const bool last = i + 1 == coins.size();
    engine::Tween::Move(coin, end, kFlightTime)
        .SetDelay(kCoinDelay * static_cast<float>(i))
        .SetOwner(this)
        .OnStart([coinRef] {
          if (engine::Node* c = coinRef.get()) c->SetActive(true);
        })
        .OnComplete([this, last] {
          if (last) Finish();
        });
  }
}

REGISTER_COMPONENT(GoldAddAni1) { r.Field("transTarget", &GoldAddAni1::transTarget); }
