/*
 * Flies coins into a bag by handing the work to a GoldAddAni2 effect created under "Canvas".
 * StartAnimation sets the two ends and two callbacks and returns; the effect then plays by itself,
 * makes the bag bounce at each landing and reports the end through actionCompelete.
 */
#include "economy/panels/CoinToBagAnimation.h"

#include "economy/panels/GoldAddAni2.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/core/templates.h"
#include "engine/tween/tween.h"

void CoinToBagAnimation::StartAnimation() {
  engine::Node* canvas = engine::FindNode("Canvas");
  engine::Node* copy = canvas ? engine::Templates::Instantiate(templateCoins.path, canvas) : nullptr;
  auto* effect = copy ? copy->GetComponent<GoldAddAni2>() : nullptr;
  // A failed setup leaves nothing under the canvas and does not call actionCompelete.
  if (!effect) {
    engine::Log::Error("CoinToBagAnimation:", "templateCoins without GoldAddAni2: " + templateCoins.path);
    if (copy) engine::Destroy(copy);
    return;
  }
  // Both ends must be set before the effect's Start, which reads them to lay out the flights.
  effect->transStart = transStart;
  effect->transTarget = transTargetBag;
  engine::Ref<engine::Node> bag = transTargetBag;
  effect->actionOneGoldCompelete = [bag] {
    engine::Node* b = bag.get();
    if (!b) return;
    engine::Tween::Scale(b, {0.8f, 0.8f, 0.8f}, 0.1f).SetTarget(b).OnComplete([bag] {
      if (engine::Node* n = bag.get()) n->SetLocalScale({1, 1, 1});
    });
  };
  // The effect lives under the canvas and may outlast this component, so the callback checks it
  // through a Ref.
  engine::Ref<CoinToBagAnimation> self(this);
  effect->action = [self] {
    engine::Log::Debug("播放完毕");
    if (CoinToBagAnimation* c = self.get())
      if (c->actionCompelete) c->actionCompelete();
  };
}

REGISTER_COMPONENT(CoinToBagAnimation) {
  r.Field("templateCoins", &CoinToBagAnimation::templateCoins)
      .Field("transStart", &CoinToBagAnimation::transStart)
      .Field("transTargetBag", &CoinToBagAnimation::transTargetBag)
      .Method("StartAnimation", &CoinToBagAnimation::StartAnimation);
}
