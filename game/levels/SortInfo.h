// The level order file: entry n (from 1) of `norSort` is the name of level n.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class JsonReader;

struct SortInfo {
  std::vector<std::string> norSort;  ///< the level order
  std::vector<std::string> trails;   ///< accepted, unused
  bool xmas = false;                 ///< accepted, unused
  bool sale = false;                 ///< accepted, unused
  std::string markUrl;               ///< accepted, unused

  void ReadJson(JsonReader& r, const nlohmann::json& j);
};
