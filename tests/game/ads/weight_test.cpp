/*
 * Checks the weighted choice of a key and the document the weights come from. KeyForDraw is tested
 * first with fixed draws, then getWeightedRandom by counting many real draws, and last
 * ConfigEntity::Parse together with the getters that draw from its lists. Where nothing has weight
 * the choice is key 1, and the page getters give no value if no page has that key.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ads/ConfigEntity.h"
#include "ads/WeightEntity.h"
#include "engine/core/log.h"
#include "game/support/shell_fixture.h"

namespace {

// Builds a list from {key, weight} pairs, in the order given; that order matters for KeyForDraw.
std::vector<WeightEntity> Weights(std::initializer_list<std::pair<int, int>> kw) {
  std::vector<WeightEntity> out;
  for (auto [k, w] : kw) out.emplace_back(k, w);
  return out;
}

// A draw belongs to the first entry at which the running sum of weights exceeds it. With
// {1,5},{2,5} the draws 0 to 4 give key 1 and 5 to 9 give key 2. Zero and negative weights take no
// share, so {4,-5},{6,3} gives key 6 for draw 0.
TEST(WeightEntityTest, DrawnValueWalksTheList) {
  struct Case {
    std::vector<WeightEntity> list;
    int64_t drawn;
    int key;
  };
  for (const Case& c : std::vector<Case>{{Weights({{1, 5}, {2, 5}}), 4, 1},
                                         {Weights({{1, 5}, {2, 5}}), 5, 2},
                                         {Weights({{1, 5}, {2, 5}}), 9, 2},
                                         {Weights({{1, 10}, {2, 0}, {3, 0}}), 9, 1},
                                         {Weights({{7, 0}, {8, 10}}), 0, 8},
                                         {Weights({{7, 0}, {8, 0}}), 0, 1},
                                         {Weights({{4, -5}, {6, 3}}), 0, 6},
                                         {{}, 0, 1}})
    EXPECT_EQ(WeightEntity::KeyForDraw(c.list, c.drawn), c.key) << c.drawn;
  // The negative weight counts as 0: 5 + 0 + 2 = 7, not 4.
  EXPECT_EQ(WeightEntity::TotalWeight(Weights({{1, 5}, {2, -3}, {3, 2}})), 7);
}

class WeightedRandomTest : public ShellTest {};

TEST_F(WeightedRandomTest, ChoiceFollowsTheWeights) {
  struct Case {
    std::vector<WeightEntity> list;
    std::map<int, int> share;  // key -> expected share in percent
  };
  // The last case has a total of 4,000,000,000, beyond the largest 32-bit int (2,147,483,647), so
  // the sum and the draw need a wider type.
  for (const Case& c : std::vector<Case>{{Weights({{1, 10}, {2, 0}, {3, 0}}), {{1, 100}}},
                                         {Weights({{1, 0}, {2, 10}}), {{2, 100}}},
                                         {Weights({{1, 5}, {2, 5}}), {{1, 50}, {2, 50}}},
                                         {Weights({{3, 1}, {4, 3}}), {{3, 25}, {4, 75}}},
                                         {Weights({{2, 0}, {3, 0}}), {{1, 100}}},
                                         {{}, {{1, 100}}},
                                         {Weights({{5, 2000000000}, {6, 2000000000}}), {{5, 50}, {6, 50}}}}) {
    std::map<int, int> counts;
    const int n = 4000;
    for (int i = 0; i < n; ++i) ++counts[ConfigEntity::getWeightedRandom(c.list)];
    for (auto [key, count] : counts) EXPECT_TRUE(c.share.count(key)) << "unexpected key " << key;
    // For a 50 percent share the standard deviation over 4000 draws is about 0.8 points, so a
    // tolerance of 4 rarely fails by chance. An expected key that was never drawn reads as 0 here
    // and fails.
    for (auto [key, percent] : c.share) EXPECT_NEAR(counts[key] * 100.0 / n, percent, 4.0) << "key " << key;
  }
}

TEST_F(WeightedRandomTest, AdWeightDocument) {
  ConfigEntity c;
  ASSERT_TRUE(ConfigEntity::Parse(R"({"rewardEntities":[{"key":2,"weight":10}],
                                      "splashEntities":null,
                                      "fullEntities":[null,{"weight":0},{"key":4,"weight":"10"}],
                                      "bannerEntities":[{}],
                                      "h5Entities":[{"key":3,"weight":10,"title":"t","url":"https://h5.test/a"}],
                                      "h5EntitiesIOS":[{"key":9,"weight":0}]})",
                                  c));
  EXPECT_EQ(c.getRewardKeyByWeight(), 2);
  EXPECT_EQ(c.getSplashKeyByWeight(), 1);  // null list
  EXPECT_EQ(c.fullEntities.size(), 2u);    // null element skipped
  EXPECT_EQ(c.fullEntities[0].key, 1);     // a missing key keeps the network default
  EXPECT_EQ(c.getFullKeyByWeight(), 4);
  // The empty element took both defaults, key 1 and weight 10.
  EXPECT_EQ(c.bannerEntities[0].weight, 10);
  EXPECT_EQ(c.getBannerKeyByWeight(), 1);
  auto page = c.getH5EntityByWeight();
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->url, "https://h5.test/a");
  EXPECT_FALSE(c.getH5EntityIOSByWeight().has_value());  // all weights 0: key 1, which no page has

  // Lists that are absent from the document act like empty ones.
  ConfigEntity missing;
  ASSERT_TRUE(ConfigEntity::Parse(R"({"rewardEntities":[{"key":3,"weight":1}]})", missing));
  EXPECT_EQ(missing.getBannerKeyByWeight(), 1);
  EXPECT_FALSE(missing.getH5EntityByWeight().has_value());

  for (const char* bad : {"", "[]", "{", R"({"bannerEntities":5})", R"({"bannerEntities":[{"key":true}]})",
                          R"({"h5Entities":[{"url":{}}]})"}) {
    // A fresh copy of the filled entity for each bad document shows that Parse changes nothing in
    // its target unless the whole document can be read.
    ConfigEntity kept = c;
    std::string why;
    EXPECT_FALSE(ConfigEntity::Parse(bad, kept, &why)) << bad;
    EXPECT_FALSE(why.empty()) << bad;
    EXPECT_EQ(kept.rewardEntities.size(), 1u) << bad;  // untouched
  }
}

}  // namespace
