/*
 * Keeps one grid cell's state, the look shown for it and the tray character placed in it. A press
 * publishes a selection event that the cells themselves listen to, and OnSelected lets each decide
 * from the sender whether it gains or loses the selection. Taking a character back uses the same
 * path: TakeBack empties the cell, returns the character to the tray and then selects the cell.
 * The SetWord methods fill labels without changing the state, so the caller has to set both.
 */
#include "idiom/WordQuestionItemCom.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "idiom/WordAnswerItemCom.h"
#include "shell/Events.h"
#include "shell/SoundBase.h"

namespace {

engine::Text* FirstLabel(engine::Node* look) {
  return look ? look->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void WriteLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->SetText(text);
}

std::string ReadLabel(const engine::Ref<engine::Text>& label) {
  engine::Text* t = label.get();
  return t ? t->GetText() : std::string();
}

}  // namespace

void WordQuestionItemCom::Awake() {
  engine::Node* cell = node();
  if (cell->childCount() < kLookCount) engine::Log::Error("WordQuestionItemCom looks missing:", cell->Path());
  // The array order is the child order in the node, and SetWordState repeats it; a change to one
  // must be made in the other.
  engine::Ref<engine::Node>* looks[kLookCount] = {&unSlectedObj,  &selectedObj,          &wordNormalObj,
                                                  &wordWrongObj,  &wordWrongSelectedObj, &wordFinishedObj,
                                                  &wordCorrectObj};
  for (int i = 0; i < kLookCount; ++i) *looks[i] = cell->child(i);
  // Labels are searched below the looks, so the looks must be bound first.
  textNormal = FirstLabel(wordNormalObj.get());
  textWrong = FirstLabel(wordWrongObj.get());
  textWrongSelected = FirstLabel(wordWrongSelectedObj.get());
  textFinished = FirstLabel(wordFinishedObj.get());
  textCorrect = FirstLabel(wordCorrectObj.get());
  SetWordState(WordComState::None);
  engine::EventBus::Subscribe(Events::CLICK_QUESTION_GRID_ITEM_SELECTED, this, "OnSelected",
                              [this](const engine::EventData& e) { OnSelected(e); });
}

void WordQuestionItemCom::OnDestroy() {
  engine::EventBus::Unsubscribe(Events::CLICK_QUESTION_GRID_ITEM_SELECTED, this, "OnSelected");
}

void WordQuestionItemCom::SetWordState(WordComState state) {
  currentState = state;
  // Switching off the whole node is enough here; the looks keep their own flags until the next
  // visible state sets them.
  if (state == WordComState::None) {
    node()->SetActive(false);
    return;
  }
  node()->SetActive(true);
  const engine::Ref<engine::Node>* looks[kLookCount] = {
      &unSlectedObj,         &selectedObj,     &wordNormalObj, &wordWrongObj,
      &wordWrongSelectedObj, &wordFinishedObj, &wordCorrectObj};
  // Pairs each look with its state by index. The enum values cannot serve as the index: child 0 is
  // UnSelected, whose value is 6.
  static constexpr WordComState kLookStates[kLookCount] = {
      WordComState::UnSelected,    WordComState::SelectedEmpty, WordComState::Normal, WordComState::Wrong,
      WordComState::WrongSelected, WordComState::Finished,      WordComState::Correct};
  for (int i = 0; i < kLookCount; ++i)
    if (engine::Node* look = looks[i]->get()) look->SetActive(kLookStates[i] == state);
}

void WordQuestionItemCom::SetWordNormal(const std::string& text) { WriteLabel(textNormal, text); }

void WordQuestionItemCom::SetWordCorrect(const std::string& text) { WriteLabel(textCorrect, text); }

std::string WordQuestionItemCom::GetWordCorrent() const { return ReadLabel(textCorrect); }

void WordQuestionItemCom::SetWordWrong(WordAnswerItemCom* item) {
  // A null item clears both the held character and the label, here and in the two methods below.
  currentSelectWordAnswerItemCom = item;
  WriteLabel(textWrong, item ? item->GetText() : std::string());
}

void WordQuestionItemCom::SetWordWrongSelected(WordAnswerItemCom* item) {
  currentSelectWordAnswerItemCom = item;
  WriteLabel(textWrongSelected, item ? item->GetText() : std::string());
}

void WordQuestionItemCom::SetWordFinished(WordAnswerItemCom* item) {
  currentSelectWordAnswerItemCom = item;
  WriteLabel(textFinished, item ? item->GetText() : std::string());
}

// An empty string means a visible cell without a character, while nullopt means the cell is not in
// use, so callers can tell the two apart.
std::optional<std::string> WordQuestionItemCom::GetCurrentText() const {
  switch (currentState) {
    case WordComState::Normal:
      return ReadLabel(textNormal);
    case WordComState::Wrong:
      return ReadLabel(textWrong);
    case WordComState::WrongSelected:
      return ReadLabel(textWrongSelected);
    case WordComState::Finished:
      return ReadLabel(textFinished);
    case WordComState::Correct:
      return ReadLabel(textCorrect);
    case WordComState::UnSelected:
    case WordComState::SelectedEmpty:
      return std::string();
    case WordComState::None:
      break;
  }
  return std::nullopt;
}

void WordQuestionItemCom::PlayCommon() {
  if (SoundBase* sound = SoundBase::Instance.get()) sound->PlaySound(sound->common);
}

void WordQuestionItemCom::ClickSelected() {
  PlayCommon();
  engine::EventBus::Publish(Events::CLICK_QUESTION_GRID_ITEM_SELECTED, {}, this);
}

void WordQuestionItemCom::OnSelected(const engine::EventData& e) {
  const WordComState state = currentState;
  // Given, placed and solved characters keep their look when the selection moves, and so do hidden
  // cells. Wrong is ignored as well, which is why TakeBack changes the state before it selects.
  if (state != WordComState::UnSelected && state != WordComState::SelectedEmpty &&
      state != WordComState::WrongSelected)
    return;
  // The sender's id tells the pressed cell from the rest. If cell A is SelectedEmpty and B is
  // pressed, B becomes SelectedEmpty and A falls back to UnSelected; a WrongSelected A would fall
  // back to Wrong.
  if (e.sender == id())
    SetWordState(WordComState::SelectedEmpty);
  else if (state == WordComState::WrongSelected)
    SetWordState(WordComState::Wrong);
  else
    SetWordState(WordComState::UnSelected);
}

bool WordQuestionItemCom::TakeBack() {
  const WordComState state = currentState;
  if (state != WordComState::Wrong && state != WordComState::WrongSelected && state != WordComState::Finished)
    return false;
  // Must come before ClickSelected, because OnSelected ignores Wrong and Finished. A Finished cell
  // thus goes to UnSelected here and to SelectedEmpty through its own event.
  SetWordState(WordComState::UnSelected);
  // A cell emptied some other way holds no character: nothing goes back to the tray then.
  if (WordAnswerItemCom* item = currentSelectWordAnswerItemCom.get()) item->Show();
  ClickSelected();
  return true;
}

void WordQuestionItemCom::ClickWrong() {
  PlayCommon();
  TakeBack();
  // TakeBack does not clear the held reference, so the event can still name the character that
  // went back. It is sent even when TakeBack had nothing to take.
  engine::EventBus::Publish(Events::CLICK_QUESTION_GRID_ITEM_WRONG, currentSelectWordAnswerItemCom, this);
}

void WordQuestionItemCom::ClickFinish() {
  PlayCommon();
  TakeBack();
}

void WordQuestionItemCom::RestartScaleTween() {
  // Stops the node's running scale tween before the reset; otherwise a new swell could start from
  // a half-grown size or compete with the old one.
  engine::Tween::KillTarget(node());
  node()->SetLocalScale({1, 1, 1});
}

void WordQuestionItemCom::PlayCorrectAnimator(float delay) {
  RestartScaleTween();
  // One loop out and one back take 0.2 s after the delay and end at scale 1.
  engine::Tween::Scale(node(), {kCorrectScale, kCorrectScale, 1}, kCorrectTime)
      .SetDelay(delay)
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetOwner(this);
}

void WordQuestionItemCom::PlayErrorAnimator(float delay) {
  RestartScaleTween();
  // Four loops of 0.05 s last 0.2 s; the even count brings the scale back to 1.
  engine::Tween::Scale(node(), {kErrorScale, kErrorScale, 1}, kErrorTime)
      .SetDelay(delay)
      .SetEase(engine::Ease::InOutElastic)
      .SetLoops(4, engine::LoopType::Yoyo)
      .SetOwner(this);
}

// A size of 70 gives 40, while 20 would give -10 and is raised to 1. The tray characters use this
// too, so both kinds of label match.
int WordQuestionItemCom::LabelFontSize(int size) { return std::max(1, size - kFontSizeOffset); }

void WordQuestionItemCom::updateFontSize(int size) {
  // Labels of hidden looks are resized too, so a later change of state shows the right size.
  for (const engine::Ref<engine::Text>* label :
       {&textNormal, &textWrong, &textWrongSelected, &textFinished, &textCorrect})
    if (engine::Text* t = label->get()) t->fontSize = LabelFontSize(size);
}

REGISTER_COMPONENT(WordQuestionItemCom) {
  r.Method("ClickSelected", &WordQuestionItemCom::ClickSelected)
      .Method("ClickWrong", &WordQuestionItemCom::ClickWrong)
      .Method("ClickFinish", &WordQuestionItemCom::ClickFinish);
}
