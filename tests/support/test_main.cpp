#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::SetConsole(false);  // the in-memory record keeps every line for assertions
  return RUN_ALL_TESTS();
}
