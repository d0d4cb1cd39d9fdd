/*
 * Joins the pairs in their stored order, or copies the bytes, into one string for a single debug
 * call.
 */
#include "shell/LogUtility.h"

void LogUtility::print(const TextMap& dictionary) {
  if (dictionary.empty()) return;
  std::string out;
  for (const auto& [key, value] : dictionary) out += key + ":" + value + "\n";
  engine::Log::Debug(out);
}

void LogUtility::print(std::span<const uint8_t> data) {
  engine::Log::Debug("print byte[]:", std::string(data.begin(), data.end()));
}
