/*
 * Sends the child coins along one shared arc, computed once in the effect layer's local
 * coordinates. Play replaces the straight flight of GoldAddAni1 but is started by the same Start;
 * it reports each landing through actionOneGoldCompelete and the end through Finish. Coins are
 * removed one by one as they land, the last one together with the effect.
 */
#include "economy/panels/GoldAddAni2.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "shell/SoundBase.h"
#include "shell/UIEffectManager.h"

// The limit is tested on the full distance, before halving: from x 0 to 40 the point lies at x 20,
// to 300 at x 50, to -300 at x -50.
engine::Vec3 GoldAddAni2::MidPoint(engine::Vec3 s, engine::Vec3 t) {
  float d = t.x - s.x;
  d = d < -50 ? -50 : d > 50 ? 50 : d / 2;
  return {s.x + d, s.y + 100, s.z};
}

void GoldAddAni2::Play() {
  UIEffectManager* effects = UIEffectManager::Instance.get();
  engine::Node* start = transStart.get();
  engine::Node* target = transTarget.get();
  const std::vector<engine::Node*> coins(node()->children());
  if (!effects || !start || !target || coins.empty()) {
    engine::Log::Error("GoldAddAni2:", "needs the effect layer, a start, a target and coins");
    // A failed start still counts as one landing and an end, so callers waiting for either
    // callback go on.
    if (actionOneGoldCompelete) actionOneGoldCompelete();
    Finish();
    return;
  }
  const engine::Vec3 s = effects->TransPositionToEmptyLocalPosition(start);
  const engine::Vec3 t = effects->TransPositionToEmptyLocalPosition(target);
  const std::vector<engine::Vec3> path{s, s, MidPoint(s, t), t, t};
  for (size_t i = 0; i < coins.size(); ++i) {
    engine::Node* coin = coins[i];
    coin->SetActive(false);
    engine::Ref<engine::Node> coinRef(coin);
    const bool last = i + 1 == coins.size();
    engine::Tween::Path(coin, path, runTime)
        .SetDelay(delayTime * static_cast<float>(i))
        .SetOwner(this)
        .OnStart([coinRef] {
          if (engine::Node* c = coinRef.get()) c->SetActive(true);
          if (SoundBase* sound = SoundBase::Instance.get()) sound->PlaySound(sound->coin);
        })
        .OnComplete([this, coinRef, last] {
          if (!last) {
            // A landed coin goes at once, or it would lie on the target until the last one
            // arrives.
            if (engine::Node* c = coinRef.get()) engine::Destroy(c);
            if (actionOneGoldCompelete) actionOneGoldCompelete();
            return;
          }
          // The last landing is reported before Finish runs action, so callers see every coin
          // before the end.
          if (actionOneGoldCompelete) actionOneGoldCompelete();
          Finish();
        });
  }
}

REGISTER_COMPONENT(GoldAddAni2) {
  r.Base<GoldAddAni1>()
      .Field("transStart", &GoldAddAni2::transStart)
      .Field("runTime", &GoldAddAni2::runTime)
      .Field("delayTime", &GoldAddAni2::delayTime)
      .Field("tweenType", &GoldAddAni2::tweenType);
}
