// One player grade ("Lv." title and hero picture) from the grade file. Values are kept as the texts
// read and parsed when asked; a value that is not a number logs "LevelGrade value error:" and reads 0.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/core/asset_ref.h"

class JsonReader;

class LevelGrade {
 public:
  std::string Grade;                ///< grade number (decimal text); also names the hero picture
  std::string Name;                 ///< title shown beside "Lv."
  std::string LevelMin;             ///< completing this level unlocks the grade
  std::string LevelTo;              ///< unused
  std::string CashReward;           ///< unused
  std::string Chance;               ///< decimal fraction, unused
  std::string MinCash;              ///< unused
  std::string MaxMash;              ///< spelled so in the file, unused
  std::string CashRewardHint;       ///< unused
  std::string CashRewardHintDebug;  ///< unused
  engine::SpriteRef spriteHero;     ///< the hero picture, once LoadSprite found one

  int GetGrade() const;
  int GetLevelMin() const;
  int GetLevelTo() const;
  int GetMinCash() const;
  int GetMaxCash() const;  ///< reads MaxMash
  int GetCashReward() const;
  /// `Chance` as a decimal fraction truncated toward zero.
  int GetChance() const;
  const std::string& GetName() const { return Name; }
  /// "Sprite/Lv/pic_lv" + Grade.
  std::string GetSpriteLevelPath() const;
  /// "Sprite/Lv/pic_lv_default".
  static std::string GetSpriteLevelPathDefault();
  /// The hero picture: the grade's own, else the default; loaded once and cached. Empty when neither
  /// exists.
  engine::SpriteRef LoadSprite();

  /// `LevelMin` as a number, or nothing when it does not parse (logged).
  std::optional<int> TryLevelMin() const;

  void ReadJson(JsonReader& r, const nlohmann::json& j);
};
