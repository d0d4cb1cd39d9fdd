// A running hash of the values that decide how a frame looks, so a window can tell that nothing on
// screen changed and skip drawing it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

/// FNV-1a over the bytes of the values added.
struct LookHash {
  uint64_t value = 1469598103934665603ull;  ///< the hash so far

  /// Adds raw bytes.
  void AddBytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  /// Adds a plain value (numbers, enums, colours, rectangles: types without padding).
  template <class T>
  requires std::is_trivially_copyable_v<T>
  void Add(const T& v) { AddBytes(&v, sizeof v); }
  /// Adds a text with its length.
  void Add(const std::string& s) {
    Add(s.size());
    AddBytes(s.data(), s.size());
  }
};

}  // namespace engine
