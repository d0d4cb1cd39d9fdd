// The key counter: a spend shows at once, every gain flies its own key from the world origin onto
// the key icon and the number goes up when it lands.
#include <gtest/gtest.h>

#include "energy/KeyAmount.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/support/shell_fixture.h"
#include "shell/UserData.h"

namespace {

class KeyAmountTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    UserData::AddEnergy(4);  // 5 points
    engine::Node* canvas = engine::Node::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    counter_ = engine::Node::Create("Keys", canvas);
    counter_->SetLocalPosition({-200, 500, 0});
    key_ = engine::Node::Create("Key", counter_);
    key_->AddComponent<engine::Image>();
    key_->SetLocalPosition({-60, 0, 0});
    engine::Node* label = engine::Node::Create("Amount", counter_);
    text_ = label->AddComponent<engine::Text>();
    // Fields are set before the counter is first shown, as a template does.
    counter_->SetActive(false);
    auto* keys = counter_->AddComponent<KeyAmount>();
    keys->textKeyAmount = text_;
    keys->objImageKey = key_;
    counter_->SetActive(true);
    engine_->Step();
  }
  /// The flying keys: every child named "Key" except the icon itself.
  int Flying() const {
    int n = 0;
    for (engine::Node* c : counter_->children()) n += (c != key_ && c->name() == "Key");
    return n;
  }

  engine::Node* counter_ = nullptr;
  engine::Node* key_ = nullptr;
  engine::Text* text_ = nullptr;
};

TEST_F(KeyAmountTest, ShowsTheEnergyAndFollowsASpendAtOnce) {
  EXPECT_EQ(text_->GetText(), "5");
  UserData::RemoveEnergy(2);
  EXPECT_EQ(text_->GetText(), "3");
  EXPECT_EQ(Flying(), 0);
}

TEST_F(KeyAmountTest, EveryGainFliesItsOwnKeyBeforeTheNumberGoesUp) {
  UserData::AddEnergy(1);
  engine_->StepFrames(6);
  UserData::AddEnergy(2);
  ASSERT_EQ(Flying(), 2);
  // Each copy starts at the world origin, unrotated, and heads for the icon.
  engine::Node* second = counter_->children().back();
  EXPECT_NEAR(second->WorldPosition().x, 0, 1e-3);
  EXPECT_NEAR(second->WorldPosition().y, 0, 1e-3);
  EXPECT_EQ(text_->GetText(), "5");
  engine_->StepSeconds(0.42f);
  EXPECT_EQ(Flying(), 1);  // the first has landed
  EXPECT_EQ(text_->GetText(), "8");
  engine_->StepSeconds(0.15f);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(text_->GetText(), "8");
}

TEST_F(KeyAmountTest, ShowingTheCounterAgainCatchesUpAndAGoneCounterIsLeftAlone) {
  counter_->SetActive(false);
  UserData::RemoveEnergy(1);
  counter_->SetActive(true);
  EXPECT_EQ(text_->GetText(), "4");
  UserData::AddEnergy(1);
  engine::DestroyImmediate(counter_);
  UserData::AddEnergy(1);  // no listener left
  engine_->StepSeconds(0.6f);
  EXPECT_EQ(UserData::GetEnergy(), 6);
}

}  // namespace
