/*
 * Loads three text resources into memory and answers lookups by level number. A number from 1
 * picks a name in the order, and that name, prefixed with "level_info_", is the key of the level's
 * text line. Grades are found by comparing their thresholds with a level number. Init has to run
 * before the lookups: until then the order and the grades are empty, so levels read as missing and
 * the grade is null.
 */
#include "levels/DataManager.h"

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "shell/JsonImporterExt.h"
#include "shell/JsonReader.h"
#include "shell/UserData.h"

// The conversions must be registered before a JsonReader parses, and the constructor runs ahead of
// every load.
DataManager::DataManager() { JsonImporterExt::RegisterCustomJsonParse(); }

DataManager& DataManager::Instance() {
  static DataManager instance;
  return instance;
}

void DataManager::Init() {
  LoadData();
  LoadLevelGrade();
}

namespace {

bool ReadResource(const char* path, std::string& out) {
  if (engine::Templates::ReadText(path, out)) return true;
  engine::Log::Error("获取文件错误", path);
  return false;
}

}  // namespace

void DataManager::LoadData() {
  std::string text;
  // A failed read passes empty text on, which empties the part instead of keeping what an earlier
  // Init read.
  LoadSort(ReadResource(kSortPath, text) ? text : std::string());
  text.clear();
  LoadLanguage(ReadResource(kLanguagePath, text) ? text : std::string());
}

void DataManager::LoadLevelGrade() {
  std::string text;
  LoadGrades(ReadResource(kGradePath, text) ? text : std::string());
}

void DataManager::LoadSort(const std::string& text) {
  sortInfo = SortInfo();
  if (text.empty()) return;
  // Parsing into a local keeps a half-read order out of sortInfo when the reader fails partway.
  SortInfo read;
  JsonReader reader(kSortPath);
  if (reader.Read(text, read))
    sortInfo = std::move(read);
  else
    engine::Log::Error("解析错误", reader.error());
}

void DataManager::LoadLanguage(const std::string& text) {
  dicInfo.clear();
  size_t start = 0;
  // The <= gives a last line without a newline its turn; start then becomes size + 1 and ends the
  // loop. Empty text, or a final newline, adds one entry under the empty key.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.starts_with("--")) continue;
    // A line without '^' becomes its own key, since find returns npos and substr takes the whole
    // line.
    std::string key = line.substr(0, line.find('^'));
    // A repeated key keeps its first line: the file is wrong, the level still has texts.
    if (!dicInfo.emplace(key, line).second && !key.empty())
      engine::Log::Error("level text duplicate key:", key);
  }
}

void DataManager::LoadGrades(const std::string& text) {
  _listLevelGrade.clear();
  if (text.empty()) return;
  std::vector<LevelGrade> read;
  JsonReader reader(kGradePath);
  if (reader.Read(text, read))
    _listLevelGrade = std::move(read);
  else
    engine::Log::Error("解析错误", reader.error());
}

std::optional<LevelInfo> DataManager::GetLevel(int level) const {
  if (level < 1 || level > LevelCount()) return std::nullopt;
  const std::string key = "level_info_" + sortInfo.norSort[level - 1];
  auto it = dicInfo.find(key);
  if (it == dicInfo.end()) {
    engine::Log::Error("level text missing:", key);
    return std::nullopt;
  }
  return LevelInfo::ParseInfo(it->second);
}

std::string DataManager::GetLevelPrefabName(int level) const {
  if (level < 1 || level > LevelCount()) return kNotFound;
  return sortInfo.norSort[level - 1];
}

LevelGrade* DataManager::GetCurrentLevelGrade() { return GradeForLevel(UserData::GetCurrentLevel()); }

// Picks the last grade in file order whose threshold is strictly below the level, so the file has
// to list thresholds in ascending order. With thresholds 0, 10 and 20, level 20 still gets the
// second grade and level 21 the third. The pointer goes into _listLevelGrade and dangles after the
// next LoadGrades.
LevelGrade* DataManager::GradeForLevel(int currentLevel) {
  if (_listLevelGrade.empty()) return nullptr;
  for (auto it = _listLevelGrade.rbegin(); it != _listLevelGrade.rend(); ++it) {
    // A grade whose threshold does not read is never reached (logged by TryLevelMin).
    std::optional<int> min = it->TryLevelMin();
    if (min && *min < currentLevel) return &*it;
  }
  // A level below every threshold still gets the first grade, so null means an empty list.
  return &_listLevelGrade.front();
}
