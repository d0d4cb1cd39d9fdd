/*
 * Records ad requests as text lines without contacting a network, keeping video notices for a test
 * to call later.
 */
#include "ads/RecordingAdSdks.h"

void RecordingByteDanceSdk::LoadVideo(VideoKind kind, const ByteDanceAdSlot& slot,
                                      ByteDanceVideoNotices notices) {
  calls.push_back(std::string("LoadVideo ") + (kind == VideoKind::Reward ? "Reward " : "FullScreen ") +
                  slot.codeId);
  // loads counts only video loads, while calls also holds shows and removals, so their indexes can
  // differ.
  loads.push_back(std::move(notices));
}

void RecordingAnyThinkSdk::Init(const std::string& appId, const std::string&, const std::string& channel,
                                std::function<void(bool, const std::string&)> done) {
  calls.push_back("Init " + appId + " " + channel);
  // done runs before Init returns, so the caller must be ready for its answer by then.
  if (done) done(true, "");
}

void RecordingAnyThinkSdk::LoadBanner(const std::string& unit, int width, int height) {
  calls.push_back("LoadBanner " + unit + " " + std::to_string(width) + "x" + std::to_string(height));
}
