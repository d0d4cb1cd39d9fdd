// Tap counting with a shuffle on failure: three taps on the numbered items, then confirm. The taps
// must be exactly 3, 3 and 6 in any order; a wrong answer shuffles the items.
//
// Each item is named by its number; its tap marks are the children of its child "Marks" (the
// first tap shows mark 0, the second mark 1, ...), so the item's own label stays shown.
#pragma once

#include <map>
#include <vector>

#include "levels/GameBase.h"
#include "levels/PendingCalls.h"

class Game7 : public GameBase {
 public:
  std::vector<engine::Ref<engine::Node>> items;  ///< the tappable items, named by a whole number
  std::vector<engine::Vec3> itemPos;             ///< their world positions at the start, in order
  std::map<int, int> answerDic;                  ///< number -> taps on it beyond the first
  int index = 0;                                 ///< taps so far
  std::vector<int> Arr{3, 3, 6};                 ///< the answer

  void Start() override;
  /// A tap on an item: counted and marked, unless three taps were made already.
  void OnPointUpline(engine::Node* obj);
  /// Confirm: checked 0.2 s later; right wins after 0.8 s, wrong is an error and a reset 0.2 s later.
  void ButtonClick();
  /// True when the taps so far are exactly the answer (as many taps, the same numbers).
  bool IsAnswer() const;
  /// Forgets the taps, hides the marks and shuffles the items over the recorded positions.
  void ResetItems();
  /// Every item is named by a whole number and has at least three marks.
  bool CheckLevel(std::string& why) const override;

 private:
  bool checking_ = false;  ///< a confirm is being checked or reset
  PendingCalls pending_;
};
