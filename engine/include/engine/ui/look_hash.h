// A running hash of the values that decide how a frame looks, so a window can tell that nothing on
// screen changed and skip drawing it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace engine {

/// A multiply-xorshift hash over the values added, eight bytes at a time. Each step is a bijection of
/// the running value, so two inputs that differ in one word always hash apart.
struct LookHash {
  uint64_t value = 1469598103934665603ull;  ///< the hash so far

  /// Adds raw bytes.
  void AddBytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; size >= 8; p += 8, size -= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      Mix(word);
    }
    if (size > 0) {
      uint64_t word = 0;
      std::memcpy(&word, p, size);
      Mix(word ^ static_cast<uint64_t>(size) << 56);
    }
  }
  /// Adds one 64-bit word.
  void Mix(uint64_t word) {
    value = (value ^ word) * 0x9e3779b97f4a7c15ull;
    value ^= value >> 29;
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

/// A graphic's pose hash, kept while what it was worked out from holds.
struct KeptPoseHash {
  bool known = false;  ///< worked out at least once
  bool ok = false;     ///< false: the pose needs the whole matrix (see Graphic::HashPose)
  uint64_t value = 0;  ///< the hash when `ok`

  /// Works the hash out again with `work(LookHash&)` (which returns `ok`) when `stale` or never done,
  /// then mixes it into `into`; returns `ok`.
  template <class Work>
  bool MixInto(LookHash& into, bool stale, Work&& work) {
    if (!known || stale) {
      LookHash pose;
      ok = work(pose);
      value = pose.value;
      known = true;
    }
    if (ok) into.Mix(value);
    return ok;
  }
};

}  // namespace engine
