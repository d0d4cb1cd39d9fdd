// DragGesture: swipes are recognised between successive drag steps, not over the whole gesture.
#include <gtest/gtest.h>

#include "interaction_fixture.h"
#include "levels/interaction/DragGesture.h"

namespace {

using Dir = DragGesture::DragType;

class InteractionGestureTest : public InteractionTest {
 protected:
  void SetUp() override {
    InteractionTest::SetUp();
    gesture = Element("Pad", {0, 0, 720, 1280})->AddComponent<DragGesture>();
    Hook(gesture->DragLeftEvent, "left");
    Hook(gesture->DragRightEvent, "right");
    Hook(gesture->DragUpEvent, "up");
    Hook(gesture->DragDownEvent, "down");
  }
  DragGesture* gesture = nullptr;
};

TEST_F(InteractionGestureTest, EachStepIsJudgedAgainstThePreviousOne) {
  struct Case {
    const char* name;
    std::vector<Vec2> steps;  // after the step that starts the drag
    Log events;
    Dir last;
  };
  const Case cases[] = {
      {"15 right in one step", {{15, 0}}, {"right"}, Dir::Right},
      {"5 per step never", {{5, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}}, {}, Dir::None},
      {"exactly the threshold is not enough", {{10, 0}, {0, -10}}, {}, Dir::None},
      {"12 right and 30 up is right only", {{12, 30}}, {"right"}, Dir::Right},
      {"left", {{-11, 0}}, {"left"}, Dir::Left},
      {"up then down", {{0, 40}, {3, -20}}, {"up", "down"}, Dir::Down},
      {"a slow step between two swipes", {{20, 0}, {4, 4}, {-20, 0}}, {"right", "left"}, Dir::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first move passes the drag threshold; the drag starts there.
    PressAndMove({300, 600}, {{0, 20}});
    EXPECT_EQ(Take(), Log{});
    Vec2 p{300, 620};
    for (Vec2 d : c.steps) MoveTo(p += d);
    EXPECT_EQ(Take(), c.events);
    EXPECT_EQ(gesture->GetDragDir(), c.last);
    Lift();
    EXPECT_EQ(gesture->GetDragDir(), Dir::None);
  }
}

TEST_F(InteractionGestureTest, CheckDistancesIsTheHorizontalTestSeenByTheStepsHandlers) {
  std::vector<bool> seen;
  gesture->DragRightEvent.AddListener([&] { seen.push_back(gesture->CheckDistances()); });
  gesture->DragUpEvent.AddListener([&] { seen.push_back(gesture->CheckDistances()); });
  PressAndMove({300, 600}, {{0, 20}, {15, 0}, {2, 30}});
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(gesture->CheckDistances());  // after the step its reference is the current point
  Lift();
}

TEST_F(InteractionGestureTest, ASecondFingerDoesNotDisturbTheDrag) {
  PressAndMove({300, 600}, {{0, 20}});
  Press({100, 100}, 1);
  MoveTo({160, 100}, 1);  // its own drag of the same pad
  MoveTo({100, 100}, 1);
  MoveTo({330, 620});
  EXPECT_EQ(Take(), (Log{"right"}));
  Lift(1);
  Lift();
}

}  // namespace
