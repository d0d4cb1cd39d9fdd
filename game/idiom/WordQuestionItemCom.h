// A cell of the idiom crossword grid. Its node has seven children, one per look, in this order:
// empty, empty and selected, a given character, a placed character in a wrong idiom, the same
// selected, a placed character, a character of a solved idiom. Exactly the child of the current
// state is shown. Cells talk to the board only over the event bus.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event_bus.h"
#include "engine/ui/text.h"

class WordAnswerItemCom;

/// Look of a question cell.
enum class WordComState {
  None = 0,           ///< hidden (until the board sets a state)
  Normal = 1,         ///< a given character
  Wrong = 2,          ///< a placed character in a wrong idiom
  WrongSelected = 3,  ///< the same, selected
  Finished = 4,       ///< a placed character
  Correct = 5,        ///< a character of a solved idiom
  UnSelected = 6,     ///< empty
  SelectedEmpty = 7,  ///< empty and selected: the next tray character goes here
};

class WordQuestionItemCom : public engine::Component {
 public:
  static constexpr int kLookCount = 7;  ///< children the cell's node must have
  static constexpr float kCorrectScale = 1.2f;
  static constexpr float kCorrectTime = 0.1f;
  static constexpr float kErrorScale = 1.1f;
  static constexpr float kErrorTime = 0.05f;
  static constexpr int kFontSizeOffset = 30;  ///< labels are this much smaller than the size given

  engine::Ref<engine::Node> unSlectedObj;          ///< child 0: empty
  engine::Ref<engine::Node> selectedObj;           ///< child 1: empty, selected
  engine::Ref<engine::Node> wordNormalObj;         ///< child 2: a given character
  engine::Ref<engine::Node> wordWrongObj;          ///< child 3: placed, wrong idiom
  engine::Ref<engine::Node> wordWrongSelectedObj;  ///< child 4: placed, wrong idiom, selected
  engine::Ref<engine::Node> wordFinishedObj;       ///< child 5: placed
  engine::Ref<engine::Node> wordCorrectObj;        ///< child 6: solved idiom
  engine::Ref<engine::Text> textNormal;            ///< first label below child 2
  engine::Ref<engine::Text> textWrong;             ///< first label below child 3
  engine::Ref<engine::Text> textWrongSelected;     ///< first label below child 4
  engine::Ref<engine::Text> textFinished;          ///< first label below child 5
  engine::Ref<engine::Text> textCorrect;           ///< first label below child 6
  WordComState currentState = WordComState::None;
  engine::Ref<WordAnswerItemCom> currentSelectWordAnswerItemCom;  ///< the character the cell holds
  int posXIndex = -1;                                             ///< grid row, set by the board
  int poxYIndex = -1;                                             ///< grid column, set by the board
  WordComState initWordState = WordComState::None;                ///< the state the board started with

  /// Binds the children and labels, hides the cell (None) and listens for selections.
  void Awake() override;
  /// Stops listening.
  void OnDestroy() override;

  /// Sets the state and shows exactly the child of that look (None hides the whole cell).
  void SetWordState(WordComState state);
  WordComState GetWordState() const { return currentState; }
  void SetInitWordState(WordComState state) { initWordState = state; }
  WordComState GetInitWordState() const { return initWordState; }

  void SetWordNormal(const std::string& text);
  void SetWordCorrect(const std::string& text);
  /// The solved look's text (spelled so).
  std::string GetWordCorrent() const;
  /// These three remember `item` as the held character and copy its text into that look's label;
  /// the state is not changed.
  void SetWordWrong(WordAnswerItemCom* item);
  void SetWordWrongSelected(WordAnswerItemCom* item);
  void SetWordFinished(WordAnswerItemCom* item);
  WordAnswerItemCom* GetSelectWordAnswerItemCom() const { return currentSelectWordAnswerItemCom.get(); }
  /// The text of the current look: empty for the empty looks, nothing for None.
  std::optional<std::string> GetCurrentText() const;

  /// Selects this cell: "CLICK_QUESTION_GRID_ITEM_SELECTED" with the cell as sender.
  void ClickSelected();
  /// Takes a placed character back (to the tray; this cell becomes the selected empty one), then
  /// sends "CLICK_QUESTION_GRID_ITEM_WRONG" with the held character.
  void ClickWrong();
  /// Takes a placed character back, without the event.
  void ClickFinish();

  /// After `delay` s: a 0.1 s swell to 1.2 and back.
  void PlayCorrectAnimator(float delay);
  /// After `delay` s: a shaking swell to 1.1, there and back twice, 0.05 s each way.
  void PlayErrorAnimator(float delay);
  /// Every label gets `size` - 30 (at least 1).
  void updateFontSize(int size);

  /// Font size a label gets for `size` (never below 1).
  static int LabelFontSize(int size);

 private:
  bool TakeBack();
  void OnSelected(const engine::EventData& e);
  void RestartScaleTween();
  static void PlayCommon();
};
