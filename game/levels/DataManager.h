// The level catalogue: the level order ("Data/cn-sort"), every level's texts ("Data/Language-cn")
// and the player grades ("Data/LevelGrade"), read once at start-up and read-only afterwards.
// A damaged file is logged ("获取文件错误" / "解析错误" with the file) and leaves its part empty, so
// every level reads as missing and there is no grade, never a crash.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "levels/LevelGrade.h"
#include "levels/LevelInfo.h"
#include "levels/SortInfo.h"

class DataManager {
 public:
  static constexpr const char* kSortPath = "Data/cn-sort.json";         ///< level order resource
  static constexpr const char* kLanguagePath = "Data/Language-cn.txt";  ///< level text resource
  static constexpr const char* kGradePath = "Data/LevelGrade.json";     ///< grade resource
  static constexpr const char* kNotFound = "未找到";                    ///< name of a level outside the order

  /// The single store, created on first use (which also turns on the JSON integer/text conversions).
  static DataManager& Instance();

  std::map<std::string, std::string> dicInfo;  ///< every entry line, whole, under its first field
  SortInfo sortInfo;                           ///< the level order file
  std::vector<LevelGrade> _listLevelGrade;     ///< the grades, in file order

  /// Reads the three resources (again, replacing what was read before).
  void Init();
  /// Reads the level order and the level texts.
  void LoadData();
  /// Reads the grades.
  void LoadLevelGrade();
  /// The same from texts (tests, tools).
  void LoadSort(const std::string& text);
  void LoadLanguage(const std::string& text);
  void LoadGrades(const std::string& text);

  /// Number of levels in the order.
  int LevelCount() const { return static_cast<int>(sortInfo.norSort.size()); }
  /// The texts of `level`; nothing for a level outside the order or a name without a text line
  /// (logged "level text missing:").
  std::optional<LevelInfo> GetLevel(int level) const;
  /// The name of `level`, or "未找到" outside the order.
  std::string GetLevelPrefabName(int level) const;
  /// The grade the player's current level has reached; null only when there is no grade.
  LevelGrade* GetCurrentLevelGrade();
  /// The same for a given current level.
  LevelGrade* GradeForLevel(int currentLevel);
  /// The grade list itself (callers only read it).
  std::vector<LevelGrade>& GetAllGrades() { return _listLevelGrade; }

 private:
  DataManager();
};
