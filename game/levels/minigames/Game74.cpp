/*
 * Takes a piece through press, drop and release. PointDown keeps its place and drawing order in
 * fields, OnDropOK decides the win when the man reports a drop, and OnPointUpline undoes the press
 * and leaves the error to a delayed judgement. The win is claimed at the drop, ahead of the
 * delayed ShowWin.
 */
#include "levels/minigames/Game74.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "levels/ReleaseJudge.h"
#include "levels/interaction/DropCom.h"
#include "levels/interaction/DropPieces.h"
#include "levels/interaction/PointerHits.h"

int Game74::WalkFrame(float x) {
  // In C++ % keeps the sign of the left side, hence the added 2: x = -0.31 gives ceil(-3.1) = -3,
  // then -1, then 1. For x = 0.31 the ceiling is 4 and the frame 0.
  const int i = static_cast<int>(std::ceil(10 * x));
  return ((i % 2) + 2) % 2;
}

void Game74::Start() {
  if (auto* drop = manObj ? manObj->GetComponent<DropCom>() : nullptr)
    drop->SetAcitonDrop([this](engine::PointerEvent& e) { OnDropOK(e); }, this);
}

void Game74::PointDown(engine::Node* obj) {
  if (HasResult() || !obj) return;
  currentObj = obj;
  pressedAt_ = obj->WorldPosition();
  pressedOrder_ = obj->siblingIndex();
  obj->SetAsLastSibling();
  // The piece is under the finger, so with its hits on it would cover the man as a drop target.
  SetPointerHits(obj, false);
}

void Game74::OnPointUpline(engine::Node* obj) {
  if (!obj) return;
  // Put back before the result check, so that a piece released after the win does not keep the
  // pressed order and hits.
  obj->SetSiblingIndex(pressedOrder_);
  SetPointerHits(obj, true);
  if (HasResult()) return;
  engine::Ref<engine::Node> piece(obj);
  // Copied because another press during the delay overwrites pressedAt_.
  engine::Vec3 back = pressedAt_;
  JudgeReleaseLater(*this, [this, piece, back] {
    engine::Node* p = piece.get();
    if (!p) return;
    ShowError(p);
    engine::Tween::Move(p, back, 0.3f).SetOwner(this);
  });
}

void Game74::OnDropOK(engine::PointerEvent& e) {
  // Another piece dropped on the man ends here without a word; its release is judged in
  // OnPointUpline.
  if (HasResult() || hasWin || !DroppedOn(e, manObj.get()) || !currentObj || currentObj != bagObj) return;
  hasWin = true;
  ClaimWin();
  manShowObj->SetActive(true);
  manObj->SetActive(false);
  bagObj->SetActive(false);
  engine::Vec3 end = endPos->WorldPosition();
  // Both walks share end point and duration, so the two arrive together from different starts.
  engine::Tween::Move(manShowObj.get(), end, moveSpeed).SetOwner(this);
  engine::Node* woman = womenObj.get();
  engine::Tween::Move(woman, end, moveSpeed)
      .OnUpdate([this, woman] {
        engine::Image* img = womenImg.get();
        if (img && womenSprites.size() >= 2)
          img->SetSprite(womenSprites[WalkFrame(woman->WorldPosition().x)]);
      })
      .SetOwner(this);
  After(0.2f, [this] { ShowWin(node(), 0.8f); });
}

bool Game74::CheckLevel(std::string& why) const {
  if (!womenObj || !womenImg || !manObj || !manShowObj || !bagObj || !endPos) {
    why = "a woman, man, bag or end element is not set";
    return false;
  }
  if (!manObj->GetComponent<DropCom>()) {
    why = "manObj needs a DropCom";
    return false;
  }
  if (womenSprites.size() < 2) {
    why = "womenSprites needs two walking frames";
    return false;
  }
  if (moveSpeed <= 0) {
    why = "moveSpeed must be above 0";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game74) {
  r.Base<GameBase>()
      .Field("womenObj", &Game74::womenObj)
      .Field("womenImg", &Game74::womenImg)
      .Field("womenSprites", &Game74::womenSprites)
      .Field("manObj", &Game74::manObj)
      .Field("manShowObj", &Game74::manShowObj)
      .Field("bagObj", &Game74::bagObj)
      .Field("endPos", &Game74::endPos)
      .Field("moveSpeed", &Game74::moveSpeed)
      .Method("PointDown", &Game74::PointDown)
      .Method("OnPointUpline", &Game74::OnPointUpline);
}
