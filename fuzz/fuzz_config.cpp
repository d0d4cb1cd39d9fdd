// The configuration readers: the first byte picks the packed configuration ("Config"), the remote
// switch list or the remote ad weight configuration; the rest is the document. A document that does
// not read is refused with its reason, and every typed read of a member gives its value or default.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ads/AdwSwitchListEntity.h"
#include "ads/ConfigEntity.h"
#include "fuzz_log.h"
#include "shell/Config.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PrepareLogForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      Config::Load(text, "fuzz");
      for (const char* key :
           {"channelId", "release", "buildCode", "switchUrl", "configUrl", "csjFullID", "a"}) {
        Config::GetConfig(key, 0);
        Config::GetConfig(key, std::string("def"));
        Config::GetConfig(key, false);
        Config::HasKey(key);
      }
      Config::Clear();
      break;
    }
    case 1: {
      AdwSwitchListEntity list;
      std::string why;
      list.Init(text, &why);
      list.GetSwitchEntity("NONE");
      break;
    }
    default: {
      ConfigEntity config;
      std::string why;
      ConfigEntity::Parse(text, config, &why);
      break;
    }
  }
  return 0;
}
