/*
 * Fills the level order and its companion settings from the JSON members of the same names.
 */
#include "levels/SortInfo.h"

#include "shell/JsonReader.h"

void SortInfo::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "norSort", norSort);
  r.Member(j, "trails", trails);
  r.Member(j, "xmas", xmas);
  r.Member(j, "sale", sale);
  r.Member(j, "markUrl", markUrl);
}
