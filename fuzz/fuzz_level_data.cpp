// The level data files: the first byte picks the reader ("cn-sort", "LevelGrade" or a "Language-cn"
// text), the rest is the file. Whatever the bytes, a reader gives its records or its error, and every
// value a level reads from them converts without a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_log.h"
#include "levels/DataManager.h"
#include "levels/LevelGrade.h"
#include "levels/LevelInfo.h"
#include "levels/SortInfo.h"
#include "shell/JsonReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PrepareLogForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      SortInfo sort;
      JsonReader reader(DataManager::kSortPath);
      reader.Read(text, sort);
      break;
    }
    case 1: {
      std::vector<LevelGrade> grades;
      JsonReader reader(DataManager::kGradePath);
      if (reader.Read(text, grades))
        for (const LevelGrade& g : grades) {
          g.GetGrade();
          g.GetLevelMin();
          g.GetLevelTo();
          g.GetMinCash();
          g.GetMaxCash();
          g.GetCashReward();
          g.GetChance();
          g.TryLevelMin();
        }
      break;
    }
    default: {
      // The level text file, line by line as the level store cuts it.
      size_t start = 0;
      while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        LevelInfo info = LevelInfo::ParseInfo(text.substr(start, end - start));
        info.getHintMessage();
        start = end + 1;
      }
      break;
    }
  }
  return 0;
}
