/*
 * Checks taps one at a time against correctOrder, with curIndex as the position reached. ClickNum
 * judges the number and leaves in tapTaken_ whether the tap counted, which ClickHideBtn reads next
 * to hide the button. A wrong number schedules ResetOrder, which restores the question and the
 * buttons and starts from zero.
 */
#include "levels/minigames/Game67.h"

#include "engine/core/registry.h"
#include "shell/MyUtility.h"

void Game67::Awake() {
  // Recorded in Awake because Start already moves the buttons. Later shuffles reorder this list in
  // place, which loses nothing, as only the set of positions matters.
  listPosInit.clear();
  for (const auto& btn : listNumsObj)
    if (engine::Node* n = btn.get()) listPosInit.push_back(n->LocalPosition());
}

void Game67::Start() { ResetOrder(); }

void Game67::ResetOrder() {
  // Drops a reset that is still waiting, so it cannot fire later and wipe out new progress.
  pending_.CancelAll();
  curIndex = 0;
  if (engine::Text* q = textQuestion.get()) {
    std::string text = levelInfo.question;
    for (char& c : text)
      if (c == '|') c = '\n';
    q->SetText(text);
  }
  MyUtility::Reshuffle(listPosInit);
  for (size_t i = 0; i < listNumsObj.size() && i < listPosInit.size(); ++i)
    if (engine::Node* n = listNumsObj[i].get()) {
      n->SetLocalPosition(listPosInit[i]);
      n->SetActive(true);
    }
}

void Game67::ClickNum(int number) {
  // Cleared before the early returns, so that an ignored tap does not hide its button on the
  // strength of an earlier one.
  tapTaken_ = false;
  if (HasResult() || pending_.AnyRunning()) return;
  if (curIndex >= static_cast<int>(correctOrder.size())) return;
  tapTaken_ = true;
  if (number != correctOrder[static_cast<size_t>(curIndex)]) {
    ShowError(node());
    pending_.Add(After(0.5f, [this] { ResetOrder(); }));
    return;
  }
  ++curIndex;
  // Once 1 and 6 are tapped, only the text before the bar stays: "Order|1 6 8" becomes "Order".
  // Without a bar, find gives npos and substr keeps the whole question.
  if (curIndex == 2)
    if (engine::Text* q = textQuestion.get())
      q->SetText(levelInfo.question.substr(0, levelInfo.question.find('|')));
  if (curIndex == static_cast<int>(correctOrder.size())) ShowWin(node(), 0.8f);
}

void Game67::ClickHideBtn(engine::Node* obj) {
  // A tap that was ignored leaves its button shown; a wrong one hides it until the reset.
  if (tapTaken_ && obj) obj->SetActive(false);
  tapTaken_ = false;
}

bool Game67::CheckLevel(std::string& why) const {
  if (listNumsObj.size() != correctOrder.size()) {
    why = "listNumsObj does not hold one button per number of the order";
    return false;
  }
  return true;
}

REGISTER_COMPONENT(Game67) {
  r.Base<GameBase>()
      .Field("listNumsObj", &Game67::listNumsObj)
      .Method("ClickNum", &Game67::ClickNum)
      .Method("ClickHideBtn", &Game67::ClickHideBtn);
}
