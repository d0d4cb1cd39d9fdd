/*
 * Fades the stain to the opacity it is handed and turns its last faint rest into a win, while a
 * wrong tap goes to an error.
 */
#include "levels/minigames/Game70.h"

#include "engine/core/registry.h"
#include "levels/FadeByCount.h"
#include "levels/interaction/BtnBrush.h"

void Game70::ChangeWuziFade(float r) {
  if (HasResult() || hasWin) return;
  engine::Image* stain = imageWuZi.get();
  if (!stain) return;
  stain->color = {1, 1, 1, 1};
  FadeByCount::SetAlpha(stain, r);
  // A margin instead of a test for 0: at 0.2 the stain stays, yet a last value slightly off 0
  // still wins.
  if (r < 0.1f) {
    stain->node()->SetActive(false);
    // Shuts out later strokes by itself, whatever HasResult() says during the delay.
    hasWin = true;
    ShowWin(node(), 0.8f);
  }
}

void Game70::ClickError() {
  if (!HasResult()) ShowError(node());
}

bool Game70::CheckLevel(std::string& why) const {
  if (!imageWuZi) {
    why = "imageWuZi is not set";
    return false;
  }
  for (const BtnBrush* brush : node()->GetComponentsInChildren<BtnBrush>(true))
    if (brush->game70.get() == node()) return true;
  why = "no brush names this level";
  return false;
}

REGISTER_COMPONENT(Game70) {
  r.Base<GameBase>().Field("imageWuZi", &Game70::imageWuZi).Method("ClickError", &Game70::ClickError);
}
