/*
 * Reads the weight fields through WeightEntity, then the page's own two.
 */
#include "ads/H5Entity.h"

#include "shell/JsonReader.h"

void H5Entity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  WeightEntity::ReadJson(r, j);
  r.Member(j, "title", title);
  r.Member(j, "url", url);
}
