// LTTween: items run by index, group or all, their guards, and their start and end events.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/ui_anim/ui_anim_fixture.h"
#include "ui_anim/LTTween.h"

namespace {

using engine::Vec3;

// The tween component sits on the fixture's element, while the second node under the same canvas
// lets an item drive a node other than the component's own.
class LTTweenTest : public UIAnimTest {
 protected:
  void SetUp() override {
    UIAnimTest::SetUp();
    other_ = engine::Node::Create("Other", canvas_);
    lt_ = LTTween::Get(element_);
  }
  // Fields not set here keep the defaults of LTTweenItem, so a test sets the mode it needs on the
  // result. Most tests wait a little longer than the time given here.
  LTTweenItem Item(engine::Node* target, LTTweenType type, Vec3 value, float time = 0.5f, int group = 0) {
    LTTweenItem it;
    it._target = target;
    it._ltType = type;
    it._vtValue = value;
    it._fTime = time;
    it._nGroup = group;
    return it;
  }
  engine::Node* other_ = nullptr;
  LTTween* lt_ = nullptr;
};

TEST_F(LTTweenTest, GetAttachesOnce) {
  EXPECT_EQ(LTTween::Get(element_), lt_);
  EXPECT_EQ(element_->GetComponents<LTTween>().size(), 1u);
  EXPECT_EQ(LTTween::Get(nullptr), nullptr);
}

TEST_F(LTTweenTest, ItemsThatCannotRunGiveNoTween) {
  lt_->_lstItems.push_back(Item(nullptr, LTTweenType::Move, {1, 0, 0}));  // no target
  auto alpha = Item(element_, LTTweenType::Alpha, {});
  alpha._mode_alpha = 3;  // a canvas group, which the element lacks
  lt_->_lstItems.push_back(alpha);
  auto scale = Item(element_, LTTweenType::Scale, {2, 2, 2});
  scale._mode_scale = 7;
  lt_->_lstItems.push_back(scale);
  // Indexes -1 and 3 lie just outside the list of three. Indexes 0, 1 and 2 fail for their own
  // reasons: no target, no canvas group and scale mode 7.
  for (int i : {-1, 0, 1, 2, 3}) EXPECT_FALSE(lt_->RunTween(i).IsRunning()) << i;
  EXPECT_FALSE(lt_->IsTweening());

  element_->AddComponent<engine::CanvasGroup>();
  // Item 1 was not touched since it was refused, so its needs are checked on each run and not when
  // it is put in the list.
  EXPECT_TRUE(lt_->RunTween(1).IsRunning());
}

TEST_F(LTTweenTest, MovesToOrByTheValuePerAxisMode) {
  element_->SetLocalPosition({10, 20, 0});
  other_->SetLocalPosition({10, 20, 0});
  auto byX = Item(element_, LTTweenType::Move, {100, 100, 0});
  byX._vtMode = LTVector3Mode::X;  // AppendLocal by default: x alone, by 100
  auto to = Item(other_, LTTweenType::Move, {-50, 60, 0});
  to._mode_move = LTCoordMode::Local;
  lt_->_lstItems = {byX, to};
  lt_->RunAllTween();
  Wait(0.6f);
  // The y of 100 in the value is ignored in X mode: x goes 10 + 100 = 110 and y stays 20. The
  // other node's value is a destination, so x ends at -50 and not at 10 - 50 = -40.
  EXPECT_EQ(element_->LocalPosition(), Vec3(110, 20, 0));
  EXPECT_EQ(other_->LocalPosition(), Vec3(-50, 60, 0));
}

TEST_F(LTTweenTest, GroupStartedWhileOneOfItsItemsRunsDoesNothing) {
  lt_->_lstItems = {Item(element_, LTTweenType::Scale, {2, 2, 1}, 0.5f, 1),
                    Item(other_, LTTweenType::Scale, {3, 3, 1}, 1.0f, 1),
                    Item(other_, LTTweenType::Rotate, {0, 0, 90}, 0.2f, 2)};
  std::vector<int> starts, ends;
  // The current item can be read only while an event is being raised; the last check shows that it
  // is null again afterwards.
  lt_->_OnStart.AddListener([&] { starts.push_back(lt_->eventItem()->_nGroup); });
  lt_->_OnComplete.AddListener([&] { ends.push_back(lt_->eventItem()->_nGroup); });
  lt_->RunGroup(1);
  Wait(0.7f);
  // The argument is an item index, not a group: item 0 ended at 0.5 s while item 1, of the same
  // group, runs until 1.0 s.
  EXPECT_FALSE(lt_->IsTweening(0));
  EXPECT_TRUE(lt_->IsGroupTweening(1));
  lt_->RunGroup(1);  // item 1 still runs: nothing starts again
  lt_->RunGroup(2);
  Wait(0.5f);
  EXPECT_EQ(starts, (std::vector<int>{1, 1, 2}));
  // Item 0 ends at 0.5 s, the rotation runs from 0.7 s to about 0.9 s, and item 1 ends at 1.0 s,
  // which gives groups 1, 2, 1.
  EXPECT_EQ(ends, (std::vector<int>{1, 2, 1}));
  EXPECT_FALSE(lt_->IsTweening());
  EXPECT_EQ(element_->LocalScale(), Vec3(2, 2, 1));
  EXPECT_EQ(lt_->eventItem(), nullptr);
}

TEST_F(LTTweenTest, RestartOnlyWhenTheItemAllowsIt) {
  lt_->_lstItems = {Item(element_, LTTweenType::Move, {0, 50, 0})};
  auto first = lt_->RunTween(0);
  EXPECT_TRUE(first.IsRunning());
  // The refusal is reported by a tween that is not running, although the first one still is.
  EXPECT_FALSE(lt_->RunTween(0).IsRunning());
  // The flag is changed on the item in the list, and the next run picks it up.
  lt_->_lstItems[0]._bMoveOnTweening = true;
  auto second = lt_->RunTween(0);
  EXPECT_TRUE(second.IsRunning());
  EXPECT_FALSE(second == first);
}

TEST_F(LTTweenTest, ColourAndFadeReachTheirTargets) {
  auto* image = element_->AddComponent<engine::Image>();
  auto fade = Item(element_, LTTweenType::Alpha, {}, 0.3f);
  fade._mode_alpha = 1;
  fade._fValue = 0.25f;
  auto colour = Item(element_, LTTweenType::Color, {}, 0.3f);
  colour._clrValue = {1, 0, 0, 0.25f};
  // The list is replaced between the runs, so index 0 means the fade first and the colour
  // afterwards.
  lt_->_lstItems = {fade};
  lt_->RunTween(0);
  Wait(0.4f);
  EXPECT_NEAR(image->color.a, 0.25f, 1e-4f);
  lt_->_lstItems = {colour};
  lt_->RunTween(0);
  Wait(0.4f);
  EXPECT_NEAR(image->color.g, 0, 1e-4f);
  EXPECT_NEAR(image->color.r, 1, 1e-4f);
}

}  // namespace
