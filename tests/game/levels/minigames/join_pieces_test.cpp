// Join-the-pieces levels played through the driver: either piece of a winning pair may be the one
// dragged, it is always the first piece that settles at the meeting point, and a pair the table
// does not name joins nothing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/levels/level_fixture.h"

namespace {

class JoinPiecesTest : public LevelTest {
 protected:
  /// The script line that opens the level of template `name` from the order.
  static std::string OpenLevel(const std::string& name) { return "level " + std::to_string(LevelOf(name)); }
  std::string Failure(const std::string& script) {
    std::istringstream in(script);
    return driver_->RunScript(in, "t.txt") ? "" : driver_->error();
  }
};

TEST_F(JoinPiecesTest, TheSecondPieceDroppedOnTheFirstAlsoWinsAndTheFirstMoves) {
  BootToMainMenu();
  Do(OpenLevel("16"));
  Do("drag Game16/Pieces/AppleRight Game16/Pieces/AppleLeft");
  Do("wait 0.3");
  Do("expect position Game16/Pieces/AppleRight 220 40");  // back at its place
  Do("expect position Game16/Pieces/AppleLeft 100 40");   // the first half at the meeting point
  Do("wait 0.8");
  Do("expect active PanelWin");
}

TEST_F(JoinPiecesTest, ATableOfPairsDecidesWhichDropsJoin) {
  // A three-piece level whose third piece is draggable too: the third onto the first is no pair.
  const std::string piece = R"({"name": "P%", "rect": [X, 0, 120, 120], "components": [
      {"type": "Image"}, {"type": "DragCom", "bRevertOnWrongDrop": true,
       "onEventPointDown": [{"target": ".", "component": "Game72", "method": "OnPointerDown", "arg": {"node": "P%"}}],
       "onEventPointUp": [{"target": ".", "component": "Game72", "method": "OnPointerUp", "arg": {"node": "P%"}}]},
      {"type": "DropCom"}]})";
  auto make = [&](int n, int x) {
    std::string s = piece;
    for (size_t at; (at = s.find('%')) != std::string::npos;) s.replace(at, 1, std::to_string(n));
    s.replace(s.find('X'), 1, std::to_string(x));
    return s;
  };
  BootWithLevels({{"72Probe", R"({"name": "Game72Probe", "rect": {"stretch": true},
      "components": [{"type": "Game72", "objOK1": "P1", "objOK2": "P2", "objOK3": "P3", "transTarget": "Meet"}],
      "children": [{"name": "Meet", "rect": [0, 300, 10, 10]}, )" +
                                  make(1, -200) + ", " + make(2, 0) + ", " + make(3, 200) + "]}"}},
                 {"72Probe"}, "level_info_72Probe^q^h^w");
  Do(OpenLevel("72Probe"));
  Do("drag Game72Probe/P3 Game72Probe/P1");
  Do("wait 1.2");
  Do("expect position Game72Probe/P1 -200 0");
  Do("expect position Game72Probe/P3 200 0");
  Do("expect playing");
  Do("drag Game72Probe/P1 Game72Probe/P3");
  Do("wait 0.25");
  Do("expect position Game72Probe/P1 0 300");
  Do("wait 0.8");
  Do("expect active PanelWin");
}

}  // namespace
