// The idiom crossword played through the play panel with the driver's taps: placing, checking,
// taking back, hints, the word counters, and the faults of the pieces that would leave the board
// unfinishable.
#include <gtest/gtest.h>

#include <string>

#include "engine/automation/readability_check.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "game/levels/level_fixture.h"
#include "idiom/WordAnswerItemCom.h"
#include "idiom/WordQuestionItemCom.h"
#include "levels/minigames/GameIdiom.h"
#include "shell/DateUtil.h"
#include "shell/Events.h"
#include "shell/UserData.h"

namespace {

// Tray order of the packed board: 众 当 不 成 心 到 上.
constexpr const char* kCharDang = "GameIdiom/Tray/Char1";
constexpr const char* kCharShang = "GameIdiom/Tray/Char6";
constexpr const char* kCharDao = "GameIdiom/Tray/Char5";

class IdiomLevelTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    BootToMainMenu();
    level_ = LevelOf("Idiom");
    ASSERT_GT(level_, 0);
    UserData::SetCurrentLevel(level_);
    Start(level_);
    Do("wait 0.5");
    ASSERT_NE(Idiom(), nullptr);
  }

  GameIdiom* Idiom() { return Level<GameIdiom>(); }
  WordQuestionItemCom* CellAt(const std::string& name) {
    engine::Node* n = Idiom()->node()->Find("Board/Grid/" + name);
    return n ? n->GetComponent<WordQuestionItemCom>() : nullptr;
  }
  WordComState StateOf(const std::string& name) { return CellAt(name)->GetWordState(); }
  engine::Node* Char(const std::string& path) { return Idiom()->node()->parent()->Find(path); }
  bool InTray(const std::string& path) { return Char(path) && Char(path)->activeSelf(); }
  /// Taps each cell and then the tray character for it.
  void Play(std::initializer_list<std::pair<const char*, const char*>> moves) {
    for (auto [cell, ch] : moves) {
      Do(std::string("tap GameIdiom/Board/Grid/") + cell);
      Do(std::string("tap GameIdiom/Tray/") + ch);
    }
  }
  static void EnergyTo(int count) {
    UserData::RemoveEnergy(UserData::GetEnergy());
    UserData::AddEnergy(count);
  }

  int level_ = 0;
};

TEST_F(IdiomLevelTest, BoardLaysOutGivenAndEmptyCellsWithTheFirstEmptyOneSelected) {
  EXPECT_EQ(Idiom()->IdiomCount(), 5);
  EXPECT_EQ(StateOf("R0C0"), WordComState::Normal);
  EXPECT_EQ(CellAt("R0C0")->GetCurrentText(), "一");
  EXPECT_EQ(StateOf("R0C2"), WordComState::SelectedEmpty);
  EXPECT_EQ(CellAt("R0C2")->GetCurrentText(), "");
  EXPECT_EQ(StateOf("R1C1"), WordComState::UnSelected);
  EXPECT_EQ(CellAt("R2C4")->posXIndex, 2);
  EXPECT_EQ(CellAt("R2C4")->poxYIndex, 4);
  Do("expect text " + std::string(kCharDang) + " 当");
  // Selecting another empty cell unselects the first.
  Do("tap GameIdiom/Board/Grid/R1C1");
  EXPECT_EQ(StateOf("R1C1"), WordComState::SelectedEmpty);
  EXPECT_EQ(StateOf("R0C2"), WordComState::UnSelected);
  EXPECT_EQ(StateOf("R0C0"), WordComState::Normal);
}

TEST_F(IdiomLevelTest, SolvedIdiomLightsUpAndCountsAWord) {
  const std::string today = DateUtil::GetTodayDate() + ":Word";
  Do("tap GameIdiom/Board/Grid/R0C2");
  Do(std::string("tap ") + kCharDang);
  for (const char* name : {"R0C0", "R0C1", "R0C2", "R0C3"})
    EXPECT_EQ(StateOf(name), WordComState::Correct) << name;
  EXPECT_EQ(CellAt("R0C2")->GetWordCorrent(), "当");
  EXPECT_EQ(Idiom()->SolvedCount(), 1);
  Do("expect store USER_WORD_TOTAL 1");
  Do("expect store " + today + " 1");
  // The selection moves on to the next empty cell; a solved cell is no longer tappable back.
  EXPECT_EQ(StateOf("R1C1"), WordComState::SelectedEmpty);
  Do("wait 0.4");
  EXPECT_FALSE(InTray(kCharDang));
  EXPECT_FALSE(MarkerError());
}

TEST_F(IdiomLevelTest, WrongIdiomShowsTheMarkerAndItsCharacterGoesBackWhenTapped) {
  const int vibrations = Vibrations();
  Do("tap GameIdiom/Board/Grid/R0C2");
  Do(std::string("tap ") + kCharShang);  // 一马上先
  EXPECT_TRUE(MarkerError());
  EXPECT_EQ(Vibrations(), vibrations + 1);
  EXPECT_EQ(StateOf("R0C2"), WordComState::Wrong);
  EXPECT_EQ(StateOf("R0C1"), WordComState::Normal);  // given characters are never wrong
  EXPECT_EQ(Idiom()->SolvedCount(), 0);
  Do("expect store USER_WORD_TOTAL absent");
  Do("wait 1.2");
  EXPECT_FALSE(InTray(kCharShang));

  Do("tap GameIdiom/Board/Grid/R0C2");  // the wrong character back to the tray
  EXPECT_EQ(StateOf("R0C2"), WordComState::SelectedEmpty);
  Do("wait 0.4");
  EXPECT_TRUE(InTray(kCharShang));
  Do(std::string("tap ") + kCharDang);
  EXPECT_EQ(StateOf("R0C2"), WordComState::Correct);
  EXPECT_FALSE(Shown("PanelWin"));
}

TEST_F(IdiomLevelTest, CharacterOfAWrongCrossingSettlesWhenItsPartnerIsTakenBack) {
  // 马?成功 with 上 in the second cell is wrong; 成 also starts the row 成千?万.
  Do("tap GameIdiom/Board/Grid/R2C1");
  Do("tap GameIdiom/Tray/Char3");  // 成
  EXPECT_EQ(StateOf("R2C1"), WordComState::Finished);
  Do("tap GameIdiom/Board/Grid/R1C1");
  Do(std::string("tap ") + kCharShang);
  EXPECT_EQ(StateOf("R1C1"), WordComState::Wrong);
  EXPECT_EQ(StateOf("R2C1"), WordComState::Wrong);
  Do("wait 1.2");
  Do("tap GameIdiom/Board/Grid/R1C1");
  EXPECT_EQ(StateOf("R1C1"), WordComState::SelectedEmpty);
  EXPECT_EQ(StateOf("R2C1"), WordComState::Finished);  // placed again, no longer wrong
  Do(std::string("tap ") + kCharDao);
  EXPECT_EQ(StateOf("R2C1"), WordComState::Correct);
}

TEST_F(IdiomLevelTest, LastCellFilledWronglyStaysSelectedUntilTheWrongOnesAreTakenBack) {
  // Everything right but 众 and 心 swapped in the last column.
  Play({{"R0C2", "Char1"},
        {"R1C1", "Char5"},
        {"R2C1", "Char3"},
        {"R2C3", "Char6"},
        {"R5C2", "Char2"},
        {"R3C4", "Char4"},
        {"R5C4", "Char0"}});
  EXPECT_EQ(Idiom()->SolvedCount(), 3);
  EXPECT_EQ(StateOf("R3C4"), WordComState::Wrong);
  EXPECT_EQ(StateOf("R5C4"), WordComState::WrongSelected);  // nothing left to fill
  EXPECT_EQ(StateOf("R5C3"), WordComState::Normal);
  Do("wait 1.2");
  Do("tap GameIdiom/Board/Grid/R3C4");
  EXPECT_EQ(StateOf("R3C4"), WordComState::SelectedEmpty);
  EXPECT_EQ(StateOf("R5C4"), WordComState::Wrong);  // 漫不经众 is still wrong
  Do("tap GameIdiom/Board/Grid/R5C4");
  EXPECT_EQ(StateOf("R5C4"), WordComState::SelectedEmpty);
  EXPECT_EQ(StateOf("R3C4"), WordComState::UnSelected);
  Do("wait 0.4");
  Play({{"R3C4", "Char0"}, {"R5C4", "Char4"}});
  Do("wait 0.85");
  EXPECT_TRUE(Shown("PanelWin"));
  Do("expect store USER_WORD_TOTAL 5");
}

TEST_F(IdiomLevelTest, DoubleTapOnATrayCharacterPlacesItOnce) {
  Do("tap GameIdiom/Board/Grid/R1C1");
  Do(std::string("tap ") + kCharDao);
  Do(std::string("tap ") + kCharDao);  // still shrinking: ignored
  EXPECT_EQ(StateOf("R1C1"), WordComState::Finished);
  EXPECT_EQ(CellAt("R1C1")->GetCurrentText(), "到");
  // The selection moved on and stayed empty: the second tap sent nothing.
  EXPECT_EQ(StateOf("R2C1"), WordComState::SelectedEmpty);
}

TEST_F(IdiomLevelTest, CharacterTakenBackWhileItShrinksStaysInTheTray) {
  Do("tap GameIdiom/Board/Grid/R1C1");
  Do(std::string("tap ") + kCharDao);
  Do("tap GameIdiom/Board/Grid/R1C1");  // back at once, before the shrink has finished
  EXPECT_EQ(StateOf("R1C1"), WordComState::SelectedEmpty);
  Do("wait 0.5");
  EXPECT_TRUE(InTray(kCharDao));
  EXPECT_EQ(Char(kCharDao)->LocalScale().x, 1.0f);
  // And it can still be placed: the board can be finished.
  Do(std::string("tap ") + kCharDao);
  EXPECT_EQ(CellAt("R1C1")->GetCurrentText(), "到");
}

TEST_F(IdiomLevelTest, CellsWithoutAHeldCharacterTakeNothingBack) {
  WordQuestionItemCom* cell = CellAt("R5C2");
  cell->SetWordState(WordComState::Finished);  // a placed look with no character recorded
  ASSERT_EQ(cell->GetSelectWordAnswerItemCom(), nullptr);
  cell->ClickFinish();
  EXPECT_EQ(cell->GetWordState(), WordComState::SelectedEmpty);
  cell->SetWordState(WordComState::Wrong);
  bool sent = false;
  engine::EventBus::Subscribe(Events::CLICK_QUESTION_GRID_ITEM_WRONG, Idiom(), "probe",
                              [&](const engine::EventData& e) {
                                sent = true;
                                EXPECT_FALSE(std::any_cast<engine::Ref<WordAnswerItemCom>>(e.data));
                              });
  cell->ClickWrong();
  EXPECT_TRUE(sent);
  EXPECT_EQ(cell->GetWordState(), WordComState::SelectedEmpty);

  // A given cell only sends the event, with whatever it held last.
  sent = false;
  CellAt("R0C0")->ClickWrong();
  EXPECT_TRUE(sent);
  EXPECT_EQ(StateOf("R0C0"), WordComState::Normal);
  engine::EventBus::Unsubscribe(Events::CLICK_QUESTION_GRID_ITEM_WRONG, Idiom(), "probe");
}

TEST_F(IdiomLevelTest, FontSizesAreThirtyBelowTheSizeGivenAndNeverBelowOne) {
  WordQuestionItemCom* cell = CellAt("R0C0");
  cell->updateFontSize(90);
  EXPECT_EQ(cell->textNormal->fontSize, 60);
  EXPECT_EQ(cell->textCorrect->fontSize, 60);
  cell->updateFontSize(12);
  EXPECT_EQ(cell->textNormal->fontSize, 1);
  WordAnswerItemCom* ch = Char(kCharDao)->GetComponent<WordAnswerItemCom>();
  ch->updateFontSize(-40);
  EXPECT_EQ(ch->textNormal->fontSize, 1);
}

TEST_F(IdiomLevelTest, HintRevealsOneCellInThePictureInsteadOfTheTextBox) {
  EnergyTo(1);
  Do("tap PanelGame@ClickHint");
  Do("expect store ENERGY 0");
  EXPECT_TRUE(Idiom()->node()->Find("HintCard")->activeSelf());
  EXPECT_FALSE(Top("PanelMessageMiddle") && Top("PanelMessageMiddle")->activeSelf());
  Do("expect text GameIdiom/HintCard/Card/Text 1:先看最上面一行：打仗时冲在最前面的是哪匹马？\n"
     "2:“马到成功”里的一个字，也是横着那个成语的开头\n3:最下面一行说的是做事心不在焉");
  // The selected cell got its character, which left the tray for good; the idiom is solved.
  EXPECT_EQ(StateOf("R0C2"), WordComState::Correct);
  Do("wait 0.4");
  EXPECT_FALSE(InTray(kCharDang));
  Do("tap GameIdiom/HintCard/Card/BtnClose");
  EXPECT_FALSE(Idiom()->node()->Find("HintCard")->activeSelf());
  EXPECT_EQ(StateOf("R1C1"), WordComState::SelectedEmpty);
}

TEST_F(IdiomLevelTest, HintForTheSelectedCellFetchesItsCharacterFromTheCellHoldingIt) {
  EnergyTo(1);
  Do("tap GameIdiom/Board/Grid/R1C1");
  Do(std::string("tap ") + kCharDang);  // 当 where 到 belongs (its idiom is not complete yet)
  EXPECT_EQ(StateOf("R1C1"), WordComState::Finished);
  Do("tap GameIdiom/Board/Grid/R0C2");
  Do("tap PanelGame@ClickHint");
  Do("tap GameIdiom/HintCard/Card/BtnClose");
  EXPECT_EQ(StateOf("R0C2"), WordComState::Correct);
  EXPECT_EQ(CellAt("R1C1")->GetCurrentText(), "");
  EXPECT_EQ(StateOf("R1C1"), WordComState::SelectedEmpty);
  Do("wait 0.4");
  EXPECT_FALSE(InTray(kCharDang));
  EXPECT_TRUE(InTray(kCharDao));
}

TEST_F(IdiomLevelTest, WonBoardTakesNoMoreInputAndHintsChangeNothing) {
  std::string why;
  EXPECT_TRUE(Idiom()->CheckLevel(why)) << why;
  ASSERT_TRUE(driver_->RunFile(std::string(BT_SOURCE_DIR) + "/assets/Level/Solutions/GameIdiom.txt"))
      << driver_->error();
  EXPECT_TRUE(Idiom()->bWin);
  EXPECT_EQ(Idiom()->SolvedCount(), 5);
  EnergyTo(1);
  Idiom()->node()->Find("HintCard")->SetActive(false);
  engine::EventBus::Publish(Events::SHOW_HINT_MESSAGE, level_);
  EXPECT_EQ(Idiom()->SolvedCount(), 5);
}

// Every look a player meets stays readable: red wrong characters, green solved idioms, the hint
// picture over the board.
TEST_F(IdiomLevelTest, WrongSolvedAndHintLooksAreReadable) {
  auto expectReadable = [](const char* look) {
    std::string all;
    for (const std::string& f : engine::FindReadabilityFaults()) all += "\n  " + f;
    EXPECT_TRUE(all.empty()) << look << ":" << all;
  };
  Play({{"R0C2", "Char6"}});  // 一马上先
  Do("wait 1.2");
  expectReadable("wrong");
  Play({{"R2C1", "Char3"}, {"R1C1", "Char5"}});  // 马到成功
  Do("wait 0.4");
  expectReadable("solved");
  EnergyTo(1);
  Do("tap PanelGame@ClickHint");
  Do("wait 0.3");
  expectReadable("hint");
}

// Boards that cannot be played are refused when the level loads, with a log line naming the fault.
class IdiomLoadTest : public LevelTest {};

TEST_F(IdiomLoadTest, LevelWithoutAPlayableBoardIsReportedMissing) {
  const std::string real = ReadFile(std::filesystem::path(BT_SOURCE_DIR) / "assets/Level/GameIdiom.json");
  auto withBoard = [&](const std::string& path) {
    std::string json = real;
    json.replace(json.find("Data/IdiomBoard.json"), std::string("Data/IdiomBoard.json").size(), path);
    return json;
  };
  BootWithLevels({{"IdiomNoBoard", withBoard("Data/NoSuchBoard.json")},
                  {"IdiomNoCells", withBoard("Data/cn-sort.json")}},
                 {"IdiomNoBoard", "IdiomNoCells"},
                 "level_info_IdiomNoBoard^问题^提示^过关\nlevel_info_IdiomNoCells^问题^提示^过关");
  const std::pair<const char*, const char*> cases[] = {{"IdiomNoBoard", "board data missing"},
                                                       {"IdiomNoCells", "WordLevelInfo empty board"}};
  for (auto [name, log] : cases) {
    SCOPED_TRACE(name);
    const size_t mark = engine::Log::Count();
    Start(LevelOf(name));
    EXPECT_EQ(Level(), nullptr);
    EXPECT_EQ(ToastText(), "正在拼命开发中...");
    EXPECT_TRUE(engine::Log::ContainsSince(mark, log));
    Wait(1.5);
  }
}

}  // namespace
