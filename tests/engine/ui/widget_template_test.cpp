// The widgets as templates write them: field names, enum names, references and bound clicks.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/input/pointer_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine::testing {
namespace {

using WidgetTemplateTest = PointerTest;

// References are paths from the panel's root and may name nodes that come later in the text, as
// the scroll view does with Scrollbar. Two nodes are called Hint: the button's target is the one
// directly under the panel, while the input field's placeholder is Field/Hint. Some values are
// deliberately out of range or malformed, namely the scrollbar's 7 and the field's 12x34, so the
// test can see them corrected.
constexpr const char* kPanel = R"({"name": "Panel", "rect": {"stretch": true}, "children": [
  {"name": "ScrollView", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [100, 200], "size": [400, 400]},
   "components": [{"type": "Image"},
     {"type": "ScrollRect", "content": "ScrollView/Viewport/Content", "viewport": "ScrollView/Viewport",
      "horizontal": false, "inertia": false, "verticalScrollbar": "Scrollbar"}],
   "children": [{"name": "Viewport", "rect": {"stretch": true}, "components": [{"type": "RectMask2D"}], "children": [
     {"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 0]},
      "components": [{"type": "GridLayoutGroup", "cellSize": [200, 100], "constraint": "FixedColumnCount",
        "constraintCount": 2, "childAlignment": "UpperCenter", "fitHeight": true, "padding": {"top": 10}}],
      "children": [
        {"name": "Cell", "components": [{"type": "Image"}, {"type": "Button",
          "onClick": [{"target": "Hint", "component": "Node", "method": "SetActive", "arg": false}]}]},
        {"name": "Cell", "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]},
        {"name": "Cell", "components": [{"type": "Image"}]}]}]}]},
  {"name": "Scrollbar", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [500, 200], "size": [20, 400]},
   "components": [{"type": "Image"},
     {"type": "Scrollbar", "handleRect": "Scrollbar/Area/Handle", "direction": "BottomToTop", "value": 7}],
   "children": [{"name": "Area", "rect": {"stretch": true}, "children": [
     {"name": "Handle", "components": [{"type": "Image"}]}]}]},
  {"name": "Field", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [100, 700], "size": [400, 80]},
   "components": [{"type": "Image"}, {"type": "InputField", "contentType": "IntegerNumber", "characterLimit": 3,
     "textComponent": "Field/Text", "placeholder": "Field/Hint", "text": "12x34"}],
   "children": [{"name": "Text", "components": [{"type": "Text"}]},
                {"name": "Hint", "components": [{"type": "Text", "text": "请输入"}]}]},
  {"name": "Hint", "components": [{"type": "Image"}]},
  {"name": "List", "components": [{"type": "VerticalLayoutGroup", "spacing": 5, "childControlWidth": true}]},
  {"name": "Trigger", "components": [{"type": "EventTrigger"}]}]})";

// Loads the panel as a prototype, works on a copy, and checks fields first and clicks last,
// because the final click changes the hint's state.
TEST_F(WidgetTemplateTest, TemplatesSetWidgetFieldsAndBindClicks) {
  // Marks the log's current end, so that a failed parse can print the lines it wrote.
  size_t mark = engine::Log::Count();
  Node* proto = Templates::Parse(kPanel, "inline");
  ASSERT_NE(proto, nullptr) << ::testing::PrintToString(engine::Log::Since(mark));
  Node* panel = Instantiate(proto, canvas);
  // With the prototype gone, a reference still pointing into it would be left dangling; the checks
  // below go through the copy's references.
  delete proto;
  // One frame lets the grid size the content and the scroll view update its scrollbar, which the
  // later checks read.
  engine().Step();

  auto* scroll = panel->Find("ScrollView")->GetComponent<ScrollRect>();
  ASSERT_TRUE(scroll->content);
  EXPECT_TRUE(scroll->content->IsChildOf(panel));  // references point into the copy
  EXPECT_FALSE(scroll->horizontal);
  auto* grid = scroll->content->GetComponent<GridLayoutGroup>();
  EXPECT_EQ(grid->constraint, GridConstraint::FixedColumnCount);
  EXPECT_EQ(grid->childAlignment, TextAnchor::UpperCenter);
  // Three cells in two columns make two rows of 100. The padding names only its top side, and the
  // height shows that the bottom adds nothing.
  EXPECT_EQ(scroll->content->Size().y, 10 + 2 * 100);

  auto* bar = panel->Find("Scrollbar")->GetComponent<Scrollbar>();
  EXPECT_EQ(bar->direction, ScrollbarDirection::BottomToTop);
  // The 210-high content is shorter than the 400-high view, so there is nothing to scroll and the
  // template's value of 7 does not survive.
  EXPECT_EQ(bar->value, 0);  // content that fits the view reads 0
  EXPECT_EQ(bar->size, 1);   // all the content fits in the view

  auto* field = panel->Find("Field")->GetComponent<InputField>();
  EXPECT_EQ(field->contentType, InputContentType::IntegerNumber);
  // The letter is dropped from 12x34 for an integer field, leaving 1234, and the limit of three
  // characters cuts that to 123. The linked text component shows the same string.
  EXPECT_EQ(field->text, "123");
  EXPECT_EQ(field->textComponent->GetText(), "123");
  // The field has text, so its placeholder is switched off.
  EXPECT_FALSE(field->placeholder->node()->activeSelf());

  EXPECT_EQ(panel->Find("List")->GetComponent<VerticalLayoutGroup>()->spacing, 5);
  EXPECT_NE(panel->Find("Trigger")->GetComponent<EventTrigger>(), nullptr);

  // The first cell's bound click hides the hint; the second is not interactable.
  Node* hint = panel->Find("Hint");
  // The view's top edge is at 200 + 400 = 600. Below the 10 of padding, the first row's centre is
  // 50 further down, at y 540. The second column runs from x 300 to 500, so its centre is 400.
  Vec2 secondCell{100 + 300, 600 - 10 - 50};
  // Tapped first, while the hint is still active, so a click that wrongly reached the first cell
  // would show.
  Tap(secondCell);
  EXPECT_TRUE(hint->activeSelf());
  // The centre of the first cell, whose bound call passes false to SetActive on the hint.
  Tap({200, 540});
  EXPECT_FALSE(hint->activeSelf());
}

// A misspelt enum name must not fall back to a default value: the whole parse returns null.
TEST_F(WidgetTemplateTest, AnUnknownEnumNameFailsTheLoadWithALogLine) {
  size_t mark = engine::Log::Count();
  Node* proto = Templates::Parse(
      R"({"name": "Field", "components": [{"type": "InputField", "contentType": "Digits"}]})",
      "Prefabs/UI/Broken");
  EXPECT_EQ(proto, nullptr);
  // The log has to name both the template, by the label passed to Parse, and the value that was
  // refused, so that the mistake can be found from the log alone.
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "Prefabs/UI/Broken"));
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "Digits"));
}

}  // namespace
}  // namespace engine::testing
