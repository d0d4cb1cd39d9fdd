// A canvas with one element on a fresh engine with the manual clock, for the animation components.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

class UIAnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineDef def;
    def.headless = true;
    engine_ = std::make_unique<engine::Engine>(def);
    engine_->scenes().CreateScene("Anim");
    canvas_ = engine::Node::Create("Canvas");
    canvas_->AddComponent<engine::Canvas>();
    element_ = engine::Node::Create("Element", canvas_);
    element_->SetSize({200, 100});
  }
  void TearDown() override { engine_.reset(); }
  /// Runs frames at the fixed step for `seconds` of engine time.
  void Wait(float seconds) { engine_->StepSeconds(seconds); }

  std::unique_ptr<engine::Engine> engine_;
  engine::Node* canvas_ = nullptr;
  engine::Node* element_ = nullptr;
};
