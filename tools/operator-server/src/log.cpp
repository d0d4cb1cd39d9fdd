/*
 * Builds each line in full before taking the mutex, then writes it with one fwrite, so lines from
 * different threads don't mix. The debug flag is atomic, so it can be switched while other threads
 * log.
 */
#include "log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace opserver {
namespace {

std::atomic<bool> g_debug{false};
std::mutex g_mutex;

void Write(const char* level, std::string_view label, std::string_view value) {
  std::string line;
  line.reserve(label.size() + value.size() + 16);
  line.append(level).append(" ").append(label).append(" ").append(value).append("\n");
  std::lock_guard lock(g_mutex);
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void SetDebugLog(bool on) { g_debug = on; }

void LogDebug(std::string_view label, std::string_view value) {
  if (g_debug) Write("debug", label, value);
}

void LogError(std::string_view label, std::string_view value) { Write("error", label, value); }

}  // namespace opserver
