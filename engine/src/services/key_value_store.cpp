#include "engine/services/key_value_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <variant>

#include "engine/core/log.h"
#include "engine/core/private_files.h"

namespace engine {
namespace {

// Type tags of the `type` column; the value column keeps SQLite's matching storage class.
enum ValueType : int { kInt = 0, kFloat = 1, kText = 2 };

using Value = std::variant<int32_t, float, std::string>;

bool SameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    // Bitwise, so -0 replaces 0 and a stored NaN is not rewritten forever.
    float fb = std::get<float>(b);
    return std::memcmp(fa, &fb, sizeof(float)) == 0;
  }
  return a == b;
}

}  // namespace

struct KeyValueStore::Impl {
  bool opened = false;  // an open was attempted (the engine's store opens lazily)
  std::string path;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  std::map<std::string, Value, std::less<>> values;
  std::set<std::string, std::less<>> unsynced;  // keys whose last write did not reach the file
  uint64_t writes = 0;

  ~Impl() { Close(); }

  void Close() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    upsert = remove = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  // Gives up on the file: logs why and keeps the values read so far in memory. The file itself is
  // never touched again, so a damaged store can still be recovered by hand.
  void Fail(std::string_view what) {
    std::string detail = path;
    if (db) detail += std::string(" ") + sqlite3_errmsg(db);
    Log::Error(what, detail);
    Close();
  }

  void Open(const std::string& dataDir) {
    opened = true;
    if (dataDir.empty()) {
      Log::Error("store open failed:", "no data folder, keeping values in memory");
      return;
    }
    EnsurePrivateFolder(dataDir);
    path = (std::filesystem::path(dataDir) / "store.db").string();
    // The store holds the session token: readable by the owner only (SQLite gives its journal files
    // the same permissions as the database file).
    if (int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0600); fd >= 0) {
      ::fchmod(fd, 0600);
      ::close(fd);
    }
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      Fail("store open failed:");
      return;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_extended_result_codes(db, 1);
    // synchronous=NORMAL in WAL mode: a commit survives the process being killed (only a power loss
    // can take back the last commits), and a write costs no fsync.
    // Creating the file (the switch to WAL and the table) needs no syncs: they only guard against a
    // power loss, and a store created again is as good. The connection does not checkpoint when it
    // closes either: the log stays beside the file and the next open reads it, so nothing is lost.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const char* setup =
        "PRAGMA synchronous=OFF;"
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
        " WITHOUT ROWID;"
        "PRAGMA synchronous=NORMAL;";
    if (sqlite3_exec(db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
      Fail("store open failed:");
      return;
    }
    if (!Load()) return;
    if (sqlite3_prepare_v3(db,
                           "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3)"
                           " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db, "DELETE FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove,
                           nullptr) != SQLITE_OK) {
      Fail("store open failed:");
      return;
    }
    Log::Debug("store opened:", path);
  }

  bool Load() {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &q, nullptr) != SQLITE_OK) {
      Fail("store open failed:");
      return false;
    }
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
      std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(q, 0)));
      int type = sqlite3_column_int(q, 1);
      int storage = sqlite3_column_type(q, 2);
      if (type == kInt && storage == SQLITE_INTEGER) {
        int64_t v = sqlite3_column_int64(q, 2);
        if (v >= INT32_MIN && v <= INT32_MAX) {
          values[key] = static_cast<int32_t>(v);
          continue;
        }
      } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        values[key] = static_cast<float>(sqlite3_column_double(q, 2));
        continue;
      } else if (type == kText && storage == SQLITE_TEXT) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, 2));
        values[key] = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(q, 2)));
        continue;
      }
      Log::Error("store row skipped:", key);
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) {
      Fail("store read failed:");
      return false;
    }
    return true;
  }

  // Runs a prepared write; a failure keeps the value in memory and marks the key for a retry.
  void Run(sqlite3_stmt* stmt, std::string_view key) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) {
      ++writes;
      if (auto it = unsynced.find(key); it != unsynced.end()) unsynced.erase(it);
    } else {
      Log::Error("store write failed:", std::string(key) + " " + sqlite3_errmsg(db));
      unsynced.emplace(key);
    }
  }

  // Returns whether the value held changed (a retried write of the same value did not).
  bool Set(std::string_view key, Value value) {
    auto it = values.find(key);
    const bool same = it != values.end() && SameValue(it->second, value);
    if (same && !unsynced.contains(key)) return false;
    if (it == values.end())
      it = values.emplace(std::string(key), value).first;
    else
      it->second = value;
    if (upsert) Write(key, it->second);
    return !same;
  }

  void Write(std::string_view key, const Value& value) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
      sqlite3_bind_int(upsert, 2, kInt);
      sqlite3_bind_int(upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      sqlite3_bind_int(upsert, 2, kFloat);
      sqlite3_bind_double(upsert, 3, *f);
    } else {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_int(upsert, 2, kText);
      sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    Run(upsert, key);
  }

  // Returns whether a value was removed (a retried delete of an absent key removed none).
  bool Delete(std::string_view key) {
    auto it = values.find(key);
    const bool present = it != values.end();
    if (!present && !unsynced.contains(key)) return false;
    if (present) values.erase(it);
    if (remove) {
      sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      Run(remove, key);
    }
    return present;
  }

  // The value of `key` when it holds a T. A value of another type is a fault of whoever wrote it:
  // logged (once per key and type asked for) and read as absent, so the caller's default applies.
  template <class T>
  const T* Find(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return nullptr;
    if (const T* v = std::get_if<T>(&it->second)) return v;
    static const char* const kTypeNames[] = {"an integer", "a float", "a text"};
    const size_t wanted = Value(T{}).index();
    if (mismatchLogged.emplace(std::string(key) + '\n' + std::to_string(wanted)).second)
      Log::Error("store type mismatch:", std::string(key) + " holds " + kTypeNames[it->second.index()] +
                                             ", read as " + kTypeNames[wanted] + "; using the default");
    return nullptr;
  }
  std::set<std::string, std::less<>> mismatchLogged;
};

KeyValueStore::KeyValueStore() : impl_(std::make_unique<Impl>()) {
  // Created by the engine, whose definition already names the data folder.
  if (Engine::Exists()) impl_->Open(Engine::Get().def().dataDir);
}

KeyValueStore::KeyValueStore(const std::string& dataDir) : impl_(std::make_unique<Impl>()) {
  impl_->Open(dataDir);
}

KeyValueStore::~KeyValueStore() = default;

KeyValueStore::Impl& KeyValueStore::impl() {
  // Built without an engine: the first use opens on the engine running by then.
  if (!impl_->opened) impl_->Open(Engine::Exists() ? Engine::Get().def().dataDir : std::string());
  return *impl_;
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t fallback) {
  const int32_t* v = impl().Find<int32_t>(key);
  return v ? *v : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) {
  const float* v = impl().Find<float>(key);
  return v ? *v : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) {
  const std::string* v = impl().Find<std::string>(key);
  return v ? *v : std::string(fallback);
}

void KeyValueStore::SetInt(std::string_view key, int32_t value) { changes_ += impl().Set(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { changes_ += impl().Set(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  changes_ += impl().Set(key, std::string(value));
}

void KeyValueStore::Delete(std::string_view key) { changes_ += impl().Delete(key); }

bool KeyValueStore::HasKey(std::string_view key) { return impl().values.contains(key); }

std::optional<std::string> KeyValueStore::ValueText(std::string_view key) {
  auto& values = impl().values;
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  if (const int32_t* i = std::get_if<int32_t>(&it->second)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&it->second)) {
    std::ostringstream os;
    os << *f;
    return os.str();
  }
  return std::get<std::string>(it->second);
}

bool KeyValueStore::persistent() { return impl().db != nullptr; }

const std::string& KeyValueStore::path() const { return impl_->path; }

uint64_t KeyValueStore::writeCount() const { return impl_->writes; }

REGISTER_SUBSYSTEM(KeyValueStore, 10);

}  // namespace engine
