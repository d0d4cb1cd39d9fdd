/*
 * Exercises a key-value store against a real database file in a temporary folder. Some cases write
 * through one store, let it go out of scope and open a second on the same folder, so the second's
 * answers have to come from disk. Others stay with one store and watch its counters, or take a log
 * mark first and look at what was added after it. The remaining cases take away the normal
 * conditions: a killed process, a damaged file and a folder that can't hold a database.
 */
#include "engine/services/key_value_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own. Stores declared in a test body are destroyed before
// TearDown runs, so their files are closed by the time the folder is removed.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the template has to be a writable array.
    char tmpl[] = "/tmp/bt-store-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopening) {
  {
    // This store must be gone before the second one opens, or the reads below would not prove that
    // anything reached the file.
    KeyValueStore store(dir_);
    ASSERT_TRUE(store.persistent());
    store.SetInt("min", INT32_MIN);
    store.SetInt("max", INT32_MAX);
    store.SetFloat("ratio", 0.1f);
    store.SetFloat("neg", -1234.5f);
    store.SetString("name", "脑洞大挑战");
    store.SetString("empty", "");
    store.SetString("gone", "x");
    store.Delete("gone");
    // The second write replaces both the value and its type under the one key.
    store.SetInt("retyped", 5);
    store.SetString("retyped", "five");
  }
  KeyValueStore store(dir_);
  EXPECT_EQ(store.GetInt("min"), INT32_MIN);
  EXPECT_EQ(store.GetInt("max"), INT32_MAX);
  EXPECT_EQ(store.GetFloat("ratio"), 0.1f);  // exact: a float survives the double column unchanged
  EXPECT_EQ(store.GetFloat("neg"), -1234.5f);
  EXPECT_EQ(store.GetString("name"), "脑洞大挑战");
  // A stored empty string counts as present and wins over the fallback; a deleted key gets the
  // fallback.
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "fallback"), "");
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.GetString("gone", "fallback"), "fallback");
  EXPECT_EQ(store.GetString("retyped"), "five");
}

TEST_F(KeyValueStoreTest, ReadersGetTheirDefaultForAbsentOrOtherTypesAndOtherTypesAreLogged) {
  KeyValueStore store(dir_);
  store.SetString("text", "12");
  store.SetInt("int", 12);
  size_t mark = Log::Count();
  EXPECT_EQ(store.GetInt("absent", 7), 7);
  EXPECT_EQ(Log::Count(), mark);  // absent is not a fault
  // The text "12" is not parsed as a number: a reader of the wrong type gets its own default, here
  // 7.
  EXPECT_EQ(store.GetInt("text", 7), 7);
  EXPECT_TRUE(Log::ContainsSince(mark, "store type mismatch: text holds a text, read as an integer"));
  EXPECT_EQ(store.GetFloat("int", 1.5f), 1.5f);
  EXPECT_TRUE(Log::ContainsSince(mark, "store type mismatch: int holds an integer, read as a float"));
  EXPECT_EQ(store.GetString("int", "d"), "d");
  EXPECT_TRUE(Log::ContainsSince(mark, "int holds an integer, read as a text"));
  EXPECT_TRUE(store.HasKey("int"));
  // Once per key and type: a screen that reads every frame does not flood the log.
  size_t again = Log::Count();
  EXPECT_EQ(store.GetInt("text", 7), 7);
  EXPECT_EQ(Log::Count(), again);
  // ValueText renders a value of either type, so the integer 12 and the text "12" look alike here.
  // Absence shows as nullopt, not as an empty string.
  EXPECT_EQ(store.ValueText("int"), "12");
  EXPECT_EQ(store.ValueText("text"), "12");
  EXPECT_EQ(store.ValueText("absent"), std::nullopt);
}

TEST_F(KeyValueStoreTest, KeysAndValuesNeverBecomeSql) {
  // Pasted into a statement, the quote would end the literal and the rest would run as SQL. The
  // "other" entry shows that the table and its rows are still there afterwards.
  const std::string key = "k'); DROP TABLE kv; --";
  const std::string value = "it's \"quoted\"; DELETE FROM kv;";
  {
    KeyValueStore store(dir_);
    store.SetString(key, value);
    store.SetInt("other", 1);
  }
  KeyValueStore store(dir_);
  EXPECT_EQ(store.GetString(key), value);
  EXPECT_EQ(store.GetInt("other"), 1);
}

TEST_F(KeyValueStoreTest, UnchangedValuesAreNotRewritten) {
  KeyValueStore store(dir_);
  store.SetInt("level", 3);
  store.SetFloat("f", 2.5f);
  store.SetString("s", "abc");
  EXPECT_EQ(store.writeCount(), 3u);
  store.SetInt("level", 3);
  store.SetFloat("f", 2.5f);
  store.SetString("s", "abc");
  store.Delete("absent");
  EXPECT_EQ(store.writeCount(), 3u);
  store.SetFloat("level", 3.0f);  // same number, other type: a change
  store.SetFloat("f", -0.0f);
  store.SetFloat("f", 0.0f);  // -0 and 0 differ in bits, so both are written
  store.Delete("s");
  // Four writes on top of the first three: level as a float, f as -0, f as 0, and the delete of s.
  EXPECT_EQ(store.writeCount(), 7u);
}

TEST_F(KeyValueStoreTest, ChangeCountFollowsChangedValuesOnly) {
  KeyValueStore store(dir_);
  struct Step {
    const char* what;
    std::function<void()> write;
    bool changes;
  };
  // The steps share one store and depend on their order: n goes 1, 1, 2, 2.0f, and t must be
  // deleted once before the second delete finds it absent.
  const Step steps[] = {
      {"new key", [&] { store.SetInt("n", 1); }, true},
      {"same value", [&] { store.SetInt("n", 1); }, false},
      {"new value", [&] { store.SetInt("n", 2); }, true},
      {"same number, other type", [&] { store.SetFloat("n", 2.0f); }, true},
      {"text", [&] { store.SetString("t", "a"); }, true},
      {"same text", [&] { store.SetString("t", "a"); }, false},
      {"delete present", [&] { store.Delete("t"); }, true},
      {"delete absent", [&] { store.Delete("t"); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Read afresh before each step, so one wrong step does not make the later ones fail too.
    const uint64_t before = store.changeCount();
    step.write();
    EXPECT_EQ(store.changeCount(), before + (step.changes ? 1 : 0));
  }
}

// The child writes and is killed at once, with no chance to close the database.
TEST_F(KeyValueStoreTest, KilledProcessKeepsWhatItWrote) {
  // The pipe tells the parent when both writes have returned, with no guessing at a sleep time.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    // Opened after the fork, so no open database is carried from one process into the other.
    KeyValueStore store(dir_);
    store.SetInt("USER_LEVEL", 42);
    store.SetString("TOKEN", "after-kill");
    char ok = 1;
    (void)!write(ready[1], &ok, 1);
    // Keeps the child alive with its store open until the kill arrives. Should pause return, _exit
    // still skips the store's destructor.
    pause();
    _exit(0);
  }
  // With the parent's write end closed, a child that dies early makes the read return 0 and the
  // test fail, where it would otherwise hang.
  close(ready[1]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is really gone, so its file locks are released before the store below
  // opens the same database.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  KeyValueStore store(dir_);
  EXPECT_EQ(store.GetInt("USER_LEVEL"), 42);
  EXPECT_EQ(store.GetString("TOKEN"), "after-kill");
}

TEST_F(KeyValueStoreTest, DamagedFileIsLeftAloneAndValuesStayInMemory) {
  const std::string path = dir_ + "/store.db";
  const std::string garbage(4096, 'Z');
  std::ofstream(path, std::ios::binary) << garbage;
  size_t mark = Log::Count();
  KeyValueStore store(dir_);
  EXPECT_TRUE(Log::ContainsSince(mark, "store open failed:"));
  EXPECT_FALSE(store.persistent());
  store.SetInt("ENERGY", 5);
  EXPECT_EQ(store.GetInt("ENERGY"), 5);
  // Compares the file byte for byte while the store is still open: neither the failed open nor the
  // SetInt may have touched it.
  std::ifstream in(path, std::ios::binary);
  std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, garbage);
}

TEST_F(KeyValueStoreTest, UnusableFolderKeepsValuesInMemory) {
  // A plain file stands where the folder should be, so nothing can be created beneath it, whatever
  // rights the test runs with.
  const std::string notADir = dir_ + "/file";
  std::ofstream(notADir) << "x";
  size_t mark = Log::Count();
  KeyValueStore store(notADir);
  EXPECT_TRUE(Log::ContainsSince(mark, "store open failed:"));
  store.SetString("k", "v");
  EXPECT_EQ(store.GetString("k"), "v");
}

TEST_F(KeyValueStoreTest, EngineStoreLivesInTheDataFolder) {
  {
    EngineDef def;
    def.dataDir = dir_;
    Engine engine(def);
    KeyValueStore& store = engine.Get<KeyValueStore>();
    // Compared as paths, so a doubled separator would not matter.
    EXPECT_EQ(fs::path(store.path()), fs::path(dir_) / "store.db");
    store.SetInt("USER_LEVEL", 9);
  }
  KeyValueStore reopened(dir_);
  EXPECT_EQ(reopened.GetInt("USER_LEVEL"), 9);
}

TEST_F(KeyValueStoreTest, StoreFilesAreReadableByTheOwnerOnly) {
  {
    KeyValueStore store(dir_);
    store.SetString("token", "secret");
  }
  for (const auto& entry : fs::directory_iterator(dir_)) {
    // rfind from position 0 is a prefix test, which also takes in side files the database may
    // leave, such as store.db-wal.
    if (entry.path().filename().string().rfind("store.db", 0) != 0) continue;
    auto perms = fs::status(entry.path()).permissions();
    // No group or other bit may be set: mode 0600 passes, 0640 fails.
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none) << entry.path();
  }
}

}  // namespace
}  // namespace engine
