// Put one on the other once it is big enough: the target grows with a pinch (or its zoom buttons);
// dropping the small one on it wins when it is at least twice its size.
#pragma once

#include "engine/input/pointer_event.h"
#include "levels/GameBase.h"

class Game63 : public GameBase {
 public:
  static constexpr float kWinScale = 2;  ///< the target's x and y scale that wins

  engine::Ref<engine::Node> moveTrans;    ///< the piece to put on the target
  engine::Ref<engine::Node> targetTrans;  ///< the target that is scaled
  bool hasWin = false;

  void Start() override;  ///< both elements follow the finger when dragged
  /// The target's scaler can reach the winning scale.
  bool CheckLevel(std::string& why) const override;

 private:
  void DragStart(engine::Node* dragged);
  void DragStep(engine::Node* dragged, engine::PointerEvent& e);
  void DragEnd(engine::Node* dragged, engine::PointerEvent& e);
  void Check(engine::Node* under);
};
