/*
 * Turns weighted lists into a single choice. Ad and page lists are reduced to key and weight
 * pairs, a number below the total weight is drawn, and WeightEntity maps it to a key; PickPage
 * then goes back from the key to its page. Parse fills a fresh record and hands it over only when
 * the whole text reads.
 */
#include "ads/ConfigEntity.h"

#include <limits>

#include "engine/core/engine.h"
#include "engine/services/random.h"
#include "shell/JsonReader.h"

namespace {
template <class E>
std::vector<WeightEntity> Pairs(const std::vector<E>& list) {
  std::vector<WeightEntity> pairs;
  pairs.reserve(list.size());
  for (const auto& e : list) pairs.emplace_back(e.key, e.weight);
  return pairs;
}
}  // namespace

int ConfigEntity::getWeightedRandom(const std::vector<ADEntity>& list) {
  return getWeightedRandom(Pairs(list));
}

int ConfigEntity::getWeightedRandom(const std::vector<H5Entity>& list) {
  return getWeightedRandom(Pairs(list));
}

int ConfigEntity::getWeightedRandom(const std::vector<WeightEntity>& list) {
  if (list.empty()) return 1;
  const int64_t sum = WeightEntity::TotalWeight(list);
  int64_t drawn = 0;
  // With a total of 0 there is no range to draw from, and the modulo below would divide by zero,
  // so the draw stays 0.
  if (sum > 0) {
    engine::Random& random = engine::Engine::Get().Get<engine::Random>();
    // The draw stays below the sum: weights 1 and 3 give a sum of 4 and a draw from 0 to 3.
    if (sum <= std::numeric_limits<int>::max()) {
      drawn = random.Range(0, static_cast<int>(sum));
    } else {
      // Weights from a server document may add up past 32 bits.
      uint64_t wide = (uint64_t(random.NextU32()) << 32) | random.NextU32();
      // The remainder is smaller than `sum`, itself a positive int64_t, so the cast back cannot
      // overflow.
      drawn = static_cast<int64_t>(wide % uint64_t(sum));
    }
  }
  return WeightEntity::KeyForDraw(list, drawn);
}

std::optional<H5Entity> ConfigEntity::PickPage(const std::vector<H5Entity>& pages) {
  // An empty list still yields key 1, but the loop then has nothing to match and the result is no
  // page. Where pages share a key, the first in the list is returned.
  const int key = getWeightedRandom(pages);
  for (const auto& page : pages)
    if (page.key == key) return page;
  return std::nullopt;
}

void ConfigEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "splashEntities", splashEntities);
  r.Member(j, "rewardEntities", rewardEntities);
  r.Member(j, "fullEntities", fullEntities);
  r.Member(j, "bannerEntities", bannerEntities);
  r.Member(j, "h5Entities", h5Entities);
  r.Member(j, "h5EntitiesIOS", h5EntitiesIOS);
}

bool ConfigEntity::Parse(std::string_view text, ConfigEntity& out, std::string* error) {
  ConfigEntity fresh;
  JsonReader reader("ad config");
  if (!reader.Read(text, fresh)) {
    if (error) *error = reader.error();
    return false;
  }
  out = std::move(fresh);
  return true;
}
