/*
 * Wins a level when one draggable piece is dropped on its partner. Start hooks the DropCom of each
 * piece that is set, pressing a piece lets the pointer reach what lies beneath it, and the drop
 * arrives in OnDropOK. There both pieces are looked up in the table from WinningPairs. A match
 * claims the result, slides objOK1 to transTarget and calls ShowWin when the slide ends.
 */
#include "levels/JoinPiecesLevel.h"

#include <string>

#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "levels/interaction/DragCom.h"
#include "levels/interaction/DropCom.h"
#include "levels/interaction/DropPieces.h"
#include "levels/interaction/PointerHits.h"

engine::Node* JoinPiecesLevel::Piece(int number) const {
  switch (number) {
    case 1:
      return objOK1.get();
    case 2:
      return objOK2.get();
    case 3:
      return objOK3.get();
    default:
      return nullptr;
  }
}

// Returns 0 for null and for a node that is not a piece; the null test keeps an empty objOK3 from
// matching a null argument as number 3.
int JoinPiecesLevel::NumberOf(const engine::Node* piece) const {
  for (int i = 1; i <= 3; ++i)
    if (piece && Piece(i) == piece) return i;
  return 0;
}

void JoinPiecesLevel::Start() {
  for (int i = 1; i <= 3; ++i)
    if (engine::Node* piece = Piece(i))
      if (auto* drop = piece->GetComponent<DropCom>())
        drop->SetAcitonDrop([this](engine::PointerEvent& e) { OnDropOK(e); }, this);
}

// objOK3 is left out, so it keeps taking hits while it is dragged.
void JoinPiecesLevel::OnPointerDown(engine::Node* obj) {
  if (obj && (obj == objOK1.get() || obj == objOK2.get())) SetPointerHits(obj, false);
}

void JoinPiecesLevel::OnPointerUp(engine::Node* obj) {
  if (obj && (obj == objOK1.get() || obj == objOK2.get())) SetPointerHits(obj, true);
}

void JoinPiecesLevel::OnDropOK(engine::PointerEvent& eventData) {
  if (HasResult()) return;
  const int dragged = NumberOf(DroppedPiece(eventData));
  if (!dragged) return;
  for (auto [from, onto] : WinningPairs()) {
    // Direction counts: the pair {1, 2} accepts objOK1 dropped on objOK2, while the reverse drop
    // needs its own entry {2, 1}.
    if (from != dragged || !DroppedOn(eventData, Piece(onto))) continue;
    engine::Node* first = objOK1.get();
    engine::Node* target = transTarget.get();
    engine::Node* winAt = objOK2.get();
    // Claimed before the slide, so another drop or a wrong tap during it is ignored, yet ShowWin
    // still goes through because it does not test the claim.
    ClaimWin();
    // The first piece slides to the meeting point; a dragged second piece goes back to its place.
    if (dragged == 1)
      if (auto* drag = first->GetComponent<DragCom>()) drag->Accept();
    // The slide takes 0.2 s and ShowWin waits another 0.8 s, so the panel opens about one second
    // after the drop. The owner stops the slide with the level, which keeps the callback from
    // running on a destroyed this.
    engine::Tween::Move(first, target->WorldPosition(), 0.2f)
        .OnComplete([this, winAt] { ShowWin(winAt, 0.8f); })
        .SetOwner(this);
    return;
  }
}

void JoinPiecesLevel::OnPointerClickError(engine::Node* obj) {
  if (!HasResult()) ShowError(obj);
}

bool JoinPiecesLevel::CheckLevel(std::string& why) const {
  // OnDropOK uses transTarget without testing it, so a level lacking it has to be refused here.
  if (!transTarget) {
    why = "transTarget not set";
    return false;
  }
  for (auto [from, onto] : WinningPairs()) {
    // Only numbers named in the table are checked, so a two-piece level may leave objOK3 empty.
    for (int n : {from, onto}) {
      const engine::Node* piece = Piece(n);
      if (!piece || !piece->GetComponent<DropCom>()) {
        why = "objOK" + std::to_string(n) + " not set or without a DropCom";
        return false;
      }
    }
  }
  return true;
}

REGISTER_COMPONENT(JoinPiecesLevel) {
  r.Base<GameBase>()
      .Field("objOK1", &JoinPiecesLevel::objOK1)
      .Field("objOK2", &JoinPiecesLevel::objOK2)
      .Field("objOK3", &JoinPiecesLevel::objOK3)
      .Field("transTarget", &JoinPiecesLevel::transTarget)
      .Method("OnPointerDown", &JoinPiecesLevel::OnPointerDown)
      .Method("OnPointerUp", &JoinPiecesLevel::OnPointerUp)
      .Method("OnPointerClickError", &JoinPiecesLevel::OnPointerClickError);
}
