/*
 * Checks the easing curves at sample points, at both ends and outside the 0..1 range, and the
 * mapping between curves and their names. A table holds one expected value per row, while the
 * other tests walk the integers from 0 to kEaseCount - 1 and cast them to Ease. That walk relies
 * on the enum values running from 0 without gaps.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

struct Midpoint {
  Ease curve;
  // Mostly 0.5, but 0.25 or 0.75 for most in-out curves, since at 0.5 they would give 0.5 whatever
  // their shape.
  float at;
  float value;
};

// Known values of Penner's curves (easings.net formulas).
const Midpoint kMidpoints[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.5f, 0.5f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

}  // namespace

TEST(Ease, KnownValuesOfEveryCurve) {
  // A curve counted in kEaseCount but given no row here stops the test before the loop.
  ASSERT_EQ(std::size(kMidpoints), static_cast<size_t>(kEaseCount));
  for (const Midpoint& m : kMidpoints) {
    SCOPED_TRACE(std::string(EaseName(m.curve)));
    EXPECT_NEAR(ApplyEase(m.curve, m.at), m.value, 1e-5f);
  }
}

TEST(Ease, EndsAreExactAndInputIsClamped) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(EaseName(e)));
    // Compared exactly, because a raw formula can miss the ends: 2^(10t - 10) at t = 0 is about
    // 0.001, not 0.
    EXPECT_EQ(ApplyEase(e, 0), 0.0f);
    EXPECT_EQ(ApplyEase(e, 1), 1.0f);
    EXPECT_EQ(ApplyEase(e, -0.5f), 0.0f);
    EXPECT_EQ(ApplyEase(e, 1.5f), 1.0f);
    // In-out curves are symmetric about the middle.
    if (EaseName(e).starts_with("InOut")) {
      EXPECT_NEAR(ApplyEase(e, 0.5f), 0.5f, 1e-5f);
    }
  }
}

TEST(Ease, NamesRoundTripAndDefaultIsOutQuad) {
  for (int i = 0; i < kEaseCount; ++i) {
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(ParseEase(EaseName(static_cast<Ease>(i)), parsed)) << i;
    EXPECT_EQ(parsed, static_cast<Ease>(i));
  }
  // Starts at a curve that is neither the first nor the default, so a failed parse that wrote
  // either one would show.
  Ease untouched = Ease::InBack;
  EXPECT_FALSE(ParseEase("easeOutBack", untouched));
  EXPECT_EQ(untouched, Ease::InBack);
  EXPECT_EQ(EaseName(kDefaultEase), "OutQuad");
}
