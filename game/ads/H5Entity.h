// A weighted web landing page of the ad weight document.
#pragma once

#include <string>

#include "ads/WeightEntity.h"

class H5Entity : public WeightEntity {
 public:
  std::string title;  ///< page title
  std::string url;    ///< page address

  /// Key 1 with weight 10 until the document says otherwise.
  H5Entity() : WeightEntity(1, 10) {}
  /// Fills key, weight, title and url from a JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};
