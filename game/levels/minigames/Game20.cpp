/*
 * Counts right hits in successIndex and fades the picture a step with each, while wrong hits and
 * misplaced pieces only raise errors. The last hit sets hasWin, which closes RightClick and
 * silences an error still waiting in WrongClick.
 */
#include "levels/minigames/Game20.h"

#include "engine/core/registry.h"
#include "levels/FadeByCount.h"
#include "levels/interaction/DragCom.h"

void Game20::RightClick(engine::Node* obj) {
  if (HasResult() || hasWin) return;
  ++successIndex;
  // successIndex is raised first, so NextAlpha gets the number of this hit, counted from 1.
  if (engine::Image* image = buttImg.get())
    FadeByCount::SetAlpha(image, FadeByCount::NextAlpha(image->color.a, successCount, successIndex));
  CheckSuccess(obj);
}

void Game20::CheckSuccess(engine::Node* obj) {
  if (HasResult() || successIndex < successCount) return;
  hasWin = true;
  ShowWin(obj, 0.8f);
}

void Game20::WrongClick(engine::Node* obj) {
  if (HasResult()) return;
  engine::Ref<engine::Node> at(obj);
  // hasWin is read after the delay, so a wrong hit followed within 0.2 s by the last right one
  // shows no error.
  After(0.2f, [this, at] {
    if (!hasWin) ShowError(at.get());
  });
}

void Game20::OnPointUpError(engine::Node* piece) {
  if (!HasResult() && piece) ShowErrorAndRevert(piece->GetComponent<DragCom>());
}

bool Game20::CheckLevel(std::string& why) const {
  if (!buttImg) {
    why = "buttImg is not set";
    return false;
  }
  if (successCount < 1) {
    why = "successCount is below 1";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game20) {
  r.Base<GameBase>()
      .Field("buttImg", &Game20::buttImg)
      .Field("successCount", &Game20::successCount)
      .Method("RightClick", &Game20::RightClick)
      .Method("CheckSuccess", &Game20::CheckSuccess)
      .Method("WrongClick", &Game20::WrongClick)
      .Method("OnPointUpError", &Game20::OnPointUpError);
}
