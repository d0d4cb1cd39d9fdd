/*
 * Checks how the server starts: a taken port or an unusable data folder makes Start return false
 * with an error text, and a successful start leaves the folder and its files open to their owner
 * alone. The fixture's server already runs in each test, so these tests build a second one on
 * another path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "server_fixture.h"

namespace opserver::testing {
namespace {

class ServerStartTest : public ServerTest {};

TEST_F(ServerStartTest, APortInUseIsRefusedNotShared) {
  OperatorServer second(TestSettings(), dir_ + "/second");
  std::string error;
  EXPECT_FALSE(second.Start(port_, &error));
  EXPECT_NE(error.find(std::to_string(port_)), std::string::npos) << error;
  // The first server still answers.
  EXPECT_EQ(Get("/config/switch_list.json?random=1&").first, 200);
}

TEST_F(ServerStartTest, UnusableDataFolderIsReported) {
  std::string file = dir_ + "/plain-file";
  // The temporary stream closes at the end of this statement, so a plain file already stands where
  // the folder should be.
  std::ofstream(file) << "x";
  OperatorServer server(TestSettings(), file);
  std::string error;
  EXPECT_FALSE(server.Start(0, &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(ServerStartTest, TheDataFolderAndDatabaseAreTheOwnersOnly) {
  // Also when the folder was made wider before (tokens hashes, phones and addresses live there).
  const std::string data = dir_ + "/wide";
  std::filesystem::create_directories(data);
  std::filesystem::permissions(data, std::filesystem::perms(0755));
  OperatorServer server(TestSettings(), data);
  std::string error;
  ASSERT_TRUE(server.Start(0, &error)) << error;
  server.Stop();
  auto rights = [](const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
  };
  EXPECT_EQ(rights(data), 0700u);
  // The walk does not yield the top folder itself, hence the check above; the check below keeps an
  // empty folder from passing.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
    EXPECT_EQ(rights(entry.path()), entry.is_directory() ? 0700u : 0600u) << entry.path();
  EXPECT_TRUE(std::filesystem::exists(data + "/operator.db"));
}

}  // namespace
}  // namespace opserver::testing
