/*
 * Judges a dragged piece from two sides: the drop on the answer area and the release of the piece.
 * Start hooks OnDrop to the area's DropCom, and only objRight passes from there to OnDropAnswer.
 * Each release goes through OnPointUpline, whose verdict is delayed so that a correct drop can
 * claim the win first.
 */
#include "levels/minigames/Game43.h"

#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "levels/ReleaseJudge.h"
#include "levels/interaction/DragCom.h"
#include "levels/interaction/DropCom.h"
#include "levels/interaction/DropPieces.h"

void Game43::Start() {
  if (engine::Node* answer = objAnswer.get())
    if (auto* drop = answer->GetComponent<DropCom>())
      drop->SetAcitonDrop([this](engine::PointerEvent& e) { OnDrop(e); }, this);
}

void Game43::OnDrop(engine::PointerEvent& e) {
  // Only the right piece answers; any other piece dropped here is judged by its release.
  engine::Node* piece = DroppedPiece(e);
  if (piece && piece == objRight.get()) OnDropAnswer(piece);
}

void Game43::OnPointUpline(engine::Node* obj) {
  if (HasResult() || !obj) return;
  // The release alone does not tell where the piece landed, so the error waits for the drop to be
  // handled.
  engine::Ref<engine::Node> piece(obj);
  JudgeReleaseLater(*this, [this, piece] { ShowError(piece.get()); });
}

void Game43::OnDropAnswer(engine::Node* obj) {
  if (HasResult() || !obj) return;
  // Claimed before the slide, because ShowWin comes only after it, 0.2 s later, when the delayed
  // release verdict is due too.
  ClaimWin();
  if (auto* drag = obj->GetComponent<DragCom>()) drag->Accept();
  engine::Node* target = transTarget.get();
  engine::Tween::Move(obj, target->WorldPosition(), 0.2f)
      .OnComplete([this, obj] { ShowWin(obj, 0.8f); })
      .SetOwner(this);
}

bool Game43::CheckLevel(std::string& why) const {
  if (!transTarget || !objRight) {
    why = "transTarget or objRight not set";
    return false;
  }
  if (!objAnswer || !objAnswer->GetComponent<DropCom>()) {
    why = "objAnswer not set or without a DropCom";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game43) {
  r.Base<GameBase>()
      .Field("transTarget", &Game43::transTarget)
      .Field("objAnswer", &Game43::objAnswer)
      .Field("objRight", &Game43::objRight)
      .Method("OnPointUpline", &Game43::OnPointUpline);
}
