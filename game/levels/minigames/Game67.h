// Remember the order: the question lists the numbers after a "|"; after the second right tap the
// list goes away, and the eight buttons must be tapped in that order. A wrong number reshuffles them.
#pragma once

#include <vector>

#include "levels/GameBase.h"
#include "levels/PendingCalls.h"

class Game67 : public GameBase {
 public:
  std::vector<engine::Ref<engine::Node>> listNumsObj;  ///< the number buttons
  std::vector<engine::Vec3> listPosInit;               ///< their local positions when created
  int curIndex = 0;                                    ///< right numbers so far
  std::vector<int> correctOrder{1, 6, 8, 2, 20, 17, 60, 33};

  void Awake() override;
  void Start() override;
  /// A tapped number: the next in the order counts, any other is an error and a reset 0.5 s later.
  /// Ignored after the last number, after the win and while a reset is pending.
  void ClickNum(int number);
  /// Hides the tapped button, when ClickNum just took its tap (the template binds it after ClickNum).
  void ClickHideBtn(engine::Node* obj);
  /// Full question, buttons shuffled over the recorded positions and all shown.
  void ResetOrder();
  /// As many buttons as numbers in the order, and a question with a "|".
  bool CheckLevel(std::string& why) const override;

 private:
  PendingCalls pending_;
  bool tapTaken_ = false;  ///< the last ClickNum counted its tap
};
