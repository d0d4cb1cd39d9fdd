// Logging set up for a fuzz target: no console output, and the in-memory record already full. The
// record keeps a bounded number of recent lines, so once it is full every logged line frees an old
// one; an input's allocations then balance and libFuzzer's leak check does not stop to scan after
// each input that logs.
#pragma once

#include "engine/core/log.h"

inline void PrepareLogForFuzzing() {
  engine::Log::SetConsole(false);
  // Full once lines start falling off the front (Count keeps counting, the record does not grow).
  while (engine::Log::Since(0).size() == engine::Log::Count())
    for (int i = 0; i < 1000; ++i) engine::Log::Debug("fuzz:", "filling the log record");
}
