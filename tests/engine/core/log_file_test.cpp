// The engine's log: a line takes a bounded part of outside text, the file stays owner-only and
// bounded across rotations, and a file that cannot be opened says so.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/private_files.h"

namespace engine {
namespace {

// Keeps the nine permission bits and drops the file type, so results compare directly with values
// such as 0600. If stat fails, the test is marked as failed and the zeroed struct gives 0.
mode_t RightsOf(const std::filesystem::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 0777;
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "bt-log-XXXXXX").string();
    // mkdtemp writes the real folder name over the X characters in place, so pattern must be a
    // writable string and is only usable as a path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    Log::SetFile("");
    // With an error_code these calls report trouble instead of throwing, so teardown runs to its
    // end. The owner's rights are restored first, because removing entries needs write access to
    // the folder.
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

TEST_F(LogFileTest, OneLineTakesABoundedPartOfOutsideText) {
  struct Case {
    std::string value;
    bool cut;
  };
  const std::string chinese = "解析错误";  // 3-byte characters: the cut must not split one
  // One round adds 4 characters of 3 bytes, so the text ends at 84 rounds or 1008 bytes. With its
  // prefix it has to exceed the line limit, or the cut expected below would not happen.
  std::string longChinese;
  while (longChinese.size() < 1000) longChinese += chinese;
  // "Response: " takes 10 bytes, so a value of kMaxLineBytes - 10 fills the line exactly and must
  // stay whole. The value of 10 << 20 bytes is 10 MiB.
  for (const Case& c : {Case{"short body", false}, Case{std::string(Log::kMaxLineBytes - 10, 'x'), false},
                        Case{std::string(10 << 20, 'x'), true}, Case{longChinese, true}}) {
    const size_t mark = Log::Count();
    Log::Debug("Response:", c.value);
    auto lines = Log::Since(mark);
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    // The extra 40 bytes leave room for the marker, which for the 10 MiB value is 25 bytes long.
    EXPECT_LE(line.size(), Log::kMaxLineBytes + 40);
    EXPECT_EQ(line.rfind("Response: ", 0), 0u);
    // The marker gives the full length before the cut, prefix included: 10 + 10485760 = 10485770
    // for the largest value.
    const std::string marker = " ...(cut, " + std::to_string(10 + c.value.size()) + " bytes)";
    EXPECT_EQ(line.find(marker) != std::string::npos, c.cut) << line.substr(0, 60);
    if (c.cut) {
      std::string kept = line.substr(0, line.size() - marker.size());
      // Whole characters only: the kept part ends on a character boundary.
      if (c.value == longChinese) {
        // Behind the 10 bytes of prefix each character takes 3 bytes, so a remainder would mean a
        // split one.
        EXPECT_EQ((kept.size() - 10) % 3, 0u);
      }
    }
  }
}

TEST_F(LogFileTest, TheFileIsOwnerOnlyAndRotatesToOnePredecessor) {
  const std::filesystem::path logs = dir_ / "logs";
  const std::filesystem::path file = logs / "game.log";
  // The logs folder does not exist yet. SetFile creates it, and with rights for the owner only, as
  // the last check shows.
  ASSERT_TRUE(Log::SetFile(file.string(), 4096));
  // 200 lines of more than 100 bytes come to over 20000 bytes, nearly five times the limit of
  // 4096, so one rotation is not enough.
  for (int i = 0; i < 200; ++i) Log::Debug("line:", std::string(100, 'a' + i % 26));
  Log::SetFile("");
  const std::filesystem::path previous = logs / "game.1.log";
  ASSERT_TRUE(std::filesystem::exists(previous));
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(logs)) {
    ++files;
    EXPECT_LE(std::filesystem::file_size(entry.path()), 4096u) << entry.path();
    EXPECT_EQ(RightsOf(entry.path()), 0600u) << entry.path();
  }
  EXPECT_EQ(files, 2u);  // the file and one predecessor, however much was logged
  EXPECT_EQ(RightsOf(logs), 0700u);
}

TEST_F(LogFileTest, AWiderFileFromAnOlderBuildIsTightened) {
  const std::filesystem::path file = dir_ / "game.log";
  { std::ofstream(file) << "old line\n"; }
  // Set explicitly, because the umask decides which rights a newly created file gets.
  std::filesystem::permissions(file, std::filesystem::perms(0644));
  ASSERT_TRUE(Log::SetFile(file.string()));
  Log::Error("after:", "tightened");
  Log::SetFile("");
  EXPECT_EQ(RightsOf(file), 0600u);
  std::ifstream in(file);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "old line");  // appended, nothing lost
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedIsReported) {
  // A folder that may not be written (a plain file where the folder should be fails for root too).
  { std::ofstream(dir_ / "not-a-folder") << "x"; }
  const std::string path = (dir_ / "not-a-folder" / "game.log").string();
  const size_t mark = Log::Count();
  EXPECT_FALSE(Log::SetFile(path));
  EXPECT_TRUE(Log::ContainsSince(mark, "log file open failed: " + path));
  // A failed SetFile must not stop logging: lines are still kept in memory.
  Log::Debug("still logging:", "in memory");
  EXPECT_TRUE(Log::ContainsSince(mark, "still logging: in memory"));
}

TEST_F(LogFileTest, PrivateFoldersAndFiles) {
  const std::filesystem::path wide = dir_ / "data";
  std::filesystem::create_directories(wide);
  std::filesystem::permissions(wide, std::filesystem::perms(0755));
  size_t mark = Log::Count();
  ASSERT_TRUE(EnsurePrivateFolder(wide.string()));
  ASSERT_TRUE(EnsurePrivateFolder(wide.string()));
  EXPECT_EQ(RightsOf(wide), 0700u);
  std::filesystem::permissions(wide, std::filesystem::perms(0755));
  ASSERT_TRUE(EnsurePrivateFolder(wide.string()));
  EXPECT_EQ(RightsOf(wide), 0700u);  // tightened every time, told once
  // Of the four calls on this folder so far, two had rights to tighten, yet only one line may
  // start with the message.
  size_t told = 0;
  for (const auto& line : Log::Since(mark)) told += line.find("rights tightened: " + wide.string()) == 0;
  EXPECT_EQ(told, 1u);

  const std::filesystem::path nested = wide / "cache" / "pictures";
  ASSERT_TRUE(EnsurePrivateFolder(nested.string()));
  // Folders created on the way to the last one are private too.
  EXPECT_EQ(RightsOf(wide / "cache"), 0700u);
  EXPECT_EQ(RightsOf(nested), 0700u);
  ASSERT_TRUE(WritePrivateFile((nested / "a.png").string(), "bytes"));
  EXPECT_EQ(RightsOf(nested / "a.png"), 0600u);
  EXPECT_FALSE(std::filesystem::exists(nested / "a.png.tmp"));
  mark = Log::Count();
  // The parent folder is not created here; the call returns false and logs the reason.
  EXPECT_FALSE(WritePrivateFile((dir_ / "missing" / "a.png").string(), "bytes"));
  EXPECT_TRUE(Log::ContainsSince(mark, "file not written:"));
}

}  // namespace
}  // namespace engine
