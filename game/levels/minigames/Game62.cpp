/*
 * Tells the fire merge whether a single fire remains and how a win or an error is shown. A fire
 * counts as merged away only when its node is inactive or its reference is empty.
 */
#include "levels/minigames/Game62.h"

#include "engine/core/registry.h"
#include "engine/ui/canvas.h"
#include "levels/interaction/ButtonFire.h"

bool Game62::CheckOK() {
  int shown = 0;
  for (const auto& fire : objFires)
    if (fire && fire->activeSelf()) ++shown;
  return shown == 1;
}

// The delay and showOK arguments are ignored; the direct win uses 0.5 s whatever the caller
// passes.
void Game62::ShowWin(engine::Node* obj, float, bool) {
  if (HasResult()) return;
  for (const auto& fire : objFires)
    if (fire && fire->activeSelf())
      if (auto* canvas = fire->GetComponent<engine::Canvas>()) canvas->overrideSorting = false;
  ShowWinDirect(obj, 0.5f);
}

void Game62::ShowError(engine::Node* obj) { ShowErrorMarker(obj); }

bool Game62::CheckLevel(std::string& why) const {
  int fires = 0;
  for (const auto& fire : objFires)
    if (fire && fire->GetComponent<ButtonFire>()) ++fires;
  // An unset entry or one without a ButtonFire makes the counts differ: three entries with one
  // unset give 2 against 3 and are refused.
  if (fires >= 2 && fires == static_cast<int>(objFires.size())) return true;
  why = "objFires needs two or more fires, each a ButtonFire";
  return false;
}

REGISTER_COMPONENT(Game62) { r.Base<GameBase>().Field("objFires", &Game62::objFires); }
