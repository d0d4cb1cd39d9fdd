// A fresh engine with the manual clock for each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/node.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine_ = std::make_unique<engine::Engine>(MakeDef()); }
  void TearDown() override { engine_.reset(); }
  virtual engine::EngineDef MakeDef() { return {}; }
  engine::Engine& engine() { return *engine_; }
  std::unique_ptr<engine::Engine> engine_;
};
