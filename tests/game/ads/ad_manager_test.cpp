// The ad entry point while no ad network is wired in: banners and full videos do nothing visible,
// rewarded requests are granted at once, and every rewarded request of a product with ads tells the
// platform side its network choice.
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
  // The flavour without ads tells the host nothing; the others (ads off here, as in a non-release
  // build) still tell it the network choice, key 1 before the ad configuration arrives.
  for (const char* appId : {"com.tarnwick.idiom.pellaton", ""}) {
    SCOPED_TRACE(appId);
    const bool adFree = *appId != 0;
    Start(appId);
    host_.ClearCalls();
    std::vector<std::pair<int, std::string>> rewards;
    ADManager::ShowRewardVideo(ADConst::HINT_CODE_ID, 0, ADConst::HINT_CODE_ID,
                               [&](int type, const std::string& s) { rewards.emplace_back(type, s); });
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0], (std::pair<int, std::string>{0, "HINT_CODE_ID"}));
    EXPECT_EQ(host_.calls().empty(), adFree);
    EXPECT_EQ(host_.StaticInt("com.tarnwick.future.FutureManager", "type", -1), adFree ? -1 : 1);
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
