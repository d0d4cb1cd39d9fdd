/*
 * Checks a seeded random generator, mostly by running two generators from the same seed in step
 * and comparing what they return. Bounds and evenness are checked over many draws; with fixed
 * seeds those results repeat from run to run. A final case checks that the engine's own generator
 * takes its seed from the engine definition.
 */
#include "engine/services/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <numeric>

#include "support/engine_fixture.h"

namespace engine {
namespace {

TEST(Random, SameSeedReplaysTheSequence) {
  Random a(1234), b(1234), c(4321);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    // c draws in each round, and one difference in a hundred is enough.
    differs |= x != c.NextU32();
  }
  EXPECT_TRUE(differs);
  a.Seed(1234);
  b.Seed(1234);
  EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Random, ClockSeedIsReportedForReplay) {
  // Seed 0 asks the generator to choose a seed itself; seed() then returns the chosen one.
  Random clock(0);
  ASSERT_NE(clock.seed(), 0u);
  Random replay(clock.seed());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(clock.NextU32(), replay.NextU32());
}

TEST(Random, IntRangeStaysInBoundsAndReachesBothEnds) {
  Random r(7);
  // max is exclusive: {-3, 3} yields -3 to 2, and {10, 11} can yield nothing but 10.
  const struct { int min, max; } cases[] = {{0, 2}, {-3, 3}, {10, 11}, {0, 100}};
  for (auto c : cases) {
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      ++seen[v];
    }
    EXPECT_EQ(seen.begin()->first, c.min);
    EXPECT_EQ(seen.rbegin()->first, c.max - 1);
  }
  // An empty or reversed range returns min.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  for (int i = 0; i < 100; ++i) {
    // The width here is 2^32 - 1, which does not fit in an int.
    int v = r.Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
  }
}

TEST(Random, FloatRangesAreInclusive) {
  Random r(99);
  float lo = 1, hi = 0;
  for (int i = 0; i < 5000; ++i) {
    float v = r.Value01();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v), hi = std::max(hi, v);
    float w = r.Range(-2.5f, 0.75f);
    ASSERT_GE(w, -2.5f);
    ASSERT_LE(w, 0.75f);
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
}

// Every order of three items must come up about equally often; a swap with [0, k) instead of
// [0, k] would only ever produce two of the six.
TEST(Random, ShuffleIsAUniformPermutation) {
  Random r(2024);
  std::map<std::vector<int>, int> counts;
  for (int i = 0; i < 6000; ++i) {
    std::vector<int> v{0, 1, 2};
    r.Shuffle(v);
    ++counts[v];
  }
  ASSERT_EQ(counts.size(), 6u);
  // 6000 shuffles over six orders give about 1000 each; the standard deviation is near 29, so 150
  // leaves ample room.
  for (auto& [order, n] : counts) EXPECT_NEAR(n, 1000, 150);

  std::vector<int> a(20), b(20);
  std::iota(a.begin(), a.end(), 0);
  b = a;
  Random x(5), y(5);
  x.Shuffle(a);
  y.Shuffle(b);
  EXPECT_EQ(a, b);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted[0], 0);
  EXPECT_EQ(sorted[19], 19);
}

TEST(Random, PickIndexAndPermutationReplayAndStayInBounds) {
  Random r(11), same(11);
  // Only r makes this call, yet both generators agree below, so picking from nothing must not use
  // up a draw.
  EXPECT_EQ(r.PickIndex(0), -1);
  std::vector<int> seen(5);
  for (int i = 0; i < 500; ++i) {
    int pick = r.PickIndex(5);
    ASSERT_GE(pick, 0);
    ASSERT_LT(pick, 5);
    ++seen[pick];
    EXPECT_EQ(same.PickIndex(5), pick);
  }
  // An even spread would be 100 for each index.
  for (int n : seen) EXPECT_GT(n, 60);
  std::vector<int> order = r.Permutation(8), again = same.Permutation(8);
  EXPECT_EQ(order, again);
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(r.Permutation(0).empty());
}

class RandomEngineTest : public EngineTest {
  EngineDef MakeDef() override {
    EngineDef def;
    def.randomSeed = 42;
    return def;
  }
};

TEST_F(RandomEngineTest, EngineServiceUsesTheDefinitionSeed) {
  Random& r = engine().Get<Random>();
  EXPECT_EQ(r.seed(), 42u);
  Random same(42);
  // Holds only while nothing else has drawn from the engine's generator before this point.
  EXPECT_EQ(r.Range(0, 1000000), same.Range(0, 1000000));
}

}  // namespace
}  // namespace engine
