/*
 * Keeps a text equal to the stored energy, but holds the update back on a gain until the flying
 * key lands. Enabling and spending write the number at once.
 */
#include "energy/KeyAmount.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "shell/Events.h"
#include "shell/UserData.h"

void KeyAmount::OnEnable() { ShowAmount(); }

void KeyAmount::Start() {
  engine::EventBus::Subscribe(Events::ENERGY_CHANGED_ADD, this, "OnEnergyChangedAdd",
                              [this](const engine::EventData& e) { OnEnergyChangedAdd(e); });
  engine::EventBus::Subscribe(Events::ENERGY_CHANGED_REDUCE, this, "OnEnergyChangedReduce",
                              [this](const engine::EventData& e) { OnEnergyChangedReduce(e); });
}

void KeyAmount::OnDestroy() { engine::EventBus::UnsubscribeAll(this); }

void KeyAmount::OnEnergyChangedAdd(const engine::EventData&) {
  engine::Node* key = objImageKey.get();
  if (!key) {
    engine::Log::Error("KeyAmount:", "missing objImageKey");
    // Without an icon there is nothing to fly, so the number is updated immediately.
    ShowAmount();
    return;
  }
  engine::Node* copy = engine::Instantiate(key, node(), engine::Vec3{0, 0, 0}, engine::Vec3{0, 0, 0});
  // Lets the completion see whether the copy was already destroyed; the number is written either
  // way.
  engine::Ref<engine::Node> copyRef(copy);
  // Owned by this component, so the completion never outlives it.
  engine::Tween::Move(copy, key->WorldPosition(), 0.5f)
      .OnComplete([this, copyRef] {
        if (engine::Node* n = copyRef.get()) engine::DestroyImmediate(n);
        ShowAmount();
      })
      .SetOwner(this);
}

void KeyAmount::OnEnergyChangedReduce(const engine::EventData&) { ShowAmount(); }

void KeyAmount::ShowAmount() {
  // Reads the present total instead of adding one: if two gains raise 3 to 5 while both keys fly,
  // the first landing shows 5 and the second writes 5 again.
  if (engine::Text* t = textKeyAmount.get()) t->SetText(std::to_string(UserData::GetEnergy()));
}

REGISTER_COMPONENT(KeyAmount) {
  r.Field("textKeyAmount", &KeyAmount::textKeyAmount).Field("objImageKey", &KeyAmount::objImageKey);
}
