// Logging of dictionaries (request headers and fields) and of raw bytes, each as one debug entry.
#pragma once

#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

class LogUtility {
 public:
  /// Ordered text-to-text pairs (headers, form fields).
  using TextMap = std::vector<std::pair<std::string, std::string>>;

  /// One entry with a "key:value" line per pair; nothing for an empty map.
  static void print(const TextMap& dictionary);
  /// The same for any map whose values stream as text.
  template <class Map>
  requires requires { typename Map::mapped_type; }
  static void print(const Map& dictionary) {
    std::ostringstream out;
    for (const auto& [key, value] : dictionary) out << key << ":" << value << "\n";
    engine::Log::Debug(out.str());
  }
  /// "print byte[]:" and the bytes read as UTF-8 text.
  static void print(std::span<const uint8_t> data);
};
