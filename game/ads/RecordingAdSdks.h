// Test doubles of the ad SDKs: they record every request as one line ("LoadVideo Reward 945310004")
// and keep the notices and listeners they were given, so a test can play the SDK's answers from any
// thread.
#pragma once

#include <string>
#include <vector>

#include "ads/AnyThinkSdk.h"
#include "ads/ByteDanceSdk.h"

class RecordingByteDanceSdk : public ByteDanceSdk {
 public:
  std::vector<std::string> calls;            ///< every request, in order
  std::vector<ByteDanceVideoNotices> loads;  ///< the notices of every load, in order

  std::string Version() override { return "recording"; }
  void LoadVideo(VideoKind kind, const ByteDanceAdSlot& slot, ByteDanceVideoNotices notices) override;
  void ShowVideo(int videoId) override { calls.push_back("ShowVideo " + std::to_string(videoId)); }
  void RemoveBannerView() override { calls.push_back("RemoveBannerView"); }
};

/// Its start-up always succeeds.
class RecordingAnyThinkSdk : public AnyThinkSdk {
 public:
  std::vector<std::string> calls;  ///< every request, in order
  bool rewardReady = false;        ///< what IsRewardReady answers
  AnyThinkRewardListener reward;
  AnyThinkBannerListener banner;
  AnyThinkFullListener full;

  void Init(const std::string& appId, const std::string& appKey, const std::string& channel,
            std::function<void(bool, const std::string&)> done) override;
  void SetRewardListener(AnyThinkRewardListener listener) override { reward = std::move(listener); }
  void SetBannerListener(AnyThinkBannerListener listener) override { banner = std::move(listener); }
  void SetFullListener(AnyThinkFullListener listener) override { full = std::move(listener); }
  void LoadReward(const std::string& unit) override { calls.push_back("LoadReward " + unit); }
  bool IsRewardReady(const std::string&) override { return rewardReady; }
  void ShowReward(const std::string& unit) override { calls.push_back("ShowReward " + unit); }
  void CleanReward(const std::string& unit) override { calls.push_back("CleanReward " + unit); }
  void LoadBanner(const std::string& unit, int width, int height) override;
  void ShowBanner(const std::string& unit) override { calls.push_back("ShowBanner " + unit); }
  void RemoveBanner(const std::string& unit) override { calls.push_back("RemoveBanner " + unit); }
  void HideBanner(const std::string& unit) override { calls.push_back("HideBanner " + unit); }
  void LoadFull(const std::string& unit) override { calls.push_back("LoadFull " + unit); }
  void ShowFull(const std::string& unit) override { calls.push_back("ShowFull " + unit); }
};
