/*
 * Uses the child "circle" of each thing as both its mark and the record of whether it was found.
 * OnClick shows a hidden circle and counts it, so a second tap on the same thing cannot raise
 * successIndex.
 */
#include "levels/minigames/Game26.h"

#include <functional>

#include "engine/core/registry.h"

namespace {

// Looks at direct children and returns the first match, or null when there is none.
engine::Node* Game26Circle(engine::Node* obj) {
  if (!obj) return nullptr;
  for (engine::Node* child : obj->children())
    if (child->name() == "circle") return child;
  return nullptr;
}

}  // namespace

void Game26::OnClick(engine::Node* obj) {
  if (HasResult()) return;
  engine::Node* circle = Game26Circle(obj);
  if (!circle || circle->activeSelf()) {
    ShowError(obj);
    return;
  }
  circle->SetActive(true);
  if (++successIndex >= successCount) ShowWin(node(), 0.8f);
}

bool Game26::CheckLevel(std::string& why) const {
  if (successCount < 1) {
    why = "successCount is below 1";
    return false;
  }
  int hidden = 0;
  // Recursive, so circles at any depth are found; one already shown is not counted, because
  // OnClick would reject it.
  std::function<void(const engine::Node*)> count = [&](const engine::Node* n) {
    for (const engine::Node* child : n->children()) {
      if (child->name() == "circle" && !child->activeSelf()) ++hidden;
      count(child);
    }
  };
  count(node());
  if (hidden < successCount) {
    why = "fewer hidden circles than successCount";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game26) {
  r.Base<GameBase>().Field("successCount", &Game26::successCount).Method("OnClick", &Game26::OnClick);
}
