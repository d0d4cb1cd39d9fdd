/*
 * Builds a code from key names in showText and compares that text with kCode on confirm. The
 * display is the sole store of the entry, so emptying it restarts the code. The three handlers
 * return early once the level has a result.
 */
#include "levels/minigames/Game17.h"

#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "levels/CodeEntry.h"

void Game17::NumberClick(engine::Node* obj) {
  if (HasResult() || !obj) return;
  // The name of the key's node is what gets typed, so renaming a key changes the code it enters.
  if (engine::Text* shown = showText.get()) shown->SetText(CodeEntry::Append(shown->GetText(), obj->name()));
}

void Game17::ConfirmClick() {
  if (HasResult()) return;
  engine::Text* shown = showText.get();
  if (shown && shown->GetText() == kCode) {
    if (engine::Image* picture = imageQuestion.get()) picture->SetSprite(sprite965);
    ShowWin(node(), 1.5f);
    return;
  }
  ShowError(node());
  ClearClick();
}

void Game17::ClearClick() {
  if (HasResult()) return;
  if (engine::Text* shown = showText.get()) shown->SetText("");
}

bool Game17::CheckLevel(std::string& why) const {
  if (!showText.get() || !imageQuestion.get() || sprite965.empty()) {
    why = "showText, imageQuestion or sprite965 not set";
    return false;
  }
  // For each digit, searches the calls of the keys bound to NumberClick for a node argument named
  // exactly like it. With keys 9 and 6 alone, the check fails at 5, since the code could not be
  // typed.
  for (char digit : std::string(kCode)) {
    bool found = false;
    for (const engine::Button* key : ButtonsBoundTo("NumberClick"))
      for (const engine::BoundCall& call : key->onClick.calls)
        if (const auto* arg = std::get_if<engine::Ref<engine::Node>>(&call.arg);
            arg && arg->get() && arg->get()->name() == std::string(1, digit))
          found = true;
    if (!found) {
      why = std::string("no key ") + digit + " bound to NumberClick";
      return false;
    }
  }
  return true;
}

REGISTER_COMPONENT(Game17) {
  r.Base<GameBase>()
      .Field("showText", &Game17::showText)
      .Field("imageQuestion", &Game17::imageQuestion)
      .Field("sprite965", &Game17::sprite965)
      .Method("NumberClick", &Game17::NumberClick)
      .Method("ConfirmClick", &Game17::ConfirmClick)
      .Method("ClearClick", &Game17::ClearClick);
}
