#include "levels/minigames/Game10.h"

#include "engine/core/registry.h"
#include "levels/NumberEntry.h"

void Game10::ClickAdd() {
  if (!HasResult()) NumberEntry::Add(textNum.get());
}

void Game10::ClickReduce() {
  if (!HasResult()) NumberEntry::Reduce(textNum.get());
}

void Game10::ClickClear() {
  if (!HasResult()) NumberEntry::Clear(textNum.get());
}

void Game10::ClickOK() {
  if (NumberEntry::Read(textNum.get()) == numAnswer)
    ShowWin(node(), 0.8f);
  else
    ShowError(node());
}

bool Game10::CheckLevel(std::string& why) const {
  if (!NumberEntry::CheckLabel(textNum.get(), "textNum", why)) return false;
  if (numAnswer < 0) {
    why = "numAnswer is negative";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game10) {
  r.Base<GameBase>()
      .Field("textNum", &Game10::textNum)
      .Field("numAnswer", &Game10::numAnswer)
      .Method("ClickAdd", &Game10::ClickAdd)
      .Method("ClickReduce", &Game10::ClickReduce)
      .Method("ClickClear", &Game10::ClickClear)
      .Method("ClickOK", &Game10::ClickOK);
}
