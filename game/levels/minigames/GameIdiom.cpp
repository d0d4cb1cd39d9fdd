/*
 * Runs a board of crossing four-character idioms with gaps to fill. Awake loads and checks the
 * board and subscribes to the events; Start lays out grid and tray. From then on events drive
 * play: OnAnswer fills the selected cell, OnWrong settles the cells around one taken back, and
 * OnHint reveals a solution. board_->word, cells_ and the indices in runs_ share one numbering and
 * must stay in step. Both ways of filling a cell end in CheckRunsThrough, which marks runs solved;
 * the level is won when all of them are.
 */
#include "levels/minigames/GameIdiom.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/templates.h"
#include "engine/services/utf8.h"
#include "idiom/WordAnswerItemCom.h"
#include "idiom/WordQuestionItemCom.h"
#include "shell/Events.h"
#include "shell/UserData.h"

void GameIdiom::Awake() {
  // A failure is kept in loadError_, which stops Start and makes CheckLevel refuse the level.
  // Subscribing anyway does no harm, because the handlers find cells_ and tray_ empty and return.
  if (!Build(loadError_)) engine::Log::Error("GameIdiom board error:", loadError_);
  engine::EventBus::Subscribe(Events::CLICK_ANSWER_GRID_ITEM, this, "OnAnswer",
                              [this](const engine::EventData& e) { OnAnswer(e); });
  engine::EventBus::Subscribe(Events::CLICK_QUESTION_GRID_ITEM_WRONG, this, "OnWrong",
                              [this](const engine::EventData& e) { OnWrong(e); });
  engine::EventBus::Subscribe(Events::SHOW_HINT_MESSAGE, this, "OnHint",
                              [this](const engine::EventData& e) { OnHint(e); });
}

// The handlers capture this, so they must not outlive the component.
void GameIdiom::OnDestroy() { engine::EventBus::UnsubscribeAll(this); }

void GameIdiom::SetLevelInfo(const LevelInfo& _levelInfo, int _curLevel) {
  GameBase::SetLevelInfo(_levelInfo, _curLevel);
  if (engine::Text* card = textHintCard.get()) card->SetText(levelInfo.getHintMessage());
}

bool GameIdiom::CheckLevel(std::string& why) const {
  why = loadError_;
  return loadError_.empty();
}

// ---- Building the board ----

bool GameIdiom::Build(std::string& why) {
  // The order of the checks matters: FindRuns and everything after it read board_, and the idiom
  // check indexes the words through the runs found.
  std::string text;
  if (!engine::Templates::ReadText(boardPath, text)) {
    why = "board data missing: " + boardPath;
    return false;
  }
  board_ = WordLevelInfo::JsonToObject(text);
  if (!board_) {
    why = "board data unreadable: " + boardPath;
    return false;
  }
  if (!transGrid || !transTray || !objQuestion || !objAnswer ||
      !objQuestion->GetComponent<WordQuestionItemCom>() || !objAnswer->GetComponent<WordAnswerItemCom>()) {
    why = "grid, tray or their prototypes missing";
    return false;
  }
  // Counted in characters, not bytes: a common Chinese character takes three bytes in UTF-8.
  for (size_t i = 0; i < board_->word.size(); ++i)
    if (engine::utf8::Length(board_->word[i]) != 1) {
      why = "cell " + std::to_string(i) + " is not one character";
      return false;
    }
  if (board_->answer.empty()) {
    why = "no cell to fill";
    return false;
  }
  FindRuns();
  if (runs_.empty()) {
    why = "no idiom of four cells";
    return false;
  }
  // Tested with the solution characters, since a run whose own solution is refused could never be
  // marked solved.
  for (const Run& run : runs_) {
    const std::vector<std::string>& w = board_->word;
    if (board_->CheckAnswer(w[run.cells[0]], w[run.cells[1]], w[run.cells[2]], w[run.cells[3]]) !=
        WordCheckState::OK) {
      why = "cells spell no idiom of the board: " + w[run.cells[0]] + w[run.cells[1]] + w[run.cells[2]] +
            w[run.cells[3]];
      return false;
    }
  }
  // A run of any other length, or two entries on one spot, would make a board nobody can finish.
  std::map<std::pair<int, int>, int> spots;
  // emplace reports false when the spot is taken already. The finished map then serves the line
  // check below.
  for (int i = 0; i < static_cast<int>(board_->word.size()); ++i)
    if (!spots.emplace(std::pair{board_->GetPosX(i), board_->GetPosY(i)}, i).second) {
      why = "two cells on one spot: " + std::to_string(i);
      return false;
    }
  for (int i = 0; i < static_cast<int>(board_->word.size()); ++i) {
    // The pairs are steps along a row and down a column; GetPosX is the row and GetPosY the
    // column.
    for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
      const int r = board_->GetPosX(i), c = board_->GetPosY(i);
      if (spots.contains({r - dr, c - dc})) continue;  // not the start of a line
      int length = 1;
      while (spots.contains({r + dr * length, c + dc * length})) ++length;
      // Length 1 is a cell that has no neighbour in this direction, as in an uncrossed row. Five
      // cells in a row are refused here, because FindRuns leaves them out and they would never be
      // judged.
      if (length != 1 && length != kIdiomLength) {
        why = "a line of " + std::to_string(length) + " cells at cell " + std::to_string(i);
        return false;
      }
    }
  }
  return true;
}

void GameIdiom::Start() {
  // Laid out once the level's nodes are awake: a cell copied earlier would awake later and hide.
  if (!loadError_.empty()) return;
  LayOutGrid();
  FillTray();
}

// Gives -1 for a vacant spot, so callers can look one step past an edge without a range test.
int GameIdiom::CellAt(int row, int column) const {
  for (int i = 0; i < static_cast<int>(board_->word.size()); ++i)
    if (board_->GetPosX(i) == row && board_->GetPosY(i) == column) return i;
  return -1;
}

// A run begins where no cell comes before it, fills kIdiomLength spots and has no cell after it.
// Columns 2 to 5 alone make one run; with column 6 filled there is none, since the start at 2 goes
// on too long and the later cells have a neighbour before them. A crossing cell lands in two runs.
void GameIdiom::FindRuns() {
  runs_.clear();
  for (int i = 0; i < static_cast<int>(board_->word.size()); ++i) {
    const int r = board_->GetPosX(i), c = board_->GetPosY(i);
    for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
      if (CellAt(r - dr, c - dc) >= 0) continue;
      Run run;
      bool whole = true;
      for (int k = 0; k < kIdiomLength && whole; ++k) {
        run.cells[k] = CellAt(r + dr * k, c + dc * k);
        whole = run.cells[k] >= 0;
      }
      if (whole && CellAt(r + dr * kIdiomLength, c + dc * kIdiomLength) < 0) runs_.push_back(run);
    }
  }
}

void GameIdiom::LayOutGrid() {
  engine::Node* grid = transGrid.get();
  // At least 1, as it divides the area below.
  const int side = std::max(1, board_->GetMaxRowColumn());
  const engine::Vec2 area = grid->Size();
  // The shorter side decides, which keeps the cells square: 600 by 800 with 8 per side gives 75.
  const float cell = std::min(area.x, area.y) / side;
  // The cells in use sit in the middle of the square.
  int minRow = side, maxRow = 0, minCol = side, maxCol = 0;
  for (int i = 0; i < static_cast<int>(board_->word.size()); ++i) {
    minRow = std::min(minRow, board_->GetPosX(i));
    maxRow = std::max(maxRow, board_->GetPosX(i));
    minCol = std::min(minCol, board_->GetPosY(i));
    maxCol = std::max(maxCol, board_->GetPosY(i));
  }
  const float midRow = (minRow + maxRow) / 2.0f, midCol = (minCol + maxCol) / 2.0f;
  const int fontSize = static_cast<int>(cell * kLabelShare) + WordQuestionItemCom::kFontSizeOffset;

  cells_.clear();
  for (int i = 0; i < static_cast<int>(board_->word.size()); ++i) {
    const int row = board_->GetPosX(i), col = board_->GetPosY(i);
    engine::Node* copy = engine::Instantiate(objQuestion.get(), grid);
    copy->SetName("R" + std::to_string(row) + "C" + std::to_string(col));
    copy->SetActive(true);
    copy->SetSize({cell - cellGap, cell - cellGap});
    // Rows count downwards while y grows upwards, hence the swapped subtraction. With rows 2 to 5
    // in use midRow is 3.5, so at a cell of 75 row 2 sits at +112.5 and row 5 at -112.5.
    copy->SetLocalPosition({(col - midCol) * cell, (midRow - row) * cell, 0});
    WordQuestionItemCom* item = copy->GetComponent<WordQuestionItemCom>();
    item->posXIndex = row;
    item->poxYIndex = col;
    item->updateFontSize(fontSize);
    // The initial state stays as a record of which cells were given; OnHint reads it to leave
    // those out.
    if (board_->IsAnswer(i)) {
      item->SetInitWordState(WordComState::UnSelected);
      item->SetWordState(WordComState::UnSelected);
    } else {
      item->SetWordNormal(board_->word[i]);
      item->SetInitWordState(WordComState::Normal);
      item->SetWordState(WordComState::Normal);
    }
    // Appended in board order, which is what lets one index serve both the board and cells_.
    cells_.push_back(item);
  }
  // No cell is numbered -1, so the search starts at the top left.
  SelectNext(-1);
}

void GameIdiom::FillTray() {
  engine::Node* tray = transTray.get();
  const int count = static_cast<int>(board_->answer.size());
  // std::clamp needs a count of at least 1; Build has refused boards without a cell to fill.
  const int columns = std::clamp(trayColumns, 1, count);
  // Rounds up: 10 characters in 4 columns give 13 / 4 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  const engine::Vec2 size = objAnswer->Size();
  const int fontSize = static_cast<int>(size.y * kLabelShare) + WordQuestionItemCom::kFontSizeOffset;
  tray_.clear();
  for (int k = 0; k < count; ++k) {
    const int row = k / columns, col = k % columns;
    // A short last row is centred by its own length: of 10 characters in 4 columns it holds 2,
    // placed half a step left and right of the middle.
    const int inRow = std::min(columns, count - row * columns);
    engine::Node* copy = engine::Instantiate(objAnswer.get(), tray);
    copy->SetName("Char" + std::to_string(k));
    copy->SetActive(true);
    copy->SetLocalPosition(
        {(col - (inRow - 1) / 2.0f) * (size.x + trayGap), ((rows - 1) / 2.0f - row) * (size.y + trayGap), 0});
    WordAnswerItemCom* item = copy->GetComponent<WordAnswerItemCom>();
    item->SetWordNormal(board_->word[board_->answer[k]]);
    item->updateFontSize(fontSize);
    tray_.push_back(item);
  }
}

// ---- Cells ----

WordQuestionItemCom* GameIdiom::Cell(int index) const {
  // Null for -1 too, so IsEmpty and IsPlaced answer false for an index that was not found.
  return index >= 0 && index < static_cast<int>(cells_.size()) ? cells_[index].get() : nullptr;
}

int GameIdiom::IndexOf(const WordQuestionItemCom* cell) const {
  for (int i = 0; cell && i < static_cast<int>(cells_.size()); ++i)
    if (cells_[i].get() == cell) return i;
  return -1;
}

namespace {

bool IsEmptyState(WordComState s) {
  return s == WordComState::UnSelected || s == WordComState::SelectedEmpty;
}

// Normal and Correct are neither empty nor placed, which protects given, revealed and solved cells
// from being filled, taken back or marked wrong.
bool IsPlacedState(WordComState s) {
  return s == WordComState::Finished || s == WordComState::Wrong || s == WordComState::WrongSelected;
}

}  // namespace

bool GameIdiom::IsEmpty(int index) const {
  WordQuestionItemCom* cell = Cell(index);
  return cell && IsEmptyState(cell->GetWordState());
}

bool GameIdiom::IsPlaced(int index) const {
  WordQuestionItemCom* cell = Cell(index);
  return cell && IsPlacedState(cell->GetWordState());
}

// A WrongSelected cell does not count: it still holds a character, so an answer tapped then goes
// back to the tray.
int GameIdiom::SelectedCell() const {
  for (int i = 0; i < static_cast<int>(cells_.size()); ++i)
    if (Cell(i) && Cell(i)->GetWordState() == WordComState::SelectedEmpty) return i;
  return -1;
}

int GameIdiom::SolvedCount() const {
  return static_cast<int>(std::count_if(runs_.begin(), runs_.end(), [](const Run& r) { return r.solved; }));
}

// Needs no word check: a run that is full and yet not solved must be wrong. exceptRun leaves one
// run out, and -1 leaves out none.
bool GameIdiom::InWrongRun(int index, int exceptRun) const {
  for (int r = 0; r < static_cast<int>(runs_.size()); ++r) {
    const Run& run = runs_[r];
    if (r == exceptRun || run.solved ||
        std::find(run.cells, run.cells + kIdiomLength, index) == run.cells + kIdiomLength)
      continue;
    if (std::none_of(run.cells, run.cells + kIdiomLength, [this](int i) { return IsEmpty(i); })) return true;
  }
  return false;
}

// Only announces the choice; no cell state is set here.
void GameIdiom::Select(int index) {
  if (WordQuestionItemCom* cell = Cell(index))
    engine::EventBus::Publish(Events::CLICK_QUESTION_GRID_ITEM_SELECTED, {}, cell);
}

void GameIdiom::SelectNext(int after) {
  // First the idioms through the cell just filled, then the grid in reading order after it.
  for (const Run& run : runs_) {
    if (std::find(run.cells, run.cells + kIdiomLength, after) == run.cells + kIdiomLength) continue;
    for (int i : run.cells)
      if (IsEmpty(i)) return Select(i);
  }
  std::vector<int> order(cells_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // Sorts by row, then column, because the board's own numbering need not follow the reading
  // order.
  auto key = [this](int i) { return std::pair{board_->GetPosX(i), board_->GetPosY(i)}; };
  std::sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
  auto start = std::find(order.begin(), order.end(), after);
  // Starts behind the given cell and wraps round: 0 1 2 3 after cell 1 becomes 2 3 0 1. An unknown
  // cell leaves the order as it is.
  std::rotate(order.begin(), start == order.end() ? order.begin() : start + 1, order.end());
  for (int i : order)
    if (IsEmpty(i)) return Select(i);
}

// Judges each unsolved run through the cell and returns whether one of them is wrong. A result
// other than OK or ERROR leaves the run untouched.
bool GameIdiom::CheckRunsThrough(int index) {
  bool wrong = false;
  for (Run& run : runs_) {
    if (run.solved || std::find(run.cells, run.cells + kIdiomLength, index) == run.cells + kIdiomLength)
      continue;
    std::string texts[kIdiomLength];
    // A cell without text takes part as an empty string.
    for (int k = 0; k < kIdiomLength; ++k) texts[k] = Cell(run.cells[k])->GetCurrentText().value_or("");
    const WordCheckState result = board_->CheckAnswer(texts[0], texts[1], texts[2], texts[3]);
    if (result == WordCheckState::OK) {
      // Solved runs are skipped from now on, so each idiom enters the player's totals once, also
      // when a hint completes it.
      run.solved = true;
      for (int k = 0; k < kIdiomLength; ++k) {
        WordQuestionItemCom* cell = Cell(run.cells[k]);
        cell->SetWordCorrect(texts[k]);
        cell->SetWordState(WordComState::Correct);
        cell->PlayCorrectAnimator(k * 0.1f);
      }
      UserData::AddWordTotalNum();
      UserData::AddTodayTotalNum();
    } else if (result == WordCheckState::ERROR) {
      wrong = true;
      for (int i : run.cells) {
        // Spares given cells and those a crossing run has made Correct. If the wrong run is judged
        // first, the solved one overwrites its mark, so Correct wins in either order.
        if (!IsPlaced(i)) continue;
        WordQuestionItemCom* cell = Cell(i);
        cell->SetWordWrong(cell->GetSelectWordAnswerItemCom());
        cell->SetWordState(WordComState::Wrong);
        cell->PlayErrorAnimator(0);
      }
    }
  }
  return wrong;
}

void GameIdiom::Place(int index, WordAnswerItemCom* item) {
  WordQuestionItemCom* cell = Cell(index);
  // The character must be in the cell before CheckRunsThrough, which reads the texts back from the
  // cells. The index must be a valid cell, as it is used without a test.
  cell->SetWordFinished(item);
  cell->SetWordState(WordComState::Finished);
  const bool wrong = CheckRunsThrough(index);
  // Ends here on a win, so no further cell is selected.
  if (SolvedCount() == IdiomCount()) return ShowWin(transGrid.get(), kWinDelay);
  if (wrong) ShowError(cell->node());
  SelectNext(index);
  if (SelectedCell() < 0 && cell->GetWordState() == WordComState::Wrong) {
    // Nothing left to fill: the wrong cell just filled stays selected, ready to be tapped back.
    cell->SetWordWrongSelected(item);
    cell->SetWordState(WordComState::WrongSelected);
  }
}

void GameIdiom::SettleWrongNeighbours(int index) {
  // Characters that were wrong only together with the one taken back are plainly placed again.
  for (const Run& run : runs_) {
    // The cell at index must be empty by now, otherwise InWrongRun still sees its runs as full.
    if (std::find(run.cells, run.cells + kIdiomLength, index) == run.cells + kIdiomLength) continue;
    for (int i : run.cells) {
      WordQuestionItemCom* cell = Cell(i);
      const WordComState s = cell->GetWordState();
      // A cell that also lies in another full, unsolved run stays wrong; one whose only wrong run
      // has just been opened turns back to Finished.
      if ((s != WordComState::Wrong && s != WordComState::WrongSelected) || InWrongRun(i, -1)) continue;
      cell->SetWordFinished(cell->GetSelectWordAnswerItemCom());
      cell->SetWordState(WordComState::Finished);
    }
  }
}

void GameIdiom::TakeBack(int index) {
  WordQuestionItemCom* cell = Cell(index);
  if (!IsPlaced(index)) return;
  if (WordAnswerItemCom* item = cell->GetSelectWordAnswerItemCom()) item->Show();
  // Emptied before the neighbours are settled, since their test depends on this gap.
  cell->SetWordState(WordComState::UnSelected);
  SettleWrongNeighbours(index);
}

// ---- Events ----

void GameIdiom::OnAnswer(const engine::EventData& e) {
  WordAnswerItemCom* item = engine::Ref<WordAnswerItemCom>::FromId(e.sender).get();
  // Events reach every subscriber, so an item that is not from this level's tray is ignored.
  if (!item || std::find(tray_.begin(), tray_.end(), engine::Ref<WordAnswerItemCom>(item)) == tray_.end())
    return;
  const int selected = SelectedCell();
  if (HasResult() || selected < 0) {
    item->Show();  // nowhere to go: back into the tray
    return;
  }
  Place(selected, item);
}

void GameIdiom::OnWrong(const engine::EventData& e) {
  const int index = IndexOf(engine::Ref<WordQuestionItemCom>::FromId(e.sender).get());
  // Only a character really taken back changes the idioms around it.
  if (index < 0 || HasResult() || !IsEmpty(index)) return;
  SettleWrongNeighbours(index);
}

void GameIdiom::OnHint(const engine::EventData&) {
  if (HasResult() || !board_ || cells_.empty()) return;
  // The selected cell first, then the empty or wrong ones in reading order, then any placed one.
  auto needs = [this](int i) {
    // Rules out given cells by their initial state, and solved or already revealed ones by their
    // current state.
    WordQuestionItemCom* cell = Cell(i);
    return cell && cell->GetInitWordState() != WordComState::Normal &&
           cell->GetWordState() != WordComState::Correct && cell->GetWordState() != WordComState::Normal;
  };
  auto holdsRight = [this](int i) { return Cell(i)->GetCurrentText().value_or("") == board_->word[i]; };
  int target = SelectedCell();
  if (target < 0 || !needs(target)) {
    target = -1;
    // The strict pass takes the first cell whose text differs from the solution, which includes an
    // empty one. Only if there is none does the second pass accept a cell that already holds the
    // right character.
    for (bool strict : {true, false})
      for (int i = 0; target < 0 && i < static_cast<int>(cells_.size()); ++i)
        if (needs(i) && (!strict || !holdsRight(i))) target = i;
  }
  if (target < 0) return;
  const std::string& solution = board_->word[target];
  // Frees the target's own character first, so that the tray search below can consider it. An
  // empty target is left as it is.
  TakeBack(target);
  WordAnswerItemCom* item = nullptr;
  for (const auto& ref : tray_)
    if (ref && !ref->IsHidingOrHidden() && ref->GetText() == solution) item = ref.get();
  // The needed character may sit in a wrong cell with no other copy in the tray; it is then taken
  // back from there, which opens that cell again.
  for (int i = 0; !item && i < static_cast<int>(cells_.size()); ++i) {
    WordAnswerItemCom* held = Cell(i)->GetSelectWordAnswerItemCom();
    if (i != target && IsPlaced(i) && held && held->GetText() == solution) {
      TakeBack(i);
      item = held;
    }
  }
  if (!item) {
    engine::Log::Error("GameIdiom hint without a character:", solution);
    return;
  }
  // Needed for a character from another cell as well, because TakeBack has just shown it in the
  // tray.
  item->Hide();
  // The revealed character becomes part of the board, like a given one.
  WordQuestionItemCom* cell = Cell(target);
  cell->currentSelectWordAnswerItemCom = item;
  cell->SetWordNormal(solution);
  // As Normal the cell is neither empty nor placed, so the revealed character cannot be taken back
  // or marked wrong later.
  cell->SetWordState(WordComState::Normal);
  // The result is dropped on purpose of the flow: a hint shows no error marker, though a crossing
  // run that is now full and wrong still gets its marks.
  CheckRunsThrough(target);
  if (SolvedCount() == IdiomCount()) return ShowWin(transGrid.get(), kWinDelay);
  // Filling the selected cell leaves no selection, so the search goes on from the revealed cell; a
  // selection elsewhere is kept.
  if (SelectedCell() < 0) SelectNext(target);
}

REGISTER_COMPONENT(GameIdiom) {
  // The fields are inputs only; board_, runs_, cells_ and tray_ are built from them in Awake and
  // Start.
  r.Base<GameBase>()
      .Field("boardPath", &GameIdiom::boardPath)
      .Field("transGrid", &GameIdiom::transGrid)
      .Field("objQuestion", &GameIdiom::objQuestion)
      .Field("transTray", &GameIdiom::transTray)
      .Field("objAnswer", &GameIdiom::objAnswer)
      .Field("textHintCard", &GameIdiom::textHintCard)
      .Field("cellGap", &GameIdiom::cellGap)
      .Field("trayColumns", &GameIdiom::trayColumns)
      .Field("trayGap", &GameIdiom::trayGap);
}
