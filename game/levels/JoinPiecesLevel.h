// Join the pieces: pieces that are dragged and are drop targets too. A drop that pairs the right two
// moves the first piece to the meeting point and wins at the second; any other drop does nothing.
// The levels differ only in their pieces and their table of winning pairs.
#pragma once

#include <utility>
#include <vector>

#include "engine/input/pointer_event.h"
#include "levels/GameBase.h"

class JoinPiecesLevel : public GameBase {
 public:
  engine::Ref<engine::Node> objOK1;       ///< the piece that moves to the meeting point
  engine::Ref<engine::Node> objOK2;       ///< where the win is shown
  engine::Ref<engine::Node> objOK3;       ///< a third piece (empty when the level has two)
  engine::Ref<engine::Node> transTarget;  ///< the meeting point

  /// The winning drops: {dragged piece, piece under the finger}, as 1, 2, 3 for objOK1..3.
  virtual std::vector<std::pair<int, int>> WinningPairs() const = 0;

  void Start() override;  ///< every piece's DropCom reports its drops here
  /// A piece pressed: objOK1 and objOK2 let hits through, so the piece under them takes the drop.
  void OnPointerDown(engine::Node* obj);
  /// A piece let go: it takes hits again.
  void OnPointerUp(engine::Node* obj);
  /// A drop on a piece: a winning pair joins and wins.
  void OnDropOK(engine::PointerEvent& eventData);
  /// A wrong element tapped: an error at it.
  void OnPointerClickError(engine::Node* obj);
  /// The pieces the table names are set and each carries a DropCom.
  bool CheckLevel(std::string& why) const override;

 private:
  engine::Node* Piece(int number) const;
  int NumberOf(const engine::Node* piece) const;
};
