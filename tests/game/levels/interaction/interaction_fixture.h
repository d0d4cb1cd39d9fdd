// Interaction components on a headless engine with the real pointer dispatch: elements placed by
// screen rectangle, fingers pressed, moved and lifted frame by frame, scene events logged by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/bound_event.h"
#include "engine/input/pointer_fixture.h"

class InteractionTest : public engine::testing::PointerTest {
 protected:
  using Vec2 = engine::Vec2;
  using Node = engine::Node;

  /// An element with a plain image covering a screen rectangle (pivot and anchors bottom-left).
  Node* Element(const std::string& name, engine::Rect r, Node* parent = nullptr) {
    return AddImage(parent ? parent : canvas, name, r)->node();
  }
  /// A full-screen node without an image (a level root, a drag space).
  Node* Space(const std::string& name) { return Place(canvas, name, {0, 0, 720, 1280}); }

  /// Writes `name` into the log each time `event` is raised.
  void Hook(engine::BoundEvent& event, const std::string& name) {
    event.AddListener([this, name] { log.push_back(name); });
  }

  /// A position, within float rounding of the screen conversions.
  static void ExpectAt(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  }

  void Press(Vec2 p, int finger = 0) {
    input().PressFinger(finger, p);
    engine().Step();
  }
  void MoveTo(Vec2 p, int finger = 0) {
    input().MoveFinger(finger, p);
    engine().Step();
  }
  void Lift(int finger = 0) {
    input().ReleaseFinger(finger);
    engine().Step();
  }
  /// Press at `from`, one drag step per entry of `steps` (relative moves), no release.
  Vec2 PressAndMove(Vec2 from, const std::vector<Vec2>& steps, int finger = 0) {
    Press(from, finger);
    Vec2 p = from;
    for (Vec2 d : steps) MoveTo(p += d, finger);
    return p;
  }
};

using Log = std::vector<std::string>;
