// Holds the host activity: when created it registers the game's listener with the activity, and it
// offers the activity's own three ad calls. A failed call is logged and reported to the caller.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "platform/android/AndroidSDKListener.h"

class AndroidGameBridge : public engine::Component {
 public:
  static engine::Ref<AndroidGameBridge> Instance;           ///< the live bridge
  std::unique_ptr<AndroidSDKListener> _androidSdkListener;  ///< the listener registered with the activity
  bool gamePlayerActivity = false;                          ///< the host gave an activity

  /// Keeps its object across scene changes, creates the listener and registers it with the activity.
  void Awake() override;
  void OnDestroy() override;

  /// The activity's rewarded video; false when the call failed.
  bool ShowReward();
  /// The activity's full-screen video; false when the call failed.
  bool ShowFull();
  /// The activity's "more games" screen; false when the call failed.
  bool ShowGameMore();
};
