/*
 * Counts the presses of two buttons and judges their order at each green press. The counts, labels
 * and light form one state that ResetCounts restores as a whole. Delayed calls are kept in
 * pending_ so that a reset can drop them. A wrong green leaves the counts readable for half a
 * second, too many orange presses reset at once.
 */
#include "levels/minigames/Game76.h"

#include <string>

#include "engine/core/registry.h"

void Game76::Start() { ResetCounts(); }

void Game76::ResetCounts() {
  // Without this, an older reset or light change could strike in the middle of the next attempt.
  pending_.CancelAll();
  if (engine::Image* light = imageGreen.get()) light->SetSprite(spriteGreen);
  countOrange = 0;
  countGreen = 0;
  if (engine::Text* t = textCountClickOrange.get()) t->SetText("");
  if (engine::Text* t = textCountClickGreen.get()) t->SetText("");
  bStateChange = false;
}

void Game76::ErrorAndResetLater() {
  ShowError(node());
  pending_.Add(After(0.5f, [this] { ResetCounts(); }));
}

void Game76::ClickOrange() {
  if (HasResult()) return;
  ++countOrange;
  if (engine::Text* t = textCountClickOrange.get()) t->SetText(std::to_string(countOrange));
  // Presses 4 to 8 raise no error here; they fail at the next green press. The ninth fails by
  // itself.
  if (countOrange > 8) {
    ShowError(node());
    ResetCounts();
  }
}

void Game76::ClickGreen() {
  if (HasResult()) return;
  ++countGreen;
  if (engine::Text* t = textCountClickGreen.get()) t->SetText(std::to_string(countGreen));
  // With orange at 3, greens 1 and 2 match no branch and 3 turns the light. A fourth green is an
  // error while bStateChange holds and passes silently afterwards; the fifth then wins.
  if (countOrange != 3) {
    ErrorAndResetLater();
  } else if (countGreen == 3) {
    if (engine::Image* light = imageGreen.get()) light->SetSprite(spriteOrange);
    bStateChange = true;
    pending_.Add(After(2.0f, [this] {
      if (engine::Image* light = imageGreen.get()) light->SetSprite(spriteGreen);
      bStateChange = false;
    }));
  } else if (bStateChange) {
    ErrorAndResetLater();
  } else if (countGreen == 5) {
    ShowWin(node(), 0.8f);
  } else if (countGreen >= 6) {
    ErrorAndResetLater();
  }
}

bool Game76::CheckLevel(std::string& why) const {
  if (!imageGreen || spriteGreen.empty() || spriteOrange.empty() || !textCountClickOrange ||
      !textCountClickGreen) {
    why = "the light, its two sprites or a count label is not set";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game76) {
  r.Base<GameBase>()
      .Field("imageGreen", &Game76::imageGreen)
      .Field("spriteGreen", &Game76::spriteGreen)
      .Field("spriteOrange", &Game76::spriteOrange)
      .Field("textCountClickOrange", &Game76::textCountClickOrange)
      .Field("textCountClickGreen", &Game76::textCountClickGreen)
      .Method("ClickOrange", &Game76::ClickOrange)
      .Method("ClickGreen", &Game76::ClickGreen);
}
