/*
 * Tests the script driver against the demo scene. Commands run singly, as a list of lines, from a
 * stream or from a file, and the tests check both the outcome and the text in `error()`. Several
 * tests also read the counter's label or the input system to see what a command really did. Each
 * test relies on the node names and starting texts of the demo scene.
 */
#include "engine/automation/script_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/scene.h"
#include "engine/services/device.h"
#include "engine/input/input_system.h"
#include "engine/services/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Starts an engine on the demo's assets and loads its scene. If loading fails, the fatal assertion
// in SetUp keeps the test body from running.
class DemoScene : public EngineTest {
 protected:
  EngineDef MakeDef() override {
    EngineDef d;
    d.assetsDir = std::string(BT_SOURCE_DIR) + "/tests/demo/assets";
    return d;
  }
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_NE(engine().scenes().LoadScene("demo"), nullptr);
  }
};

}  // namespace

TEST_F(DemoScene, ReadmeScriptPlaysThrough) {
  ScriptDriver driver(engine());
  driver.screenshotDir = (std::filesystem::temp_directory_path() / "bt-demo-shots").string();
  ASSERT_TRUE(driver.RunFile(std::string(BT_SOURCE_DIR) + "/tests/demo/assets/Scripts/tour.txt"))
      << driver.error();
  ASSERT_EQ(driver.screenshots().size(), 2u);
  // A size floor catches empty or truncated pictures without comparing their contents.
  for (const auto& s : driver.screenshots()) EXPECT_GT(std::filesystem::file_size(s), 1000u) << s;
}

// Pairs a failing line with a part of the message it must produce. The cases cover unknown
// commands, missing targets, unmet expectations, numbers out of range and a file that cannot be
// written.
TEST_F(DemoScene, FailuresNameTheLineAndWhatWasFound) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"jump 3", "unknown command: jump"},
      {"tap Canvas/NoSuchButton", "target not found: Canvas/NoSuchButton"},
      {"tap @NoSuchHandler", "target not found: @NoSuchHandler"},
      {"expect text Canvas/Counter 点击 9", "shows \"点击 0\""},
      {"expect active Canvas/Nothing", "target not found"},
      {"expect store NO_KEY 1", "NO_KEY is absent"},
      {"expect log no such line ever", "no log line contains"},
      {"expect sound click", "played: nothing"},
      {"expect quit", "still running"},
      {"wait soon", "wait needs SECONDS"},
      {"wait 1e30", "wait needs SECONDS (0 to 3600)"},
      {"wait 3600.5", "wait needs SECONDS"},
      {"frames 3e9", "frames needs N"},
      {"frames 300000", "frames needs N (0 to 216000)"},
      {"drag Canvas Canvas 1e30", "drag TARGET TARGET [SECONDS]"},
      {"resume 1e30", "resume SECONDS"},
      {"press Canvas 1e20", "press TARGET [DX DY] [FINGER]"},
      {"arc Canvas Canvas 90 1e30", "arc TARGET AROUND DEGREES [SECONDS]"},
      {"tilt 1 2", "tilt X Y Z"},
      {"expect vibrations 1", "vibrated 0 times"},
      {"expect vibrations", "expect vibrations N"},
      {"screenshot /dev/full", "could not write /dev/full"},  // a full disk
  };
  for (const auto& c : cases) {
    // A new driver for each case, so an error left by the previous line cannot satisfy the checks.
    ScriptDriver driver(engine());
    std::istringstream script(std::string("# comment\n\n") + c.line + "\n");
    EXPECT_FALSE(driver.RunScript(script, "t.txt")) << c.line;
    EXPECT_NE(driver.error().find(std::string("t.txt:3: ") + c.line), std::string::npos) << driver.error();
    EXPECT_NE(driver.error().find(c.message), std::string::npos) << driver.error();
  }
}

// Covers expectations that hold for absent things, the ways to write a target, and stored values:
// the integer 7 and a string are both compared with the text in the script.
TEST_F(DemoScene, InactiveStoreAndPanelPathTargets) {
  engine().Get<KeyValueStore>().SetInt("USER_LEVEL", 7);
  engine().Get<KeyValueStore>().SetString("NAME", "小明");
  ScriptDriver driver(engine());
  EXPECT_TRUE(driver.RunLines({
      "expect inactive Canvas/Nothing",   // no such node counts as inactive
      "expect active Counter/Label",      // a path may start at a node found by name
      "expect active Canvas@ClickCount",  // a bound button within a node
      "expect store USER_LEVEL 7",
      "expect store NAME 小明",
      "expect store GONE absent",
      "pause",
      "resume 600",
  })) << driver.error();
  // The list ends with pause and resume, so the engine must be running again.
  EXPECT_FALSE(engine().paused());
}

// A command the game adds runs the lines it likes; its failure is reported on the script's line.
TEST_F(DemoScene, AddedCommandsAndExpectationsRunLikeBuiltInOnes) {
  ScriptDriver::AddCommand("count-twice", [](ScriptDriver& d, const std::string& args, std::string& why) {
    if (!d.RunLines({"tap Canvas@ClickCount", "tap Canvas@ClickCount"})) {
      // The inner failure is handed on through `why`, the text the driver adds to its own report.
      why = d.error();
      return false;
    }
    return true;
  });
  // The registered name has two words, so for "expect never again" only "again" arrives in `args`
  // and the reason becomes "never again".
  ScriptDriver::AddCommand("expect never", [](ScriptDriver&, const std::string& args, std::string& why) {
    why = "never " + args;
    return false;
  });
  ScriptDriver driver(engine());
  std::istringstream script("count-twice\nexpect text Canvas/Counter 点击 2\nexpect never again\n");
  EXPECT_FALSE(driver.RunScript(script, "t.txt"));
  EXPECT_NE(driver.error().find("t.txt:3: expect never again\n  never again"), std::string::npos)
      << driver.error();
  // Vibrations are counted from the previous expectation on.
  engine().Get<Device>().Vibrate();
  engine().Get<Device>().Vibrate();
  // The first expectation uses up both vibrations, so the second one finds 0.
  EXPECT_TRUE(driver.RunLines({"expect vibrations 2", "expect vibrations 0"})) << driver.error();
}

namespace {

// A plain rectangle laid over the demo scene's canvas at a screen rectangle (centre anchor).
Node* AddCover(const std::string& name, Vec2 pos, Vec2 size) {
  Node* canvas = FindNode("Canvas");
  Node* n = Node::Create(name, canvas);
  n->rect().anchorMin = n->rect().anchorMax = {0.5f, 0.5f};
  n->rect().anchoredPosition = pos;
  n->rect().sizeDelta = size;
  n->AddComponent<Image>();
  return n;
}

// Dereferences each step without a check, so it works only while the demo scene has Counter/Label
// with a Text.
std::string CounterText() { return FindNode("Canvas")->Find("Counter/Label")->GetComponent<Text>()->text; }

}  // namespace

TEST_F(DemoScene, APointerCommandOnACoveredTargetFailsNamingWhatTakesTheHit) {
  // The counter sits at the top centre (y 1280 - 200); a cover hides it.
  Node* cover = AddCover("Cover", {0, 440}, {400, 200});
  // Covers the commands that put a finger down, with targets given by path and by handler name.
  for (const char* line : {"tap Canvas/Counter", "press Canvas/Counter", "drag Canvas/Counter Canvas/Target",
                           "arc Canvas/Counter Canvas/Pad 90", "tap @ClickCount"}) {
    ScriptDriver driver(engine());
    EXPECT_FALSE(driver.Run(line)) << line;
    EXPECT_NE(driver.error().find("is covered: the hit goes to Canvas/Cover"), std::string::npos)
        << driver.error();
  }
  // The refused commands must not have clicked the button on their way to failing.
  EXPECT_EQ(CounterText(), "点击 0");

  // Off the screen, and a point inside the target that the cover leaves free.
  cover->rect().anchoredPosition = {0, 520};  // leaves the counter's lower part free
  ScriptDriver driver(engine());
  // x 721 lies past the right edge, while y 10 is on the screen.
  EXPECT_FALSE(driver.Run("move 721 10"));
  EXPECT_NE(driver.error().find("off the screen"), std::string::npos) << driver.error();
  // The offset counts from the target's centre: 1080 + 300 = 1380, above the top edge at 1280.
  EXPECT_FALSE(driver.Run("press Canvas/Counter 0 300"));
  EXPECT_NE(driver.error().find("is off the screen"), std::string::npos) << driver.error();
  // Measured from the screen's centre, the moved cover spans 520 - 100 = 420 to 620. The counter's
  // centre at 440 is still under it, but 40 lower, at 400, the press reaches the button.
  EXPECT_TRUE(driver.RunLines({"press Canvas/Counter 0 -40", "release"})) << driver.error();
  EXPECT_EQ(CounterText(), "点击 1");
  // A plain tap aims at the centre, which is still covered, so the count stays at 1.
  EXPECT_FALSE(driver.Run("tap Canvas/Counter"));
  EXPECT_EQ(CounterText(), "点击 1");
}

// A label can be hidden by zero alpha or by an inactive node, and matching text must not count in
// either case. The first expectation proves that the text matches while the label is shown.
TEST_F(DemoScene, ExpectTextSeesOnlyShownLabels) {
  Text* label = FindNode("Canvas")->Find("Counter/Label")->GetComponent<Text>();
  ScriptDriver driver(engine());
  ASSERT_TRUE(driver.Run("expect text Canvas/Counter 点击 0")) << driver.error();
  label->color.a = 0;
  EXPECT_FALSE(driver.Run("expect text Canvas/Counter 点击 0"));
  EXPECT_NE(driver.error().find("the label Canvas/Counter/Label with that text is hidden"), std::string::npos)
      << driver.error();
  // Alpha is restored first, so the next failure can come only from the inactive node.
  label->color.a = 1;
  label->node()->SetActive(false);
  EXPECT_FALSE(driver.Run("expect text Canvas/Counter/Label 点击 0"));
  EXPECT_NE(driver.error().find("is hidden"), std::string::npos) << driver.error();
}

TEST_F(DemoScene, ArcTurnsTheFingerAroundACentreAndDragCanHoldFirst) {
  ScriptDriver driver(engine());
  InputSystem& input = engine().Get<InputSystem>();
  // A quarter turn anticlockwise around the label's centre keeps the finger's distance to it.
  const Vec2 start = ScriptDriver::CenterOnScreen(FindNode("Canvas")->Find("Piece"));
  const Vec2 pad = ScriptDriver::CenterOnScreen(FindNode("Canvas")->Find("DropLabel"));
  ASSERT_TRUE(driver.Run("arc Canvas/Piece Canvas/DropLabel 90 0.5")) << driver.error();
  // Both arms run from the centre of the turn to the finger. Turning (x, y) by 90 degrees
  // anticlockwise gives (-y, x), so an arm of (100, 0) ends as (0, 100); one unit of deviation is
  // allowed.
  const Vec2 armBefore = start - pad, armAfter = input.pointerPosition() - pad;
  EXPECT_NEAR(armAfter.x, -armBefore.y, 1.0f);
  EXPECT_NEAR(armAfter.y, armBefore.x, 1.0f);

  const int framesBefore = engine().time().frameCount;
  ASSERT_TRUE(driver.Run("drag Canvas/Counter Canvas/Title 0.2 hold 1")) << driver.error();
  // At 60 frames per second, holding for 1 second takes 60 frames and dragging for 0.2 seconds
  // takes 12.
  EXPECT_GE(engine().time().frameCount - framesBefore, 60u + 12u);
  // Wrong argument counts: a hold without its seconds, a second number without the word hold, one
  // number too many for press, and an arc without degrees.
  for (const char* bad : {"drag Canvas/Counter Canvas/Title hold", "drag Canvas/Counter Canvas/Title 1 2",
                          "press Canvas/Counter 1 2 3 4", "arc Canvas/Counter Canvas/Pad"})
    EXPECT_FALSE(driver.Run(bad)) << bad;
}
