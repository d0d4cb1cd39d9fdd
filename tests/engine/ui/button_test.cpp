/*
 * Sends simulated taps, drags and finger presses to a Button and checks its clicks, its states and
 * the colour it gives its Image. Pointer events reach the button through the input system, and its
 * look is refreshed on engine steps or by SetInteractable. The fixture's listener counts onClick
 * calls in clicks.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/input/pointer_fixture.h"
#include "engine/ui/canvas_group.h"

namespace engine::testing {
namespace {

class ButtonTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    // Covers x 100 to 300 and y 100 to 200, so taps at (150, 150) hit it and a release at (500,
    // 500) does not.
    image = AddImage(canvas, "Button", {100, 100, 200, 100});
    button = image->node()->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  Image* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, ClickRaisesOnClickUnlessNotInteractable) {
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->interactable = false;  // a group above vetoes interaction
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  group->interactable = true;
  button->SetEnabled(false);  // a disabled button handles nothing
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ReleaseOutsideDoesNotClick) {
  Drag({150, 150}, {500, 500});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, LookTintsTheTargetGraphicAndKeepsItsOwnColour) {
  image->color = {1, 0, 0, 1};  // set by code before the first frame
  engine().Step();
  EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
  input().PressFinger(0, {150, 150});
  engine().Step();
  EXPECT_EQ(button->currentState(), SelectionState::Pressed);
  // The state's tint multiplies the graphic's own colour: red 1 gives pressedColor.r, and green 0
  // stays 0 whatever the tint.
  EXPECT_NEAR(image->color.r, button->pressedColor.r, 1e-5f);
  EXPECT_EQ(image->color.g, 0);
  input().MoveFinger(0, {600, 600});  // off the button: no longer shown pressed
  engine().Step();
  EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
  input().ReleaseFinger(0);
  engine().Step();
  image->color = {0, 0, 1, 1};  // a tint from code while normal becomes the own colour
  button->SetInteractable(false);
  Color d = button->disabledColor;
  EXPECT_NEAR(image->color.b, d.b, 1e-5f);
  EXPECT_NEAR(image->color.a, d.a, 1e-5f);
  EXPECT_EQ(image->color.r, 0);
  button->SetInteractable(true);
  // Comes back from the remembered own colour, not by undoing the tint, so nothing is lost where a
  // factor was 0.
  EXPECT_EQ(image->color, (Color{0, 0, 1, 1}));
}

TEST_F(ButtonTest, LookFollowsInteractableFlagsWrittenWithoutTheSetter) {
  engine().Step();
  auto* group = canvas->AddComponent<CanvasGroup>();
  engine().Step();
  const Color normal = image->color;
  const Color disabled = button->disabledColor;
  struct Case {
    const char* what;
    bool own, ofGroup;
  };
  for (const Case& c :
       {Case{"own flag", false, true}, Case{"group above", true, false}, Case{"both", false, false}}) {
    SCOPED_TRACE(c.what);
    // Writing the fields directly notifies nobody, so the look can only catch up in the following
    // step.
    button->interactable = c.own;
    group->interactable = c.ofGroup;
    engine().Step();
    EXPECT_EQ(button->currentState(), SelectionState::Disabled);
    EXPECT_EQ(image->color, disabled);
    // Both flags go back on so that the next case starts from the normal look.
    button->interactable = group->interactable = true;
    engine().Step();
    EXPECT_EQ(image->color, normal);
  }
}

// Takes over the click the way a button with double and triple clicks does.
class SeriesButton : public Button {
 public:
  std::vector<std::string> raised;
  void OnPointerDown(PointerEvent& e) override {
    Button::OnPointerDown(e);
    raised.push_back("down");
  }
  void OnPointerClick(PointerEvent& e) override {
    // Replaces the base handling without calling it, so onClick is raised only through Press, on
    // the first click of a series.
    if (e.clickCount == 1) Press();
    if (e.clickCount == 2) raised.push_back("double");
    if (e.clickCount == 3) raised.push_back("triple");
  }
};

TEST_F(ButtonTest, SubclassTakesOverPressAndClick) {
  DestroyImmediate(button);
  auto* series = image->node()->AddComponent<SeriesButton>();
  series->onClick.AddListener([this] { ++clicks; });
  // The taps count as clicks 1 to 4 of one series. The fourth matches no branch and leaves only
  // its down entry.
  for (int i = 0; i < 4; ++i) Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(series->raised, (std::vector<std::string>{"down", "down", "double", "down", "triple", "down"}));
}

}  // namespace
}  // namespace engine::testing
