// Two fingers at once: a noughts-and-crosses board where the player's O can only win by taking two
// cells at the same time (1 and 3, or 5 and 8). One cell alone gets the computer's X reply and an
// error. The board (marks, lines, the computer's reply, the single-press play) is shared with the
// level that finishes the line by dragging an O.
#pragma once

#include <string>
#include <vector>

#include "engine/core/asset_ref.h"
#include "levels/GameBase.h"
#include "levels/PendingCalls.h"

class Game38 : public GameBase {
 public:
  engine::Ref<engine::Node> btn1, btn3, btn5,
      btn8;                                     ///< the free cells "Button1", "Button3", "Button5", "Button8"
  engine::SpriteRef spriteX, spriteO;           ///< the marks
  engine::Ref<engine::Node> objErrorLine1;      ///< the X line the computer completes through cell 1
  engine::Ref<engine::Node> objErrorLine2;      ///< the X line the computer completes through cell 8
  engine::Ref<engine::Node> objOKLine1;         ///< the O line through cells 1 and 3
  engine::Ref<engine::Node> objOKLine2;         ///< the O line through cells 5 and 8
  engine::Ref<engine::Node> objAnswerPosition;  ///< where the markers appear
  std::vector<std::string> listPressBtn;        ///< names of the cells held now
  bool hasWin = false;

  void Start() override;
  /// A finger went down on a cell: holding 1 and 3, or 5 and 8, wins.
  void PressBtn(engine::Node* btnObj);
  /// A finger lifted: the held cells are played (the computer replies), then forgotten.
  void UpPressBtn(engine::Node* btnObj);
  /// The four cells, both marks and the four lines are set.
  bool CheckLevel(std::string& why) const override;

 protected:
  /// The cell of that name ("Button1" ...), or null.
  engine::Node* Cell(const std::string& name) const;
  void MarkO(engine::Node* cell);
  void MarkX(engine::Node* cell);
  /// No sprite and a nearly transparent white (the cell still takes taps).
  void ClearMark(engine::Node* cell);
  void HideLines();
  /// Hides all lines and shows the X line n (1 or 2).
  void ShowErrorLine(int n);
  /// Clears the four cells' marks, and the lines with `hideLines`.
  void ClearAll(bool hideLines);
  /// The computer's reply n: X on cell 1 (n = 1) or cell 8 (n = 2), its line and an error; the board
  /// clears 1 s later.
  void ComputerReply(int n);
  /// One cell played alone: O on it, then the computer's reply (2 after cell 1, else 1).
  void PlaySinglePress(const std::string& name);
  /// Schedules a clear of the board 1 s from now; a later play or a win cancels it.
  void ClearLater(bool hideLines);
  /// Drops a pending clear; the board is cleared now when one was pending.
  void CancelPendingClear();
  /// Completes line 1 (cells 1 and 3) or 2 (cells 5 and 8) and wins at objAnswerPosition after 0.8 s.
  void CompleteLine(int line);

  PendingCalls pendingClear_;
};
