/*
 * Two separate paths judge a released piece. The answer area's drop callback wins for objRight,
 * while OnPointUpline queues a delayed judgement that reports an error and sends the piece back.
 * The delay lets a right drop win first, and the queued error then no longer applies.
 */
#include "levels/minigames/Game56.h"

#include "engine/core/registry.h"
#include "levels/ReleaseJudge.h"
#include "levels/interaction/DragCom.h"
#include "levels/interaction/DropCom.h"
#include "levels/interaction/DropPieces.h"

void Game56::Start() {
  if (engine::Node* answer = objAnswer.get())
    if (auto* drop = answer->GetComponent<DropCom>())
      drop->SetAcitonDrop([this](engine::PointerEvent& e) { OnDrop(e); }, this);
}

void Game56::OnDrop(engine::PointerEvent& e) {
  // Only the right piece answers; any other piece dropped here is judged by its release.
  engine::Node* piece = DroppedPiece(e);
  if (piece && piece == objRight.get()) OnDropAnswer(piece);
}

void Game56::OnPointUpline(engine::Node* obj) {
  if (HasResult() || !obj) return;
  // Kept as a Ref because the callback runs later, when the piece may be gone; it is looked up
  // again and tested for null at that point.
  engine::Ref<DragCom> drag(obj->GetComponent<DragCom>());
  JudgeReleaseLater(*this, [this, drag] {
    ShowError(node());
    if (DragCom* d = drag.get()) d->RevertPos();
  });
}

void Game56::OnDropAnswer(engine::Node* obj) {
  if (!HasResult() && obj) ShowWin(obj, 0.8f);
}

bool Game56::CheckLevel(std::string& why) const {
  if (!objRight || !objRight->GetComponent<DragCom>()) {
    why = "objRight not set or without a DragCom";
    return false;
  }
  if (!objAnswer || !objAnswer->GetComponent<DropCom>()) {
    why = "objAnswer not set or without a DropCom";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game56) {
  r.Base<GameBase>()
      .Field("objAnswer", &Game56::objAnswer)
      .Field("objRight", &Game56::objRight)
      .Method("OnPointUpline", &Game56::OnPointUpline);
}
