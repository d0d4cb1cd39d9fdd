// The ad entry point while no ad network is wired in: banners and full videos do nothing visible,
// rewarded requests are granted at once, and every rewarded request tells the platform side its
// network choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ADConst.h"
#include "ads/ADManager.h"
#include "game/support/shell_fixture.h"
#include "platform/RecordingHostBridge.h"

namespace {

class ADManagerTest : public ShellTest {
 protected:
  RecordingHostBridge host_;
  ScopedHostBridge scope_{host_};
};

TEST_F(ADManagerTest, RewardIsGrantedAtOnceWithTheRequestsValues) {
  for (const char* appId : {"com.tarnwick.idiom.pellaton", ""}) {
    SCOPED_TRACE(appId);
    Start(appId);
    host_.ClearCalls();
    std::vector<std::pair<int, std::string>> rewards;
    ADManager::ShowRewardVideo(ADConst::HINT_CODE_ID, 0, ADConst::HINT_CODE_ID,
                               [&](int type, const std::string& s) { rewards.emplace_back(type, s); });
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0], (std::pair<int, std::string>{0, "HINT_CODE_ID"}));
    // Before the ad configuration arrives the choice is key 1, and the platform side hears it.
    EXPECT_EQ(host_.StaticInt("com.tarnwick.future.FutureManager", "type", -1), 1);
    ADManager::ShowRewardVideo("", 0, "", nullptr);  // no callback: nothing to call
  }
  EXPECT_STREQ(ADConst::DOUBLE_SCORE_CODE_ID, "DOUBLE_CODE_ID");
}

TEST_F(ADManagerTest, BannersAndFullVideosAskNothingOfTheHost) {
  ADManager::ShowBanner();
  ADManager::HideBanner();
  ADManager::ShowFullVideo();
  ADManager::ShowInteraction();
  EXPECT_TRUE(host_.calls().empty());
  EXPECT_EQ(ADManager::sBannerType, -1);
}

}  // namespace
