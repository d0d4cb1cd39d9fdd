// The idiom crossword: four-character idioms cross on a square grid; some cells are empty and their
// characters wait in the tray. Tapping a tray character puts it into the selected cell; a completed
// idiom is checked at once (solved: its cells light up; wrong: the error marker, the placed
// characters shake red and can be tapped back into the tray). Every idiom solved wins; a hint
// reveals one cell.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event_bus.h"
#include "idiom/WordLevelInfo.h"
#include "levels/GameBase.h"

class WordAnswerItemCom;
class WordQuestionItemCom;

class GameIdiom : public GameBase {
 public:
  static constexpr int kIdiomLength = 4;      ///< characters of one idiom
  static constexpr float kLabelShare = 0.6f;  ///< a cell's character is this share of the cell
  static constexpr float kWinDelay = 0.8f;

  std::string boardPath;                   ///< packed board resource ("Data/IdiomBoard.json")
  engine::Ref<engine::Node> transGrid;     ///< square area of the grid; the cells go under it
  engine::Ref<engine::Node> objQuestion;   ///< hidden cell prototype (a WordQuestionItemCom)
  engine::Ref<engine::Node> transTray;     ///< area of the tray; the characters go under it
  engine::Ref<engine::Node> objAnswer;     ///< hidden tray character prototype (a WordAnswerItemCom)
  engine::Ref<engine::Text> textHintCard;  ///< label of the hint picture: the level's hints
  float cellGap = 6;                       ///< pixels between neighbouring cells
  int trayColumns = 7;                     ///< characters per tray row
  float trayGap = 8;                       ///< pixels between tray characters

  /// Reads and checks the board; listens to the pieces and to hints.
  void Awake() override;
  /// Lays out the grid and the tray.
  void Start() override;
  void OnDestroy() override;
  /// Also writes the hints into the hint picture.
  void SetLevelInfo(const LevelInfo& _levelInfo, int _curLevel) override;
  /// The board was read and every run of four cells spells one of its idioms.
  bool CheckLevel(std::string& why) const override;

  /// The board as read (none when it could not be read).
  const std::optional<WordLevelInfo>& Board() const { return board_; }
  /// Idioms solved so far / on the board.
  int SolvedCount() const;
  int IdiomCount() const { return static_cast<int>(runs_.size()); }
  /// The cell of board entry `index` (null when out of range).
  WordQuestionItemCom* Cell(int index) const;

 private:
  struct Run {
    int cells[kIdiomLength] = {};  ///< board entries in reading order
    bool solved = false;
  };

  bool Build(std::string& why);
  void FindRuns();
  void LayOutGrid();
  void FillTray();
  int CellAt(int row, int column) const;
  int IndexOf(const WordQuestionItemCom* cell) const;
  int SelectedCell() const;
  bool IsEmpty(int index) const;
  bool IsPlaced(int index) const;
  bool InWrongRun(int index, int exceptRun) const;
  void Select(int index);
  void SelectNext(int after);
  void Place(int index, WordAnswerItemCom* item);
  /// Checks every complete run through `index`; true when one of them is wrong.
  bool CheckRunsThrough(int index);
  void SettleWrongNeighbours(int index);
  void TakeBack(int index);
  void OnAnswer(const engine::EventData& e);
  void OnWrong(const engine::EventData& e);
  void OnHint(const engine::EventData& e);

  std::optional<WordLevelInfo> board_;
  std::string loadError_;
  std::vector<Run> runs_;
  std::vector<engine::Ref<WordQuestionItemCom>> cells_;
  std::vector<engine::Ref<WordAnswerItemCom>> tray_;
};
