// The level select grid (cells, their passed/ready/locked looks, taps, the typed level) and the grade
// panel, on the booted game.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "game/hub/hub_fixture.h"
#include "levels/DataManager.h"
#include "levels/LevelGradeGridItem.h"
#include "levels/UIPanelGame.h"
#include "levels/UIPanelGrade.h"
#include "levels/UIPanelLevelSelect.h"
#include "levels/UIPanelLevelSelectGridItem.h"
#include "shell/ColorUtil.h"
#include "shell/UserData.h"

namespace {

// Drives the booted game with scripted taps and keys, then reads the panels' component fields to
// check what the player would see. Both fixtures start at the main menu with the privacy dialog
// already agreed away. One opens the level grid, while the other first loads a three-grade table
// whose limits the tests know. The current level in UserData is the main input: a test sets it,
// opens a panel and compares cells or rows with it.
enum class Look { Passed, Ready, Locked, Wrong };

class LevelSelectTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    BootPastPrivacy();
  }
  // Works before the first opening too, because the panel's component already exists while the
  // panel is hidden.
  UIPanelLevelSelect* Select() { return Component<UIPanelLevelSelect>("PanelLevelSelect"); }
  void Open() {
    Do("tap PanelMain@ClickPlay");
    Do("wait 0.5");
  }
  UIPanelLevelSelectGridItem* Cell(int level) {
    // Levels count from 1 and the list from 0, so level 3 is entry 2. A level outside the built
    // grid makes at() throw.
    return Select()->listAllGrid.at(level - 1)->GetComponent<UIPanelLevelSelectGridItem>();
  }
  // The cell's badge, background and number colour, all checked together.
  Look LookOf(int level) {
    UIPanelLevelSelectGridItem* c = Cell(level);
    bool lock = c->objStateLock->activeSelf(), ready = c->objStateReady->activeSelf(),
         passed = c->objStatePassed->activeSelf();
    // The three flags add up as integers, so no badge (0) or two badges at once (2) is Wrong, as
    // is a number that is not the cell's level.
    if (lock + ready + passed != 1 || c->textLevel->GetText() != std::to_string(level)) return Look::Wrong;
    engine::Color colour = c->textLevel->color;
    // Alpha is left out, so only the red, green and blue parts decide.
    auto is = [&](engine::Color want) {
      return colour.r == want.r && colour.g == want.g && colour.b == want.b;
    };
    const std::string& sprite = c->imageBG->sprite.path;
    // Ready and locked cells share the undo sprite, so badge and colour must tell those two apart;
    // only a passed cell has the done sprite.
    if (passed && is(ColorUtil::HexToColor("4CBF75FF")) && sprite == c->spriteStateDone.path)
      return Look::Passed;
    if (ready && is(ColorUtil::HexToColor("FFD600FF")) && sprite == c->spriteStateUndo.path)
      return Look::Ready;
    if (lock && is({0.5f, 0.5f, 0.5f, 1}) && sprite == c->spriteStateUndo.path) return Look::Locked;
    return Look::Wrong;
  }
  void ExpectLooks(int current) {
    for (int level = 1; level <= 100; ++level) {
      // With current 7, levels 1 to 6 are passed, 7 is ready and 8 to 100 are locked.
      Look want = level < current ? Look::Passed : level == current ? Look::Ready : Look::Locked;
      ASSERT_EQ(LookOf(level), want) << "level " << level << " at current " << current;
    }
  }
};

TEST_F(LevelSelectTest, GridHasAHundredCellsInNamedRowsOfTwo) {
  Open();
  UIPanelLevelSelect* select = Select();
  ASSERT_EQ(select->listAllGrid.size(), 100u);
  for (int level = 1; level <= 100; ++level) EXPECT_EQ(Cell(level)->level, level);
  engine::Node* grid = select->transParentGrid.get();
  EXPECT_NE(grid->Find("1-2"), nullptr);
  EXPECT_NE(grid->Find("99-100"), nullptr);
  // Rows are named after their two levels, so level 3 is in the row "3-4".
  EXPECT_EQ(Cell(3)->node()->parent()->name(), "3-4");
  // Built once: a second opening adds nothing.
  Do("key back");
  Do("frames 1");
  Open();
  // The pointers taken before closing are used again here, which relies on closing to hide the
  // panel and not destroy it.
  EXPECT_EQ(select->listAllGrid.size(), 100u);
  EXPECT_EQ(grid->childCount(), 51u);  // the hidden template and 50 rows
}

TEST_F(LevelSelectTest, CellsShowPassedReadyLockedAndFollowLevelChangesWhileHidden) {
  UserData::SetCurrentLevel(7);
  Open();
  ExpectLooks(7);
  Do("key back");
  Do("frames 1");
  ASSERT_FALSE(Shown("PanelLevelSelect"));
  // The cells must update without a new opening: 7 turns from ready to passed, 8 from locked to
  // ready, and 9 stays locked.
  UserData::SetCurrentLevel(8);  // raises "LEVEL_CHANGED"
  EXPECT_EQ(LookOf(7), Look::Passed);
  EXPECT_EQ(LookOf(8), Look::Ready);
  EXPECT_EQ(LookOf(9), Look::Locked);
}

TEST_F(LevelSelectTest, LockedCellOnlyTellsThePlayer) {
  UserData::SetCurrentLevel(3);
  Open();
  // Cell0 is the first of its row, so this taps level 5, two past the current level 3.
  Do("tap PanelLevelSelect/ScrollView/Viewport/Content/5-6/Cell0");
  engine::Node* dialog = Top("PanelMessageMiddle");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_EQ(TextAt(dialog, "Body/Msg"), "您还未解锁前面关卡");
  EXPECT_FALSE(Shown("PanelGame"));
}

TEST_F(LevelSelectTest, ReadyAndPassedCellsStartTheirLevel) {
  UserData::SetCurrentLevel(3);
  Open();
  for (int level : {3, 1}) {
    SCOPED_TRACE(level);
    // Limits the log check below to lines written after this point, so each round judges its own
    // tap.
    size_t mark = engine::Log::Count();
    Do("tap PanelLevelSelect/ScrollView/Viewport/Content/" +
       std::string(level == 3 ? "3-4/Cell0" : "1-2/Cell0"));
    EXPECT_TRUE(Shown("PanelGame"));
    ASSERT_NE(UIPanelGame::Instance.get(), nullptr);
    EXPECT_EQ(UIPanelGame::Instance->curLevel, level);
    EXPECT_FALSE(engine::Log::ContainsSince(mark, "您还未解锁前面关卡"));
    // Hidden again so that the next round taps the grid and its Shown check cannot pass on the
    // panel left from this round.
    Panel("PanelGame")->SetActive(false);
  }
  EXPECT_EQ(UserData::GetCurrentLevel(), 3);  // replaying does not move the counter
}

TEST_F(LevelSelectTest, OddCountDropsItsLastLevel) {
  // Set before the first opening, since the grid is built then and not again. Seven levels give
  // the pairs 1-2, 3-4 and 5-6; level 7 has no partner and gets no cell.
  Select()->maxLevelCount = 7;
  Open();
  EXPECT_EQ(Select()->listAllGrid.size(), 6u);
  EXPECT_NE(Select()->transParentGrid->Find("5-6"), nullptr);
  EXPECT_EQ(Select()->transParentGrid->Find("7-8"), nullptr);
}

TEST_F(LevelSelectTest, TypedLevelMustBeAWholeLevelNumber) {
  EXPECT_EQ(UIPanelLevelSelect::ParseLevel("12"), 12);
  EXPECT_EQ(UIPanelLevelSelect::ParseLevel(" 7 "), 7);
  // Spaces around a number are accepted but not inside it. "3.5" and "1 2" catch a parser that
  // stops at the first odd character, "99999999999" one that overflows a 32-bit int, and the last
  // entry is a full-width digit.
  for (const char* bad : {"", " ", "abc", "3.5", "-2", "0", "+4", "1 2", "99999999999", "５"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(UIPanelLevelSelect::ParseLevel(bad));
  }
  Open();
  auto* field = Select()->inputFieldLevelSkip.get();
  field->SetText("");
  Do("tap PanelLevelSelect@ClickSkipToLevel");
  EXPECT_EQ(Toast(), UIPanelLevelSelect::kBadLevelNumber);
  EXPECT_FALSE(Shown("PanelGame"));
  Do("type PanelLevelSelect/Bottom/InputLevel 2");
  Do("tap PanelLevelSelect@ClickSkipToLevel");
  EXPECT_TRUE(Shown("PanelGame"));
  EXPECT_EQ(UIPanelGame::Instance->curLevel, 2);
}

class GradePanelTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    BootPastPrivacy();
    // Neighbouring grades share a limit: 5 ends the first and starts the second. Level 7 is clear
    // of both limits of its grade.
    DataManager::Instance().LoadGrades(R"([
      {"Grade": "1", "Name": "新手", "LevelMin": "0", "LevelTo": "5"},
      {"Grade": "2", "Name": "学徒", "LevelMin": "5", "LevelTo": "10"},
      {"Grade": "3", "Name": "达人", "LevelMin": "10", "LevelTo": "20"}])");
    UserData::SetCurrentLevel(7);  // past level 5: grade 2
  }
  void TearDown() override {
    // The grade data sits in a shared instance, so it is loaded again to keep the three-row table
    // from reaching later tests.
    DataManager::Instance().LoadLevelGrade();
    HubTest::TearDown();
  }
  UIPanelGrade* Grade() { return Component<UIPanelGrade>("PanelGrade"); }
  LevelGradeGridItem* Row(size_t i) { return Grade()->allGrids.at(i)->GetComponent<LevelGradeGridItem>(); }
};

TEST_F(GradePanelTest, RowsShowReachedCurrentAndLockedGrades) {
  Do("tap PanelMain@ClickGrade");
  ASSERT_EQ(Grade()->allGrids.size(), 3u);
  LevelGradeGridItem* below = Row(0);
  EXPECT_TRUE(below->objUnlock->activeSelf());
  EXPECT_FALSE(below->objLock->activeSelf());
  EXPECT_EQ(below->textLevel->GetText(), "Lv.1");
  EXPECT_EQ(below->textTitle->GetText(), "新手");
  // The match is exact, capitals included: a reached row says "No." and a locked one "NO.", while
  // the current row leaves this text empty.
  EXPECT_EQ(below->textLevelMin->GetText(), "完成<b>No.0</b>");
  EXPECT_FALSE(below->objCurrentPosition->activeSelf());

  LevelGradeGridItem* current = Row(1);
  EXPECT_TRUE(current->objUnlock->activeSelf());
  EXPECT_EQ(current->textLevel->GetText(), "Lv.2");
  EXPECT_EQ(current->textLevelMin->GetText(), "");
  EXPECT_TRUE(current->objCurrentPosition->activeSelf());

  LevelGradeGridItem* locked = Row(2);
  EXPECT_TRUE(locked->objLock->activeSelf());
  EXPECT_FALSE(locked->objUnlock->activeSelf());
  EXPECT_EQ(locked->textLevelMinLock->GetText(), "完成<b>NO.10</b>解锁");
  EXPECT_TRUE(locked->objLockAni->activeSelf());
  for (size_t i = 0; i < 3; ++i) {
    // Either hero image may lack a sprite, but not both in the same row.
    EXPECT_FALSE(Row(i)->imageHeroUnlock->sprite.path.empty() && Row(i)->imageHeroLock->sprite.path.empty());
  }
}

TEST_F(GradePanelTest, EachOpeningShowsEveryGradeOnceWithTheBannerWhileShown) {
  EXPECT_FALSE(BannerShown());
  Do("tap PanelMain@ClickGrade");
  EXPECT_TRUE(BannerShown());
  Do("tap PanelGrade@ClickClose");
  EXPECT_FALSE(Shown("PanelGrade"));  // at once, without a slide-out
  EXPECT_FALSE(BannerShown());
  // Level 12 lies between 10 and 20, which moves the current mark to the third and last row.
  UserData::SetCurrentLevel(12);
  Do("tap PanelMain@ClickGrade");
  Do("frames 1");
  engine::Node* content = Grade()->rootTransContent.get();
  int shownRows = 0;
  for (engine::Node* child : content->children()) shownRows += child->activeSelf();
  EXPECT_EQ(shownRows, 3);
  // Rows added on top of those from the first opening would make this 7.
  EXPECT_EQ(content->childCount(), 4u);  // the hidden template and three rows
  EXPECT_TRUE(Row(2)->objCurrentPosition->activeSelf());
  EXPECT_FLOAT_EQ(Grade()->scrollBar->value, 0);
}

}  // namespace
