/*
 * A piece goes through press, drop and spin, with currentObj carrying it from PointDown to
 * OnDropAnswer. The drop clears currentObj, so one press counts at most once. The index reached at
 * the drop decides whether the end of that piece's spin wins.
 */
#include "levels/minigames/Game18.h"

#include <string>

#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "levels/interaction/DragCom.h"
#include "levels/interaction/PointerHits.h"

void Game18::PointDown(engine::Node* obj) {
  if (HasResult() || !obj) return;
  currentObj = obj;
  SetPointerHits(obj, false);
}

void Game18::OnPointUpline(engine::Node* obj) { SetPointerHits(obj, true); }

void Game18::OnDropAnswer(engine::Node*) {
  engine::Node* piece = currentObj.get();
  if (HasResult() || !piece) return;
  currentObj = nullptr;
  ++index;
  if (auto* drag = piece->GetComponent<DragCom>()) drag->Accept();  // it stays in the area
  SetPointerHits(piece, false);
  // Fixed at the drop, because index can rise during the 0.7 s before the spin ends: drop 4 of 5
  // captures false even when drop 5 follows at once.
  const bool last = index >= count;
  After(0.2f, [this, piece, last] {
    engine::Tween::RotateBy(piece, {0, 0, 360}, 0.5f)
        .OnComplete([this, piece, last] {
          piece->SetActive(false);
          if (last) ShowWin(node(), 0.8f);
        })
        .SetOwner(this);
  });
}

bool Game18::CheckLevel(std::string& why) const {
  int pieces = 0;
  for (const DragCom* drag : node()->GetComponentsInChildren<DragCom>(true))
    if (drag->onEventPointDown.BindsMethod("PointDown")) ++pieces;
  // Spare pieces are allowed, but with too few index could not reach count.
  if (count >= 1 && pieces >= count) return true;
  why = "count " + std::to_string(count) + " with " + std::to_string(pieces) + " pieces";
  return false;
}

REGISTER_COMPONENT(Game18) {
  r.Base<GameBase>()
      .Method("PointDown", &Game18::PointDown)
      .Method("OnPointUpline", &Game18::OnPointUpline)
      .Method("OnDropAnswer", &Game18::OnDropAnswer);
}
