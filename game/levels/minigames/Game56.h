// Drag the right piece to the answer: it wins where it is dropped; any other piece let go is an
// error and goes back.
#pragma once

#include "engine/input/pointer_event.h"
#include "levels/GameBase.h"

class Game56 : public GameBase {
 public:
  engine::Ref<engine::Node> objAnswer;  ///< the answer area (a DropCom)
  engine::Ref<engine::Node> objRight;   ///< the piece that answers

  void Start() override;  ///< the answer area reports its drops here
  /// A piece let go: 0.2 s later, unless the level is won, an error at the level's element and the
  /// piece goes back to where it started.
  void OnPointUpline(engine::Node* obj);
  /// The right piece dropped on the answer: won at it after 0.8 s.
  void OnDropAnswer(engine::Node* obj);
  /// The answer area is a drop target and the right piece is draggable.
  bool CheckLevel(std::string& why) const override;

 private:
  void OnDrop(engine::PointerEvent& e);
};
