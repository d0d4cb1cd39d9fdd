/*
 * Keeps a grade's fields as text and converts them on request, so one damaged value affects only
 * the getter that reads it. The integer getters go through ParseInt, which logs a bad value and
 * returns nothing, and IntOr0 turns that into 0. GetChance does its own decimal parsing with the
 * same logging. LoadSprite finds the hero picture on first use and remembers its path in
 * spriteHero, which ReadJson does not fill.
 */
#include "levels/LevelGrade.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "levels/DataManager.h"
#include "shell/JsonImporterExt.h"
#include "shell/JsonReader.h"

namespace {

// Names the file and the grade (by its title) beside the field, so the damaged record can be found.
void LevelGradeValueError(const LevelGrade& grade, const std::string& field, const std::string& value) {
  engine::Log::Error("LevelGrade value error:", field + " \"" + value + "\" in " + DataManager::kGradePath +
                                                    " grade \"" + grade.Name + "\"");
}

// Parses into 64 bits and then checks the range, so "3000000000" is logged and refused instead of
// wrapping to a negative int.
std::optional<int> ParseInt(const LevelGrade& grade, const std::string& field, const std::string& value) {
  int64_t v = 0;
  if (JsonImporterExt::TryParseLong(value, v) && v >= std::numeric_limits<int>::min() &&
      v <= std::numeric_limits<int>::max())
    return static_cast<int>(v);
  LevelGradeValueError(grade, field, value);
  return std::nullopt;
}

// The result 0 can mean the text "0" or a failed parse; use TryLevelMin where the two must differ.
int IntOr0(const LevelGrade& grade, const char* field, const std::string& value) {
  return ParseInt(grade, field, value).value_or(0);
}

}  // namespace

int LevelGrade::GetGrade() const { return IntOr0(*this, "Grade", Grade); }
int LevelGrade::GetLevelMin() const { return IntOr0(*this, "LevelMin", LevelMin); }
int LevelGrade::GetLevelTo() const { return IntOr0(*this, "LevelTo", LevelTo); }
int LevelGrade::GetMinCash() const { return IntOr0(*this, "MinCash", MinCash); }
int LevelGrade::GetMaxCash() const { return IntOr0(*this, "MaxMash", MaxMash); }
int LevelGrade::GetCashReward() const { return IntOr0(*this, "CashReward", CashReward); }
// Logs on every call, so a damaged threshold is reported again each time GradeForLevel passes it.
std::optional<int> LevelGrade::TryLevelMin() const { return ParseInt(*this, "LevelMin", LevelMin); }

// "0.5" gives 0, "1.9" gives 1 and "-1.5" gives -1.
int LevelGrade::GetChance() const {
  // Locale-free: from_chars reads "0.5" the same everywhere.
  double v = 0;
  const char* begin = Chance.data();
  const char* end = begin + Chance.size();
  while (begin < end && *begin == ' ') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, v);
  // The whole text must be a number: ptr != end refuses "50%", and empty text fails through ec.
  // from_chars accepts "inf" and "nan", hence isfinite; a NaN would also slip past the size
  // comparison. The size limit comes before the cast because converting a double outside int's
  // range is undefined.
  if (ec != std::errc() || ptr != end || !std::isfinite(v) || std::fabs(v) > 2147483647.0) {
    LevelGradeValueError(*this, "Chance", Chance);
    return 0;
  }
  return static_cast<int>(std::trunc(v));
}

std::string LevelGrade::GetSpriteLevelPath() const { return "Sprite/Lv/pic_lv" + Grade; }

std::string LevelGrade::GetSpriteLevelPathDefault() { return "Sprite/Lv/pic_lv_default"; }

// The default is tried only if the first step left the path empty. A path once found is kept even
// if Grade changes later; when neither picture exists, the next call searches again.
engine::SpriteRef LevelGrade::LoadSprite() {
  if (spriteHero.empty() && engine::Sprites::Exists(GetSpriteLevelPath()))
    spriteHero.path = GetSpriteLevelPath();
  if (spriteHero.empty() && engine::Sprites::Exists(GetSpriteLevelPathDefault()))
    spriteHero.path = GetSpriteLevelPathDefault();
  return spriteHero;
}

void LevelGrade::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "Grade", Grade);
  r.Member(j, "Name", Name);
  r.Member(j, "LevelMin", LevelMin);
  r.Member(j, "LevelTo", LevelTo);
  r.Member(j, "CashReward", CashReward);
  r.Member(j, "Chance", Chance);
  r.Member(j, "MinCash", MinCash);
  r.Member(j, "MaxMash", MaxMash);
  r.Member(j, "CashRewardHint", CashRewardHint);
  r.Member(j, "CashRewardHintDebug", CashRewardHintDebug);
}
