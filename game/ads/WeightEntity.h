// One weighted choice (a key and its weight), and the weighted random pick over a list of them
// that every ad network and landing page choice uses.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

class JsonReader;

class WeightEntity {
 public:
  int key = 0;     ///< the value returned when chosen
  int weight = 0;  ///< non-negative; a negative weight counts as 0

  WeightEntity() = default;
  /// A pair of key and weight.
  WeightEntity(int k, int w) : key(k), weight(w) {}

  /// Fills "key" and "weight" from a JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);

  /// Sum of the weights (negative ones as 0).
  static int64_t TotalWeight(const std::vector<WeightEntity>& list);
  /// The key whose share of [0, sum) holds `drawn`: walking the list, `drawn` minus each weight; the
  /// first element that makes it negative wins. 1 for an empty list or when no element wins.
  static int KeyForDraw(const std::vector<WeightEntity>& list, int64_t drawn);
};
