// The game's own state kept inside the account server's user record ("remark"): the current level.
#pragma once

#include <nlohmann/json.hpp>

class JsonReader;

class GameInfoEntity {
 public:
  int rank = 1;  ///< the player's current level in the Lorvane flavour

  /// Fills the record from its JSON object ({"rank": n}).
  void ReadJson(JsonReader& r, const nlohmann::json& j);
  /// The JSON object {"rank": n}.
  nlohmann::ordered_json ToJson() const;
};
