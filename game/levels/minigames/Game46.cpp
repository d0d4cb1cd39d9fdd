/*
 * Adds a dragged O to the inherited board and replaces two-finger play with single taps. A drop
 * handler passes its cell and flag to PlaceCircle, which hides the draggable O and marks the cell;
 * OnClick then reads the flags to judge the next tap. With no flag set, a tap is played as the
 * base's single press, with its reply and delayed clear. Flags are not reset here, so after a
 * placement a tap on another cell either completes the line or restarts the level.
 */
#include "levels/minigames/Game46.h"

#include "engine/core/registry.h"
#include "levels/interaction/DragCom.h"

void Game46::Start() {
  Game38::Start();
  if (engine::Text* q = textQuestion.get()) q->SetText("嘿，请再赢一局！轮到你了。");
}

void Game46::PlaceCircle(engine::Node* cell, bool& flag) {
  if (HasResult() || !cell) return;
  engine::Node* circle = objQuestionCircle.get();
  // The O is sent back to its place before it is hidden.
  if (DragCom* drag = circle ? circle->GetComponent<DragCom>() : nullptr) {
    drag->Accept();
    drag->RevertPos();
  }
  if (circle) circle->SetActive(false);
  // The computer's reply may still be on the board: it goes now, not 1 s later over the placed O.
  CancelPendingClear();
  MarkO(cell);
  flag = true;
}

void Game46::OnDropButton1(engine::Node* cell) { PlaceCircle(cell, bBtn1Pressed); }
void Game46::OnDropButton3(engine::Node* cell) { PlaceCircle(cell, bBtn3Pressed); }
void Game46::OnDropButton5(engine::Node* cell) { PlaceCircle(cell, bBtn5Pressed); }
void Game46::OnDropButton8(engine::Node* cell) { PlaceCircle(cell, bBtn8Pressed); }

void Game46::OnDropBG() {
  if (engine::Node* circle = objQuestionCircle.get())
    if (DragCom* drag = circle->GetComponent<DragCom>()) drag->RevertPos();
}

void Game46::OnClick(engine::Node* obj) {
  if (HasResult() || hasWin || !obj) return;
  const std::string& name = obj->name();
  // A tap on the cell that already holds the placed O is neither a move nor an error.
  if ((name == "Button1" && bBtn1Pressed) || (name == "Button3" && bBtn3Pressed) ||
      (name == "Button5" && bBtn5Pressed) || (name == "Button8" && bBtn8Pressed))
    return;
  if ((bBtn1Pressed && name == "Button3") || (bBtn3Pressed && !bBtn1Pressed && name == "Button1")) {
    CompleteLine(1);
  } else if ((bBtn5Pressed && name == "Button8") || (bBtn8Pressed && !bBtn5Pressed && name == "Button5")) {
    CompleteLine(2);
  } else if (AnyPlaced()) {
    // The draggable O is used up by now, so a wrong tap cannot be retried on this board.
    ShowErrorAndRestart(node());
  } else if (Cell(name)) {
    // Removes the marks of the previous single play first, so that its delayed clear cannot wipe
    // the new ones.
    CancelPendingClear();
    PlaySinglePress(name);
  }
}

bool Game46::CheckLevel(std::string& why) const {
  // The base check comes first, as this level relies on the same cells, marks and lines.
  if (!Game38::CheckLevel(why)) return false;
  if (!objQuestionCircle || !objQuestionCircle->GetComponent<DragCom>()) {
    why = "objQuestionCircle is not set or cannot be dragged";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game46) {
  r.Base<Game38>()
      .Field("objQuestionCircle", &Game46::objQuestionCircle)
      .Method("OnDropButton1", &Game46::OnDropButton1)
      .Method("OnDropButton3", &Game46::OnDropButton3)
      .Method("OnDropButton5", &Game46::OnDropButton5)
      .Method("OnDropButton8", &Game46::OnDropButton8)
      .Method("OnDropBG", &Game46::OnDropBG)
      .Method("OnClick", &Game46::OnClick);
}
