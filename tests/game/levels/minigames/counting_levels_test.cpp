// The tap-counting, fading, board and copy levels where a script cannot see the fault: load-time
// refusals of templates that cannot be won, opacities, marks that must stay, a copy made once.
#include <nlohmann/json.hpp>

#include "engine/ui/image.h"
#include "game/levels/level_fixture.h"
#include "levels/FadeByCount.h"
#include "levels/minigames/Game20.h"
#include "levels/minigames/Game46.h"
#include "levels/minigames/Game81.h"

// Takes the real templates and breaks one thing in each, so a refusal can be traced to that one
// change.
class CountingLevelsTest : public LevelTest {
 protected:
  // The real template of `level` with `edit` applied, renamed to Game<name>.
  static std::string CountingLevelVariant(const std::string& level, const std::string& name,
                                          const std::function<void(nlohmann::json&)>& edit) {
    // Parsed afresh on each call, so an edit touches only this copy in memory and never another
    // variant or the real file.
    nlohmann::json t = nlohmann::json::parse(
        ReadFile(std::filesystem::path(BT_SOURCE_DIR) / "assets/Level" / ("Game" + level + ".json")));
    // Matches the file name Game<name>.json under which BootWithLevels writes the variant.
    t["name"] = "Game" + name;
    edit(t);
    return t.dump();
  }

  // The node of that name anywhere below `n` in a template.
  static nlohmann::json* CountingLevelNode(nlohmann::json& n, const std::string& name) {
    // The default "" lets nodes without a name pass through. The search is depth first and the
    // first match wins. The result points into the caller's tree, so a change through it changes
    // the template; it is null when nothing matches.
    if (n.value("name", "") == name) return &n;
    if (n.contains("children"))
      for (auto& c : n["children"])
        if (nlohmann::json* found = CountingLevelNode(c, name)) return found;
    return nullptr;
  }

  void SetUp() override {
    LevelTest::SetUp();
    // The return type is spelled out because a lambda would otherwise return a copy, and the edits
    // would be lost.
    auto level = [](const std::string& type, nlohmann::json& t) -> nlohmann::json& {
      for (auto& c : t["components"])
        if (c["type"] == type) return c;
      // Reached only when no component has the type; the first one is then returned.
      return t["components"][0];
    };
    BootWithLevels(
        {{"20NoHits",
          CountingLevelVariant("20", "20NoHits", [&](auto& t) { level("Game20", t)["successCount"] = 0; })},
         {"7TwoMarks", CountingLevelVariant("7", "7TwoMarks",
                                            [](auto& t) {
                                              // Removes the last mark of item 6, which leaves it
                                              // below the three that the load check asks for.
                                              auto& marks =
                                                  CountingLevelNode(t, "6")->at("children")[1]["children"];
                                              marks.erase(marks.size() - 1);
                                            })},
         {"26MoreThanShown", CountingLevelVariant("26", "26MoreThanShown",
                                                  [&](auto& t) { level("Game26", t)["successCount"] = 6; })},
         {"81NoReveal", CountingLevelVariant("81", "81NoReveal",
                                             [](auto& t) {
                                               (*CountingLevelNode(t,
                                                                   "TapArea"))["components"][1]["onClick"] =
                                                   nlohmann::json::array();
                                             })}},
        {"20NoHits", "7TwoMarks", "26MoreThanShown", "81NoReveal"},
        "level_info_20NoHits^问^提示^赢\nlevel_info_7TwoMarks^问^提示^赢\n"
        "level_info_26MoreThanShown^问^提示^赢\nlevel_info_81NoReveal^问^提示^赢\n");
  }
  // Goes through the script command, unlike Start. A name missing from the order gives 0 and stops
  // here with that name in the message.
  void Open(const std::string& name) {
    int n = LevelOf(name);
    ASSERT_GT(n, 0) << name;
    Do("level " + std::to_string(n));
  }
  // Null when the path finds no node or the node has no Image, so callers assert before reading
  // the colour.
  engine::Image* ImageAt(const std::string& path) {
    engine::Node* n = driver_->FindTarget(path);
    return n ? n->GetComponent<engine::Image>() : nullptr;
  }
};

TEST_F(CountingLevelsTest, TemplatesThatCannotBeWonAreReportedMissing) {
  struct Case {
    const char* name;
    const char* why;
  } cases[] = {
      {"20NoHits", "successCount is below 1"},
      {"7TwoMarks", "item 6 has fewer than three marks"},
      {"26MoreThanShown", "fewer hidden circles than successCount"},
      {"81NoReveal", "no button is bound to ShowCopyButton"},
  };
  for (const Case& c : cases) {
    size_t mark = engine::Log::Count();
    // A refused level still goes through the normal start, and the player sees the same toast as
    // for a missing one. Only the log line tells the four faults apart.
    Start(LevelOf(c.name));
    EXPECT_EQ(ToastText(), "正在拼命开发中...") << c.name;
    EXPECT_TRUE(engine::Log::ContainsSince(mark, c.why)) << c.name;
    Wait(1.6f);
  }
}

TEST_F(CountingLevelsTest, FadeByCountStaysWithinZeroAndOne) {
  struct Case {
    float alpha;
    int count, index;
    float want;
  } cases[] = {
      {1, 3, 1, 2.0f / 3}, {2.0f / 3, 3, 2, 2.0f / 9}, {2.0f / 9, 3, 3, 0}, {0, 3, 4, 0}, {1, 0, 1, 0}};
  // The rows fit alpha times (1 - index / count): 1 becomes 2/3, then 2/3 times 1/3 is 2/9, then
  // 0. An index past the count stays at 0 instead of going negative, and a count of 0 gives 0
  // although the fraction has no value there.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(FadeByCount::NextAlpha(c.alpha, c.count, c.index), c.want);
}

TEST_F(CountingLevelsTest, CloudFadesInThirdsAndHitsAfterTheWinDoNothing) {
  Open("20");
  engine::Image* cloud = ImageAt("Game20/Scene/Cloud");
  ASSERT_NE(cloud, nullptr);
  Do("tap Game20/Scene/Cloud");
  // Each hit scales the opacity that is left, so the second hit gives 2/9 and not 1/3.
  EXPECT_FLOAT_EQ(cloud->color.a, 2.0f / 3);
  Do("tap Game20/Scene/Cloud");
  EXPECT_FLOAT_EQ(cloud->color.a, 2.0f / 9);
  Do("tap Game20/Scene/Cloud");
  EXPECT_FLOAT_EQ(cloud->color.a, 0);
  // Still on screen until the win panel comes: one more hit neither counts nor darkens below 0.
  Do("tap Game20/Scene/Cloud");
  EXPECT_EQ(Level<Game20>()->successIndex, 3);
  EXPECT_FLOAT_EQ(cloud->color.a, 0);
  Do("wait 0.85");
  Do("expect active PanelWin");
}

TEST_F(CountingLevelsTest, PlacedCircleOutlivesTheComputersPendingClear) {
  Open("46");
  Do("tap Game46/Board/Button3");  // the computer answers; its board clear is due 1 s later
  Do("drag Game46/Circle Game46/Board/Button5");
  // Runs past the clear that is due after 1 s. The circle was dropped before that moment, so a
  // clear that wiped the whole board would take it away.
  Do("wait 1.2");
  engine::Image* cell = ImageAt("Game46/Board/Button5");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->sprite, Level<Game46>()->spriteO);
  // The sprite alone would not show that the circle is visible, since a cell can keep its picture
  // at opacity 0.
  EXPECT_FLOAT_EQ(cell->color.a, 1);
  EXPECT_TRUE(ImageAt("Game46/Board/Button1")->sprite.empty());  // the computer's X went at once
}

TEST_F(CountingLevelsTest, ElephantIsCopiedOnce) {
  Open("81");
  Do("tap Game81/Elephant");
  Do("tap Game81/BtnCopy");
  Do("expect inactive Game81/BtnCopy");
  // The copy button is hidden by now and cannot be tapped, so both handlers are called directly to
  // try for a second copy.
  Level<Game81>()->ShowCopyButton();
  Level<Game81>()->StartCopy();
  Do("wait 0.4");
  engine::Node* parent = driver_->FindTarget("Game81");
  ASSERT_NE(parent, nullptr);
  int elephants = 0;
  // Compares only the beginning of the name, so a copy counts even if its name has something
  // added. The original and one copy make 2; only direct children of the level's root are counted.
  for (engine::Node* child : parent->children()) elephants += child->name().starts_with("Elephant") ? 1 : 0;
  EXPECT_EQ(elephants, 2);
  Do("expect inactive Game81/BtnCopy");
}
