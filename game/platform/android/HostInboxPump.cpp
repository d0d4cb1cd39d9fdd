// Hands what the host sent since the last frame to the game at the start of a frame: JSON results to
// AndroidNativeCallback, listener notices to AndroidSDKListener.
#include "engine/core/engine.h"
#include "platform/HostInbox.h"
#include "platform/android/AndroidNativeCallback.h"
#include "platform/android/AndroidSDKListener.h"

namespace {

class HostInboxPump : public engine::Subsystem {
 public:
  void OnFrame(engine::FramePhase phase, float) override {
    if (phase != engine::FramePhase::Input) return;
    for (const HostMessage& m : HostInbox::Take()) {
      if (m.kind == HostMessage::Kind::Result)
        AndroidNativeCallback::HandleResult(m.text);
      else
        AndroidSDKListener::OnNotice(m.text);
    }
  }
};

}  // namespace

REGISTER_SUBSYSTEM(HostInboxPump, 90);
