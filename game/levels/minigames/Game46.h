// Finish the line: the board of the two-finger level, and a draggable O. Drop the O on a cell of a
// winning line, then tap the line's other cell. A tap on a cell with no O placed gets the computer's
// reply; any other tap once the O is placed reloads the level.
#pragma once

#include "levels/minigames/Game38.h"

class Game46 : public Game38 {
 public:
  engine::Ref<engine::Node> objQuestionCircle;  ///< the draggable O (with a DragCom)
  bool bBtn1Pressed = false, bBtn3Pressed = false, bBtn5Pressed = false, bBtn8Pressed = false;

  void Start() override;
  void OnDropButton1(engine::Node* cell);
  void OnDropButton3(engine::Node* cell);
  void OnDropButton5(engine::Node* cell);
  void OnDropButton8(engine::Node* cell);
  /// The O let go away from the cells: it goes back.
  void OnDropBG();
  /// A tap on a cell.
  void OnClick(engine::Node* obj);
  /// The board and the draggable O (with its DragCom) are set.
  bool CheckLevel(std::string& why) const override;

 private:
  void PlaceCircle(engine::Node* cell, bool& flag);
  bool AnyPlaced() const { return bBtn1Pressed || bBtn3Pressed || bBtn5Pressed || bBtn8Pressed; }
};
