// The woman's walking frame alternates every tenth of a world unit, on both sides of the centre: a
// truncating modulo would give -1 left of it and index past the two pictures.
#include <gtest/gtest.h>

#include "levels/minigames/Game74.h"

TEST(Game74WalkFrame, AlternatesAndStaysInRangeLeftOfTheCentre) {
  struct Case {
    float x;
    int frame;
  };
  const Case cases[] = {{0.0f, 0},   {0.05f, 1},  {0.15f, 0}, {-0.05f, 0},
                        {-0.15f, 1}, {-0.25f, 0}, {-3.35f, 1}};
  for (const Case& c : cases) EXPECT_EQ(Game74::WalkFrame(c.x), c.frame) << "x " << c.x;
}
