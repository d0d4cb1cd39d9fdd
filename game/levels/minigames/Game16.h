// Join the two pieces: drop either piece on the other.
#pragma once

#include "levels/JoinPiecesLevel.h"

class Game16 : public JoinPiecesLevel {
 public:
  /// objOK1 onto objOK2, or objOK2 onto objOK1.
  std::vector<std::pair<int, int>> WinningPairs() const override { return {{1, 2}, {2, 1}}; }
};
