#include <gtest/gtest.h>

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
  std::ofstream(file) << "x";
  OperatorServer server(TestSettings(), file);
  std::string error;
  EXPECT_FALSE(server.Start(0, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace opserver::testing
