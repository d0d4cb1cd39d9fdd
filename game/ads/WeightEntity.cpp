/*
 * Implements a weighted pick by subtraction; TotalWeight gives the exclusive upper bound for the
 * number passed to KeyForDraw.
 */
#include "ads/WeightEntity.h"

#include <algorithm>

#include "engine/core/log.h"
#include "shell/JsonReader.h"

void WeightEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "key", key);
  r.Member(j, "weight", weight);
}

int64_t WeightEntity::TotalWeight(const std::vector<WeightEntity>& list) {
  int64_t sum = 0;
  for (const auto& e : list) sum += std::max(e.weight, 0);
  return sum;
}

int WeightEntity::KeyForDraw(const std::vector<WeightEntity>& list, int64_t drawn) {
  // Weights 2, 0, 3 and a draw of 2: the rest goes 0, 0, -3, so the third key wins. A zero weight
  // cannot turn the rest negative.
  for (const auto& e : list) {
    drawn -= std::max(e.weight, 0);
    if (drawn < 0) {
      engine::Log::Debug("getWeightedRandom", std::to_string(e.key));
      return e.key;
    }
  }
  return 1;
}
