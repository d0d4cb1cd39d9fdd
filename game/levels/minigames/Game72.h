// Join the pieces, three of them: the first piece belongs with the second or the third.
#pragma once

#include "levels/JoinPiecesLevel.h"

class Game72 : public JoinPiecesLevel {
 public:
  /// objOK1 onto objOK2, objOK2 onto objOK1, or objOK1 onto objOK3 (not objOK3 onto objOK1).
  std::vector<std::pair<int, int>> WinningPairs() const override { return {{1, 2}, {2, 1}, {1, 3}}; }
};
