// The JSON body of a server error: {"message": "..."}.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

class JsonReader;

class MyError {
 public:
  std::string message;  ///< the server's explanation, empty by default

  /// Fills the record from the error body.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};
