// Drop five things in: each piece dropped on the answer area spins away; the fifth wins.
#pragma once

#include "levels/GameBase.h"

class Game18 : public GameBase {
 public:
  int count = 5;                         ///< drops needed
  int index = 0;                         ///< drops so far
  engine::Ref<engine::Node> currentObj;  ///< the piece last pressed

  /// A piece pressed: it becomes the current one and lets hits through to the area under it.
  void PointDown(engine::Node* obj);
  /// A piece let go: it takes hits again.
  void OnPointUpline(engine::Node* obj);
  /// The current piece dropped on the answer area: after 0.2 s it spins once (0.5 s) and is gone;
  /// the fifth drop wins at the level's element after 0.8 s.
  void OnDropAnswer(engine::Node* obj);
  /// At least `count` pieces report their press here.
  bool CheckLevel(std::string& why) const override;
};
