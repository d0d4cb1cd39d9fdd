// DoubleRefersToZoom: two-finger pinch, zoom buttons and one-finger moves.
#include <gtest/gtest.h>

#include "interaction_fixture.h"
#include "levels/interaction/DoubleRefersToZoom.h"

namespace {

class InteractionZoomTest : public InteractionTest {
 protected:
  void SetUp() override {
    InteractionTest::SetUp();
    DoubleRefersToZoom::bScaleing = false;
    // A centred element, so scaling keeps it in place: spans 300..420 x 100..220 at scale 1.
    Node* n = Element("Mountain", {300, 100, 120, 120});
    n->rect().pivot = {0.5f, 0.5f};
    n->rect().anchoredPosition = {360, 160};
    zoom = n->AddComponent<DoubleRefersToZoom>();
    zoom->minSize = 0.5f;
    zoom->maxSize = 3;
    Hook(zoom->onScaleEvent, "scale");
  }
  void TearDown() override {
    DoubleRefersToZoom::bScaleing = false;
    InteractionTest::TearDown();
  }
  /// Two fingers down away from the element, then finger 1 moves by `spread` along x.
  void Pinch(float spread) {
    Press({100, 800}, 0);
    Press({300, 800}, 1);
    MoveTo({300 + spread, 800}, 1);
  }
  engine::Vec3 Scale() { return zoom->node()->LocalScale(); }
  DoubleRefersToZoom* zoom = nullptr;
};

TEST_F(InteractionZoomTest, PinchStepIsTheChangeOfFingerDistanceOverAHundred) {
  struct Case {
    const char* name;
    float start;
    float spread;
    float expected;
  };
  const Case cases[] = {
      {"100 apart adds 1", 1, 100, 2},         {"closer takes away", 2, -50, 1.5f},
      {"not above minSize: stays", 1, -60, 1}, {"exactly minSize: stays", 1, -50, 1},
      {"capped at maxSize", 2.5f, 100, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Take();  // the lifting frames of the previous case
    zoom->node()->SetLocalScale({c.start, c.start, c.start});
    Pinch(c.spread);
    EXPECT_EQ(Scale(), (engine::Vec3{c.expected, c.expected, c.expected}));
    EXPECT_TRUE(DoubleRefersToZoom::bScaleing);
    EXPECT_EQ(Take(), Log{"scale"});  // also when the scale stayed
    Lift(0);
    Lift(1);
  }
}

TEST_F(InteractionZoomTest, PinchMeasuresFromItsOwnStartAndOneFingerEndsIt) {
  Press({100, 800}, 0);
  engine().StepFrames(3);  // one finger: no pinch
  EXPECT_FALSE(DoubleRefersToZoom::bScaleing);
  Press({300, 800}, 1);  // the pinch's first reading
  EXPECT_EQ(Scale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(Take(), Log{});
  MoveTo({350, 800}, 1);
  MoveTo({400, 800}, 1);
  EXPECT_EQ(Scale(), (engine::Vec3{2, 2, 2}));
  Lift(1);  // lifted this frame: still two touches, nothing moved
  EXPECT_TRUE(DoubleRefersToZoom::bScaleing);
  engine().Step();
  EXPECT_FALSE(DoubleRefersToZoom::bScaleing);  // one finger again
  // A later pinch starts from its own fingers, not from the old ones.
  Press({600, 800}, 2);
  MoveTo({650, 800}, 2);
  EXPECT_NEAR(Scale().x, 2.5f, 1e-5f);
  Lift(0);
  Lift(2);
}

TEST_F(InteractionZoomTest, ZoomButtonsStepByATenthWithinTheBoundsAndKeepTheElementUsable) {
  zoom->ClickAdd();
  EXPECT_NEAR(Scale().x, 1.1f, 1e-6f);
  EXPECT_EQ(Scale().y, Scale().x);
  EXPECT_EQ(Scale().z, Scale().x);  // never flattened
  zoom->node()->SetLocalScale({2.95f, 2.95f, 2.95f});
  zoom->ClickAdd();
  EXPECT_EQ(Scale(), (engine::Vec3{3, 3, 3}));
  zoom->node()->SetLocalScale({0.55f, 0.55f, 0.55f});
  zoom->ClickReduce();
  EXPECT_EQ(Scale(), (engine::Vec3{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(Take(), (Log{"scale", "scale", "scale"}));
  // After the buttons it still takes a drag and a pinch.
  zoom->node()->SetLocalScale({1, 1, 1});
  zoom->ClickAdd();
  PressAndMove({360, 160}, {{20, 0}, {40, 0}});  // the drag starts at the first step
  Lift();
  EXPECT_NEAR(zoom->node()->WorldPosition().x, 0.4f, 1e-4f);
  Pinch(100);
  EXPECT_NEAR(Scale().x, 2.1f, 1e-5f);
  Lift(0);
  Lift(1);
}

TEST_F(InteractionZoomTest, OneFingerMovesTheElementKeepingItsGripOrCentringOnIt) {
  for (bool precise : {true, false}) {
    SCOPED_TRACE(precise);
    zoom->isPrecision = precise;
    zoom->node()->rect().anchoredPosition = {360, 160};
    // The drag starts at (410, 160), 50 px right of the centre, and then goes 100 px up.
    PressAndMove({390, 160}, {{20, 0}, {0, 100}});
    Lift();
    engine::Vec3 w = zoom->node()->WorldPosition();
    EXPECT_NEAR(w.x, precise ? 0.0f : 0.5f, 1e-4f);  // keeps the grip, or jumps under the finger
    EXPECT_NEAR(w.y, -3.8f, 1e-4f);                  // y 260 on screen
  }
}

}  // namespace
