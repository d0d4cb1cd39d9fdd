// A landing page of the daily treasure box, from the "IAD_DEFAULT" list.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

class JsonReader;

class H5ConfigEntity {
 public:
  int key = 0;        ///< the value the platform side's weighted choice returns
  int weight = 0;     ///< weight of the choice
  std::string title;  ///< page title
  std::string url;    ///< page address

  /// Fills the record from one object of the list.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};
