// A headless session through the launcher, as a player starts the game: afterwards everything
// under the data folder is its owner's only, also what an older build left readable by everyone.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "launcher.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary root for the script and the screenshots, and runs the launcher
// inside the test process.
class DataFolderRightsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "bt-rights-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the writable string, which afterwards holds
    // the real path.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    engine::Log::SetFile("");
    // With an error code, a failed removal is ignored instead of throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Plays `script` in a headless session on `dataDir` and returns the launcher's exit code.
  int Run(const fs::path& dataDir, const std::string& script) {
    const fs::path scriptFile = root_ / "session.txt";
    // The unnamed stream closes at the end of the statement, so the script is fully written before
    // the launcher reads it.
    std::ofstream(scriptFile) << script;
    std::vector<std::string> args = {"brainteaser",   "--headless",
                                     "--data-dir",    dataDir.string(),
                                     "--script",      scriptFile.string(),
                                     "--screenshots", (root_ / "shots").string(),
                                     "--seed",        "7"};
    // The pointers lead into the strings of `args`, which must stay alive and unchanged until the
    // launcher returns.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    LauncherDefaults defaults{"brainteaser", std::string(BT_SOURCE_DIR) + "/assets", "loading", "level",
                              "ad"};
    return RunLauncher(static_cast<int>(argv.size()), argv.data(), defaults);
  }

  fs::path root_;
};

mode_t RightsOf(const fs::path& p) {
  // lstat describes a link itself, not what it points to. If it fails, the zeroed struct yields
  // rights 0, which match neither 0700 nor 0600.
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode & 0777;
}

TEST_F(DataFolderRightsTest, EverythingUnderTheDataFolderIsTheOwnersOnly) {
  // What an older build left: a folder and files readable by everyone.
  const fs::path data = root_ / "data";
  fs::create_directories(data / "logs");
  std::ofstream(data / "device_id") << "6f1d2c3b-4a5e-4f60-8172-93a4b5c6d7e8\n";
  std::ofstream(data / "logs" / "game.log") << "old line\n";
  // Rights are set explicitly because those given at creation depend on the umask of whoever runs
  // the test.
  for (const fs::path& p : {data, data / "logs"}) fs::permissions(p, fs::perms(0755));
  for (const fs::path& p : {data / "device_id", data / "logs" / "game.log"})
    fs::permissions(p, fs::perms(0644));

  // Taken before the run so that only lines logged from here on can satisfy the check below.
  const size_t mark = engine::Log::Count();
  ASSERT_EQ(Run(data,
                "wait 1.0\n"
                "expect active PanelPrivacy\n"
                "tap PanelPrivacy@ClickSelect\n"
                "tap PanelPrivacy@ClickAgree\n"
                "frames 2\n"
                "tap PanelMain@ClickStartGame\n"
                "expect store ENERGY 0\n"
                "wait 1.5\n"
                "expect active PanelGame\n"),
            0);
  engine::Log::SetFile("");
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "rights tightened: " + data.string()));

  std::vector<std::string> seen;
  // The recursive iterator visits what is inside the folder but not the folder itself, so that one
  // is checked on its own.
  EXPECT_EQ(RightsOf(data), 0700u);
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    // Paths relative to the data folder can be compared with plain names such as "logs/game.log".
    seen.push_back(fs::relative(entry.path(), data).string());
    EXPECT_EQ(RightsOf(entry.path()), entry.is_directory() ? 0700u : 0600u) << entry.path();
  }
  // The session wrote what a session writes: the store, the device id and the log.
  for (const char* expected : {"store.db", "device_id", "logs/game.log"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end()) << expected;
  std::ifstream device(data / "device_id");
  std::string id;
  std::getline(device, id);
  EXPECT_EQ(id, "6f1d2c3b-4a5e-4f60-8172-93a4b5c6d7e8");  // kept, only its rights changed
}

}  // namespace
