// The persistent key-value store: 32-bit integers, floats and texts by key, kept in an SQLite file
// (<dataDir>/store.db, WAL journal). Every write reaches the file at once, so a killed process loses
// nothing it wrote. A file that cannot be opened is left alone and the store works in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace engine {

class KeyValueStore : public Subsystem {
 public:
  /// The engine's store on <Engine::Get().def().dataDir>/store.db (opened on first use without an engine).
  KeyValueStore();
  /// A store on `dataDir`/store.db, opened now (the folder is created when missing).
  explicit KeyValueStore(const std::string& dataDir);
  /// Closes the file (everything is already written).
  ~KeyValueStore() override;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  /// The integer under `key`, or `fallback` when absent or stored as another type (which logs
  /// "store type mismatch:" once per key: a value of the wrong type is a fault, not a default).
  int32_t GetInt(std::string_view key, int32_t fallback = 0);
  /// The float under `key`, or `fallback` when absent or stored as another type.
  float GetFloat(std::string_view key, float fallback = 0);
  /// The text under `key`, or `fallback` when absent or stored as another type.
  std::string GetString(std::string_view key, std::string_view fallback = {});

  /// Stores an integer (replacing any value of any type); an unchanged value is not rewritten.
  void SetInt(std::string_view key, int32_t value);
  /// Stores a float; an unchanged value (same bits) is not rewritten.
  void SetFloat(std::string_view key, float value);
  /// Stores a text; an unchanged value is not rewritten.
  void SetString(std::string_view key, std::string_view value);

  /// Removes `key` (nothing when absent).
  void Delete(std::string_view key);
  /// True when `key` holds a value of any type.
  bool HasKey(std::string_view key);
  /// The value under `key` as text, whatever its type ("12", "0.5", "abc"); nothing when absent.
  std::optional<std::string> ValueText(std::string_view key);

  /// True while values reach the file; false after an open or write failure (memory only).
  bool persistent();
  /// Path of the store file (empty before the first use of the engine's store).
  const std::string& path() const;
  /// Rows written to or deleted from the file since it was opened (for tests and benchmarks).
  uint64_t writeCount() const;
  /// Goes up with every write that changes a value and every delete of a present key; an unchanged
  /// value leaves it. Whoever shows stored values compares it to skip rereading them every frame.
  uint64_t changeCount() const { return changes_; }

 private:
  struct Impl;
  Impl& impl();
  std::unique_ptr<Impl> impl_;
  uint64_t changes_ = 0;
};

}  // namespace engine
