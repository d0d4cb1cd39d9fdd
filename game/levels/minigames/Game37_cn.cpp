/*
 * Hides the answer picture at the start, then polls the motion until the phone is upside down and
 * swaps the pictures.
 */
#include "levels/minigames/Game37_cn.h"

#include "engine/core/registry.h"

void Game37_cn::Start() {
  if (successImg) successImg->SetActive(false);
}

void Game37_cn::Update() {
  // The active successImg doubles as the "already swapped" flag: sampling ends there, and turning
  // the phone back does not undo the swap.
  if (HasResult() || !successImg || successImg->activeSelf()) return;
  motion_.Sample();
  if (!motion_.UpsideDown()) return;
  if (image) image->SetActive(false);
  successImg->SetActive(true);
}

void Game37_cn::RightClick(engine::Node* obj) {
  if (!HasResult()) ShowWin(obj, 0.8f);
}

bool Game37_cn::CheckLevel(std::string& why) const {
  if (!image || !successImg) {
    why = "image or successImg not set";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game37_cn) {
  r.Base<GameBase>()
      .Field("image", &Game37_cn::image)
      .Field("successImg", &Game37_cn::successImg)
      .Method("RightClick", &Game37_cn::RightClick);
}
