// The level props against small test levels that implement what each prop asks of its level.
#include <gtest/gtest.h>

#include <any>

#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/services/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "interaction_fixture.h"
#include "levels/GameBase.h"
#include "levels/interaction/BtnBrush.h"
#include "levels/interaction/ButtonChicken.h"
#include "levels/interaction/ButtonFire.h"
#include "levels/interaction/ButtonTomatoChip.h"
#include "levels/interaction/ButtonWaterMelon.h"
#include "levels/interaction/FeiBa.h"
#include "levels/interaction/FeiBiao.h"
#include "levels/interaction/FireSmoke.h"
#include "levels/interaction/ImageCar.h"
#include "levels/interaction/ImageHair.h"
#include "levels/interaction/ImageSun.h"
#include "levels/interaction/LevelSeams.h"
#include "shell/Events.h"

namespace {

using engine::Node;
using engine::Vec2;

/// Records what the props ask of their level.
class RecordingLevel : public GameBase,
                       public ChickenLevel,
                       public FireMergeLevel,
                       public SunDragLevel,
                       public BrushFadeLevel {
 public:
  // Calls in the order received, with the prop's name where one is passed; Calls() reads and
  // empties it.
  Log calls;
  std::vector<float> fades;
  Vec2 chickenAt;
  // The answer CheckOK() gives. A tapped fire wins the level only when this is true.
  bool oneFireLeft = false;

  void ClickRight(Node* objBtn) override { calls.push_back("right " + objBtn->name()); }
  void ClickError(Node* objBtn) override { calls.push_back("error " + objBtn->name()); }
  void ShowSmallChicken(Vec2 posV2) override {
    chickenAt = posV2;
    calls.push_back("small chicken");
  }
  bool CheckOK() override { return oneFireLeft; }
  void CheckWin() override { calls.push_back("check"); }
  void ChangeWuziFade(float r) override { fades.push_back(r); }
};

// Fixture with a full-screen level node carrying a RecordingLevel. Props are created as its
// children, so those that look for their level above them find this one, and level coordinates
// equal screen coordinates.
class InteractionPropsTest : public InteractionTest {
 protected:
  void SetUp() override {
    InteractionTest::SetUp();
    levelNode = Space("Level");
    level = levelNode->AddComponent<RecordingLevel>();
  }
  /// A prop element inside the level, dragged in the level's rectangle.
  template <class P>
  P* Prop(const std::string& name, engine::Rect r) {
    auto* p = Element(name, r, levelNode)->AddComponent<P>();
    // Only types derived from DragProp are given a drag space; the compile-time test lets the same
    // helper build other props too.
    if constexpr (std::is_base_of_v<DragProp, P>) p->parentRectTransform = levelNode;
    return p;
  }
  // Returns the calls and leaves the list empty, so each expectation covers only what happened
  // since the previous one.
  Log Calls() { return std::exchange(level->calls, {}); }
  Node* levelNode = nullptr;
  RecordingLevel* level = nullptr;
};

TEST_F(InteractionPropsTest, DraggablePropsFollowTheFingerWithoutJumping) {
  Node* props[] = {Prop<ImageCar>("Car", {0, 0, 100, 100})->node(),
                   Prop<ImageHair>("Hair", {200, 0, 100, 100})->node(),
                   Prop<ButtonTomatoChip>("Chip", {400, 0, 100, 100})->node(),
                   Prop<ImageSun>("Sun", {0, 400, 100, 100})->node(),
                   Prop<ButtonWaterMelon>("Melon", {200, 400, 100, 100})->node(),
                   Prop<ButtonChicken>("Chicken", {400, 400, 100, 100})->node(),
                   Prop<ButtonFire>("Fire", {0, 800, 100, 100})->node()};
  for (Node* p : props) {
    SCOPED_TRACE(p->name());
    Vec2 start = p->rect().anchoredPosition;
    // Grabs each prop near its top-left corner, so a prop that snapped its corner or centre to the
    // finger would end elsewhere. The two moves add up to (70, -20).
    PressAndMove(start + Vec2{10, 90}, {{30, 0}, {40, -20}});
    Lift();
    ExpectAt(p->rect().anchoredPosition, start + Vec2{70, -20});
  }
}

TEST_F(InteractionPropsTest, ATapAnswersTheLevelAndAClickAfterADragDoesNot) {
  Prop<ButtonWaterMelon>("ButtonRight", {0, 0, 100, 100});
  Prop<ButtonWaterMelon>("ButtonPiece", {200, 0, 100, 100});
  Prop<ButtonChicken>("ButtonSmall", {0, 400, 100, 100});
  Prop<ButtonChicken>("ButtonBig", {200, 400, 100, 100});
  Prop<ButtonTomatoChip>("Chip", {400, 400, 100, 100});
  for (Vec2 p : {Vec2{50, 50}, Vec2{250, 50}, Vec2{50, 450}, Vec2{250, 450}, Vec2{450, 450}}) Tap(p);
  // Five taps give four answers: the node's name decides between right and error, and the chip
  // reports nothing to the level.
  EXPECT_EQ(Calls(), (Log{"right ButtonRight", "error ButtonPiece", "right ButtonSmall", "error ButtonBig"}));
  // A 30 px drag released over the same prop must not count as a tap, or the level would get an
  // answer for every move.
  for (Vec2 p : {Vec2{50, 50}, Vec2{250, 450}, Vec2{450, 450}}) {
    PressAndMove(p, {{0, 30}});
    Lift();
  }
  EXPECT_EQ(Calls(), Log{});
  Tap({50, 80});  // the melon, moved up by 30: a tap again
  EXPECT_EQ(Calls(), Log{"right ButtonRight"});
}

TEST_F(InteractionPropsTest, ShakingTheBigChickenDropsTheSmallOneOnTheNinthLongMoveOnly) {
  auto* chicken = Prop<ButtonChicken>("ButtonBig", {300, 300, 100, 100});
  // Arms the drop. The prop clears it once the small chicken has appeared, which is why the later
  // shaking adds nothing.
  chicken->bBornChicken = true;
  Press({350, 350});
  MoveTo({350, 320});  // starts the drag: the first counted move (from the origin)
  // Alternates between x 410 and 350, 60 px each time, so all seven moves count and the total
  // becomes 8.
  for (int i = 0; i < 7; ++i) MoveTo({i % 2 ? 350.0f : 410.0f, 320});
  EXPECT_EQ(chicken->shakeCount, 8);
  MoveTo({370, 320});  // 40 px from the last counted point: too short
  EXPECT_EQ(Calls(), Log{});
  // 110 px from the last counted point, x 410; the skipped 370 did not become the new reference.
  MoveTo({300, 320});  // the ninth
  EXPECT_EQ(Calls(), Log{"small chicken"});
  // Where the big chicken is at that moment: it was gripped 50 px in from its corner on both axes,
  // so the finger at (300, 320) puts it at (250, 270).
  ExpectAt(level->chickenAt, {250, 270});
  for (int i = 0; i < 10; ++i) MoveTo({i % 2 ? 430.0f : 300.0f, 320});
  Lift();
  EXPECT_EQ(Calls(), Log{});  // once only, and the release after the drag answers nothing
  EXPECT_FALSE(chicken->bBornChicken);
  EXPECT_EQ(chicken->shakeCount, 0);  // the click ended the shake
}

// Calls the check directly, without pointer input, so the points need not lie on the 10 px prop.
// The reference starts at the origin and the distance is 50.
TEST_F(InteractionPropsTest, ShakeTestCountsMovesLongerThanTheDistanceFromTheLastCountedPoint) {
  auto* chicken = Prop<ButtonChicken>("ButtonBig", {0, 0, 10, 10});
  EXPECT_FALSE(chicken->ShakeCheck({50, 0}));  // exactly the distance
  EXPECT_EQ(chicken->shakeCount, 0);
  EXPECT_FALSE(chicken->ShakeCheck({51, 0}));
  EXPECT_EQ(chicken->originalPosition, (Vec2{51, 0}));
  // Continues from the first counted point at x 51, going 0, 51, 0 and so on. Each move is 51 px,
  // so the count goes from 1 to 8 and the answer is still false; the next call is the ninth.
  for (int i = 2; i <= 8; ++i) EXPECT_FALSE(chicken->ShakeCheck({i % 2 ? 51.0f : 0.0f, 0})) << i;
  EXPECT_TRUE(chicken->ShakeCheck({51, 0}));
  EXPECT_TRUE(chicken->ShakeCheck({0, 0}));  // the test itself keeps reporting; the prop stops asking
}

// Adds what the fires need: a centred pivot, a scale and a canvas of their own for the drawing
// order.
class InteractionFireTest : public InteractionPropsTest {
 protected:
  ButtonFire* Fire(const std::string& name, engine::Rect r, float scale) {
    auto* fire = Prop<ButtonFire>(name, r);
    // With the pivot in the middle the anchored position must be the rectangle's centre, or the
    // fire would shift by half its size. Scaling then grows it evenly around that point.
    fire->node()->rect().pivot = {0.5f, 0.5f};
    fire->node()->rect().anchoredPosition = r.Center();
    fire->node()->SetLocalScale({scale, scale, 1});
    auto* canvas = fire->node()->AddComponent<engine::Canvas>();
    // Makes the fire's own sorting order count, which is the value Order() reads.
    canvas->overrideSorting = true;
    return fire;
  }
  // A running total for the device, so tests compare it with the number of wrong taps so far.
  int Vibrations() { return engine().Get<engine::Device>().vibrateCount(); }
  int Order(ButtonFire* f) { return f->node()->GetComponent<engine::Canvas>()->sortingOrder; }
};

TEST_F(InteractionFireTest, AFireDroppedOnAnotherMergesIntoItAndThePressedOneIsDrawnOnTop) {
  ButtonFire* small = Fire("Fire1", {100, 100, 100, 100}, 1);
  ButtonFire* big = Fire("Fire2", {400, 400, 100, 100}, 2);
  ButtonFire* other = Fire("Fire3", {100, 900, 100, 100}, 1);
  // Carries the small fire from (150, 150) to (450, 450), the centre of the big one, and leaves it
  // held so the drawing order can be checked before the release.
  PressAndMove({150, 150}, {{100, 100}, {200, 200}});
  EXPECT_EQ(Order(small), 2);
  EXPECT_EQ(Order(big), 1);
  EXPECT_EQ(Order(other), 1);
  // The held fire lets hits through, so the release can find the fire under it.
  EXPECT_FALSE(small->node()->GetComponent<engine::Image>()->raycastTarget);
  Lift();
  // The dragged fire is only switched off; the one under it stays and grows from 2 to 2.4 on both
  // axes.
  EXPECT_FALSE(small->node()->activeSelf());
  EXPECT_NEAR(big->node()->LocalScale().x, 2.4f, 1e-5f);
  EXPECT_NEAR(big->node()->LocalScale().y, 2.4f, 1e-5f);
  EXPECT_EQ(Vibrations(), 0);  // a drag is no tap
  // The merged fire still takes taps: one tap with fires left is wrong, with one fire it wins.
  Tap({450, 450});
  EXPECT_EQ(Vibrations(), 1);
  EXPECT_FALSE(level->bWin);
  // CheckOK() now answers true, so the same tap wins instead of vibrating.
  level->oneFireLeft = true;
  Tap({450, 450});
  EXPECT_TRUE(level->bWin);
}

// A level implementing a prop's seam still has every form of ShowWin, without a using line.
TEST_F(InteractionFireTest, ALevelWithTheFireSeamCallsEveryShowWinForm) {
  // Largely a compile check: in C++ a function declared in a derived class hides base overloads of
  // the same name, so each call with one, two or three arguments has to resolve here.
  level->ShowWin(nullptr);
  level->ShowWin(levelNode, 0.5f);
  level->ShowWin(levelNode, 1.0f, false);
  EXPECT_TRUE(level->bWin);
}

TEST_F(InteractionFireTest, ALevelNamedInTheFieldIsUsedAndAMissingLevelIsLogged) {
  ButtonFire* fire = Fire("Fire1", {100, 100, 100, 100}, 1);
  Node* elsewhere = Space("Elsewhere");
  auto* named = elsewhere->AddComponent<RecordingLevel>();
  // The field takes precedence over the level the fire sits in, so only the named level is asked
  // and won.
  fire->game62 = elsewhere;
  named->oneFireLeft = true;
  Tap({150, 150});
  EXPECT_TRUE(named->bWin);
  EXPECT_FALSE(level->bWin);

  // Its parent is the canvas, so no level is found above it and the field is not set.
  Node* lone = Element("Lone", {500, 100, 100, 100});  // outside any level
  lone->AddComponent<ButtonFire>();
  // Limits the search to messages logged by the tap below.
  size_t mark = engine::Log::Count();
  Tap({550, 150});
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "level missing: ButtonFire Lone"));
}

TEST_F(InteractionPropsTest, TheSunAsksItsLevelOnEveryRelease) {
  Prop<ImageSun>("Sun", {100, 100, 100, 100});
  Tap({150, 150});
  PressAndMove({150, 150}, {{-60, 0}});
  Lift();
  // One check for the tap and one for the drag: unlike the melon and the chicken, the sun also
  // reports after being dragged.
  EXPECT_EQ(Calls(), (Log{"check", "check"}));
}

TEST_F(InteractionPropsTest, BrushStrokesFadeTheLevelsPictureOrGoOverTheBus) {
  auto* brush = Prop<BtnBrush>("Brush", {0, 0, 720, 600});
  struct Heard {
    std::string event;
    // Stays -1 when an event carries no int, which keeps it apart from a real stroke number.
    int count = -1;
    bool fromBrush = false;
  };
  std::vector<Heard> heard;
  Node* listener = Node::Create("Listener");
  for (const char* name : {Events::BRUSH_MOVEING, Events::BRUSH_CLICK})
    engine::EventBus::Subscribe(name, listener, "t", [&, brush](const engine::EventData& e) {
      // The pointer form of any_cast gives null on another type instead of throwing, so an event
      // with a different payload is still recorded.
      const int* n = std::any_cast<int>(&e.data);
      heard.push_back({e.name, n ? *n : -1, e.sender == brush->id()});
    });

  // Without a level: 30 px steps make a stroke every second step.
  PressAndMove({100, 100}, {{30, 0}, {30, 0}, {30, 0}, {30, 0}, {0, -51}});
  Lift();
  // From x 100 the strokes fall at 160 and 220, then the 51 px move down makes the third. The
  // release after a drag adds no click event, otherwise there would be four.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].event, "BRUSH_MOVEING");
  EXPECT_EQ(heard[0].count, 1);
  EXPECT_EQ(heard[2].count, 3);
  EXPECT_TRUE(heard[2].fromBrush);
  heard.clear();
  Tap({300, 300});
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].event, "BRUSH_CLICK");

  // With a level: each stroke fades its picture by a fifth, down to 0; nothing goes over the bus.
  heard.clear();
  brush->ResetState();
  // This is the brush's own parent. The strokes above went over the bus all the same, so the brush
  // uses a level only when this field names it.
  brush->game70 = levelNode;
  // Each 60 px step is long enough to be a stroke by itself, so six steps give six fades.
  std::vector<Vec2> strokes(6, Vec2{0, 60});
  PressAndMove({100, 100}, strokes);
  Lift();
  EXPECT_TRUE(heard.empty());
  ASSERT_EQ(level->fades.size(), 6u);
  // Expected values are 0.8, 0.6, 0.4, 0.2, 0 and 0: the sixth would be -0.2 and is held at 0, yet
  // the level is still told.
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(level->fades[i], std::max(0.0f, 0.8f - 0.2f * i), 1e-6f) << i;
  // The callbacks hold a reference to the local list, so they must be gone before the test
  // returns.
  engine::EventBus::UnsubscribeAll(listener);
}

class InteractionContactsTest : public InteractionPropsTest {
 protected:
  /// A box collider element (with a body) that can be moved onto another.
  Node* Body(const std::string& name, engine::Rect r, bool trigger) {
    // Placed without an image: these tests work through physics contacts, not the pointer.
    Node* n = Place(canvas, name, r);
    n->AddComponent<engine::BoxCollider2D>()->isTrigger = trigger;
    n->AddComponent<engine::Rigidbody2D>();
    return n;
  }
};

TEST_F(InteractionContactsTest, DartsAndSmokeReportTheObjectsTheyTouchByName) {
  struct Case {
    const char* other;
    bool trigger;
    const char* expected;  // "" for none
  };
  const Case cases[] = {
      {"Ba", false, "ba"},
      {"Biao", true, "feibiao"},
      {"PipeLineLeft", true, "left"},
      {"PipeLineRight", false, "right"},
      {"Wall", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other);
    Node* mover = Body("Mover", {0, 0, 50, 50}, c.trigger);
    // Dart and smoke share one body, so every contact reaches both; a single logged event shows
    // that each ignores the names meant for the other.
    auto* dart = mover->AddComponent<FeiBiao>();
    auto* smoke = mover->AddComponent<FireSmoke>();
    Hook(dart->eventColliderBa, "ba");
    Hook(dart->eventColliderFeiBiao, "feibiao");
    Hook(smoke->eventPipeLineLeft, "left");
    Hook(smoke->eventPipeLineRight, "right");
    Node* other = Body(c.other, {300, 300, 100, 100}, false);
    // Lets a frame pass while the two are apart, so the contact begins only with the move below.
    engine().Step();
    // Puts the mover at 320..370, wholly inside the other's 300..400.
    mover->rect().anchoredPosition = {320, 320};
    engine().StepFrames(3);  // enter once, then stay
    EXPECT_EQ(Take(), *c.expected ? Log{c.expected} : Log{});
    // Both go before the next case, so no contact or hook carries over.
    engine::DestroyImmediate(mover);
    engine::DestroyImmediate(other);
    engine().Step();
  }
}

TEST_F(InteractionContactsTest, AStuckDartIsSilentAndTheTargetTurns) {
  Node* dart = Body("Dart", {0, 0, 50, 50}, false);
  auto* feiBiao = dart->AddComponent<FeiBiao>();
  Hook(feiBiao->eventColliderBa, "ba");
  // Disabled before the target exists. The two overlap from the start, yet the contact raises no
  // event.
  feiBiao->SetEnabled(false);
  Body("Ba", {0, 0, 100, 100}, false);
  engine().StepFrames(2);
  EXPECT_EQ(Take(), Log{});

  auto* target = Place(canvas, "Target", {300, 300, 100, 100})->AddComponent<FeiBa>();
  engine().StepSeconds(1);
  // The default speed turns the target by 20 degrees in one second.
  EXPECT_NEAR(target->node()->LocalEuler().z, 20, 0.5f);
  target->speed = -40;
  engine().StepSeconds(1);
  // 20 - 40 gives -20, which reads back as 340.
  EXPECT_NEAR(target->node()->LocalEuler().z, 340, 0.5f);  // read back in [0, 360)
}

}  // namespace
