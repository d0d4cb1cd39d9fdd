/*
 * Toggles two optional effect nodes and converts world positions by moving a helper node. Awake
 * replaces Instance unconditionally, so the last component to awake is the one in use.
 */
#include "shell/UIEffectManager.h"

#include "engine/core/registry.h"

engine::Ref<UIEffectManager> UIEffectManager::Instance;

void UIEffectManager::Awake() {
  Instance = this;
  node()->dontDestroyOnLoad = true;
}

void UIEffectManager::ShowEffectColorful(bool bShow) {
  if (engine::Node* n = objEffectColorful.get()) n->SetActive(bShow);
}

void UIEffectManager::ShowEffectYellow(bool bShow) {
  if (engine::Node* n = objEffectYellow.get()) n->SetActive(bShow);
}

engine::Vec3 UIEffectManager::TransPositionToEmptyLocalPosition(engine::Node* _trans) {
  engine::Node* empty = transEmpty.get();
  // A missing node gives the zero vector, which looks the same as a real result at the origin.
  if (!empty || !_trans) return {};
  // The helper is scratch space: each call moves it, and the position read back holds for nodes
  // under the same parent.
  empty->SetWorldPosition(_trans->WorldPosition());
  return empty->LocalPosition();
}

REGISTER_COMPONENT(UIEffectManager) {
  r.Field("objEffectColorful", &UIEffectManager::objEffectColorful)
      .Field("objEffectYellow", &UIEffectManager::objEffectYellow)
      .Field("transEmpty", &UIEffectManager::transEmpty)
      .Method("ShowEffectColorful", &UIEffectManager::ShowEffectColorful)
      .Method("ShowEffectYellow", &UIEffectManager::ShowEffectYellow);
}
