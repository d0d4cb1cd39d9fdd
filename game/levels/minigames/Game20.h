// Rub out a picture: every right hit fades `buttImg` a step; `successCount` hits clear it and win.
#pragma once

#include "engine/ui/image.h"
#include "levels/GameBase.h"

class Game20 : public GameBase {
 public:
  engine::Ref<engine::Image> buttImg;  ///< the picture that fades
  int successCount = 1;                ///< right hits needed (set in the template)
  int successIndex = 0;                ///< right hits so far
  bool hasWin = false;

  /// A right hit: one fade step; the last one wins at `obj` after 0.8 s.
  void RightClick(engine::Node* obj);
  /// The win test alone, without counting a hit.
  void CheckSuccess(engine::Node* obj);
  /// A wrong hit: an error at `obj` 0.2 s later, unless the level was won by then.
  void WrongClick(engine::Node* obj);
  /// A piece (with a DragCom) let go in a wrong place: an error at it and it goes back.
  void OnPointUpError(engine::Node* piece);
  /// The picture is set and at least one hit is needed.
  bool CheckLevel(std::string& why) const override;
};
