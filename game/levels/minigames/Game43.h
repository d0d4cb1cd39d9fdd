// Drag the right piece to the answer: it slides into place and wins; any other release is an error
// at the piece that was let go.
#pragma once

#include "engine/input/pointer_event.h"
#include "levels/GameBase.h"

class Game43 : public GameBase {
 public:
  engine::Ref<engine::Node> transTarget;  ///< where the right piece settles
  engine::Ref<engine::Node> objAnswer;    ///< the answer area (a DropCom)
  engine::Ref<engine::Node> objRight;     ///< the piece that answers

  void Start() override;  ///< the answer area reports its drops here
  /// A piece let go: 0.2 s later, unless the level is won, an error at it.
  void OnPointUpline(engine::Node* obj);
  /// The right piece dropped on the answer: the level is won now; the piece moves to transTarget over
  /// 0.2 s and the win is shown at it after 0.8 s.
  void OnDropAnswer(engine::Node* obj);
  /// The three elements are set and the answer area is a drop target.
  bool CheckLevel(std::string& why) const override;

 private:
  void OnDrop(engine::PointerEvent& e);
};
