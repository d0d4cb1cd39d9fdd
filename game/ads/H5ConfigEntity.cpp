/*
 * Copies one JSON object into the record, member by member, through JsonReader.
 */
#include "ads/H5ConfigEntity.h"

#include "shell/JsonReader.h"

void H5ConfigEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "key", key);
  r.Member(j, "weight", weight);
  r.Member(j, "title", title);
  r.Member(j, "url", url);
}
