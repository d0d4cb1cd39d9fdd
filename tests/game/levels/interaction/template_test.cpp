// The interaction components as level templates write them: type names, fields and bound events.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/templates.h"
#include "interaction_fixture.h"
#include "levels/interaction/BtnBrush.h"
#include "levels/interaction/ButtonChicken.h"
#include "levels/interaction/ButtonFire.h"
#include "levels/interaction/ButtonLongPress.h"
#include "levels/interaction/DoubleRefersToZoom.h"
#include "levels/interaction/DragCom.h"
#include "levels/interaction/DragGesture.h"
#include "levels/interaction/FeiBa.h"

/// A level that writes the notes its template binds into a log.
class InteractionTemplateLevel : public engine::Component {
 public:
  // Notes are kept in arrival order, because the test compares the whole list at the end.
  Log notes;
  void Note(std::string what) { notes.push_back(std::move(what)); }
};
// Registration makes the type name usable in the template's component list, and exposes Note under
// the string that the event bindings give as "method". Each binding's "arg" arrives as its text.
REGISTER_COMPONENT(InteractionTemplateLevel) { r.Method("Note", &InteractionTemplateLevel::Note); }

namespace {

// The root carries the level component, and the bindings reach it through the target ".". Target
// spans 400..600 on both axes, Piece 100..200, and Pad 0..720 by 900..1200, so they do not overlap
// and each gesture starts on the element it is meant for.
constexpr const char* kLevel = R"({"name": "GameTest", "rect": {"stretch": true},
 "components": [{"type": "InteractionTemplateLevel"}],
 "children": [
  {"name": "Target", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [400, 400], "size": [200, 200]},
   "components": [{"type": "Image"}, {"type": "DropCom",
     "onDropEvent": [{"target": ".", "component": "InteractionTemplateLevel", "method": "Note", "arg": "drop"}]}]},
  {"name": "Piece", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [100, 100], "size": [100, 100]},
   "components": [{"type": "Image"}, {"type": "DragCom", "bDisableRaycast": true, "bSetSiblingIndex": true,
     "onEventPointDown": [{"target": ".", "component": "InteractionTemplateLevel", "method": "Note", "arg": "down"}],
     "onEventPointUp": [{"target": ".", "component": "InteractionTemplateLevel", "method": "Note", "arg": "up"}],
     "onEventClick": [{"target": ".", "component": "InteractionTemplateLevel", "method": "Note", "arg": "click"}]}]},
  {"name": "Pad", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [0, 900], "size": [720, 300]},
   "components": [{"type": "Image"}, {"type": "DragGesture", "moveDistances": 30,
     "DragRightEvent": [{"target": ".", "component": "InteractionTemplateLevel", "method": "Note", "arg": "right"}]}]},
  {"name": "Hold", "components": [{"type": "ButtonLongPress", "pressDurationTime": 0.2, "responseOnceByPress": true,
     "doubleClickIntervalTime": 0.3, "pointDownDelayTime": 2}]},
  {"name": "Zoom", "components": [{"type": "DoubleRefersToZoom", "minSize": 1, "maxSize": 2, "isPrecision": false}]},
  {"name": "Fire", "components": [{"type": "ButtonFire", "game62": ".", "parentRectTransform": "."}]},
  {"name": "Brush", "components": [{"type": "BtnBrush", "game70": "."}]},
  {"name": "Chicken", "components": [{"type": "ButtonChicken", "bBornChicken": true, "distance": 80, "game121": "."}]},
  {"name": "Target2", "components": [{"type": "FeiBa", "speed": 5}, {"type": "FeiBiao"}, {"type": "FireSmoke"},
     {"type": "ButtonWaterMelon"}, {"type": "ImageSun"}, {"type": "ButtonTomatoChip"}, {"type": "ImageCar"},
     {"type": "ImageHair"}, {"type": "ButtonMultiTouch"}, {"type": "MyEventTrigger"}, {"type": "ButtonCom"},
     {"type": "CircleCom"}]}]})";

using InteractionTemplateTest = InteractionTest;

TEST_F(InteractionTemplateTest, ALevelTemplateSetsTheFieldsAndBindsTheEvents) {
  size_t mark = engine::Log::Count();
  // The log mark is taken before parsing, so a failed parse prints the lines it logged.
  Node* proto = engine::Templates::Parse(kLevel, "Level/GameTest");
  ASSERT_NE(proto, nullptr) << ::testing::PrintToString(engine::Log::Since(mark));
  Node* root = engine::Instantiate(proto, canvas);
  // The caller owns the parsed prototype. Deleting it before the checks means that everything
  // below runs on the instantiated copy alone.
  delete proto;
  engine().Step();
  auto* level = root->GetComponent<InteractionTemplateLevel>();

  auto* drag = root->Find("Piece")->GetComponent<DragCom>();
  EXPECT_TRUE(drag->bDisableRaycast);
  EXPECT_TRUE(drag->bSetSiblingIndex);
  // The template gives Piece no parentRectTransform, so this value comes from the component
  // itself: the node's parent, here the root.
  EXPECT_EQ(drag->parentRectTransform.get(), root);
  EXPECT_EQ(root->Find("Pad")->GetComponent<DragGesture>()->moveDistances, 30);
  auto* hold = root->Find("Hold")->GetComponent<ButtonLongPress>();
  // The fractional times are compared with a float tolerance, since 0.2 and 0.3 have no exact
  // binary form.
  EXPECT_FLOAT_EQ(hold->pressDurationTime, 0.2f);
  EXPECT_TRUE(hold->responseOnceByPress);
  EXPECT_FLOAT_EQ(hold->doubleClickIntervalTime, 0.3f);
  EXPECT_FLOAT_EQ(hold->pointDownDelayTime, 2);
  auto* zoom = root->Find("Zoom")->GetComponent<DoubleRefersToZoom>();
  EXPECT_EQ(zoom->minSize, 1);
  EXPECT_EQ(zoom->maxSize, 2);
  EXPECT_FALSE(zoom->isPrecision);
  // A "." in the template means the template's root, not the Fire node that carries the component.
  auto* fire = root->Find("Fire")->GetComponent<ButtonFire>();
  EXPECT_EQ(fire->game62.get(), root);  // references point into the copy
  EXPECT_EQ(fire->parentRectTransform.get(), root);
  EXPECT_EQ(root->Find("Brush")->GetComponent<BtnBrush>()->game70.get(), root);
  auto* chicken = root->Find("Chicken")->GetComponent<ButtonChicken>();
  EXPECT_TRUE(chicken->bBornChicken);
  EXPECT_EQ(chicken->distance, 80);
  EXPECT_EQ(chicken->game121.get(), root);
  // FeiBa is the one component of Target2 with a field to check; the others are listed by type
  // name alone.
  EXPECT_EQ(root->Find("Target2")->GetComponent<FeiBa>()->speed, 5);

  // Bound events reach the level: a tap, a drop, a swipe.
  Tap({150, 150});
  // The steps are offsets added one after another: (150, 150) goes to (300, 300) and then to (500,
  // 500), the middle of Target, where the finger lifts.
  PressAndMove({150, 150}, {{150, 150}, {200, 200}});
  Lift();
  // With moveDistances at 30, the steps of 20 and 29 fall short and the step of 31 passes it, so a
  // single "right" is expected although the finger travels 80 in total.
  PressAndMove({100, 1000}, {{20, 0}, {31, 0}, {29, 0}});
  Lift();
  // The tap gives "down", "up", "click". The drag gives "down", "up", "drop", with the release
  // noted before the drop and no click after it. Exact equality also catches a repeated or extra
  // event.
  EXPECT_EQ(level->notes, (Log{"down", "up", "click", "down", "up", "drop", "right"}));
}

}  // namespace
