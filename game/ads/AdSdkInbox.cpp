/*
 * Carries closures from any thread to the main loop. Post appends under a mutex, and the pump
 * subsystem drains the queue in the Input phase of the frame. On shutdown the pump drops what
 * still waits without running it.
 */
#include "ads/AdSdkInbox.h"

#include <mutex>
#include <vector>

#include "engine/core/engine.h"

namespace {

struct AdSdkNoticeQueue {
  std::mutex mutex;
  std::vector<std::function<void()>> notices;
};

AdSdkNoticeQueue& adSdkNoticeQueue() {
  // Never destroyed: an SDK thread may still post while the process exits.
  static auto* queue = new AdSdkNoticeQueue;
  return *queue;
}

class AdSdkInboxPump : public engine::Subsystem {
 public:
  void OnFrame(engine::FramePhase phase, float) override {
    if (phase == engine::FramePhase::Input) AdSdkInbox::RunPosted();
  }
  void OnShutdown() override { AdSdkInbox::Clear(); }
};

}  // namespace

void AdSdkInbox::Post(std::function<void()> notice) {
  auto& q = adSdkNoticeQueue();
  std::lock_guard lock(q.mutex);
  q.notices.push_back(std::move(notice));
}

void AdSdkInbox::RunPosted() {
  // The notices run after the lock is released, so one that calls Post neither deadlocks nor grows
  // the vector being walked.
  std::vector<std::function<void()>> due;
  {
    auto& q = adSdkNoticeQueue();
    std::lock_guard lock(q.mutex);
    due.swap(q.notices);
  }
  for (auto& notice : due) notice();
}

void AdSdkInbox::Clear() {
  auto& q = adSdkNoticeQueue();
  std::lock_guard lock(q.mutex);
  q.notices.clear();
}

REGISTER_SUBSYSTEM(AdSdkInboxPump, 91);
