// The energy restore timer: one point comes back every restore period of play while the bar is
// below the ceiling, and time spent in the background (or between a quit and the next start) is paid
// out in whole periods on return. One per game; it creates its own object on first use.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event_bus.h"

class SettingTimer : public engine::Component {
 public:
  static engine::Ref<SettingTimer> Instance;  ///< the live timer

  /// The live timer, or a new one on a new root object "SettingTimer" (kept across scene changes).
  static SettingTimer* getInstance();

  double lastTime = 0;  ///< engine time (s) at which the current period was (re)started
  int remainTime = 0;   ///< seconds the current period had left at `lastTime`

  /// Becomes the instance; a later duplicate destroys itself.
  void Awake() override;
  /// Starts counting when the bar is below the ceiling, then pays out the time since the last
  /// pause or quit (the start of a run is a return from the background).
  void Start() override;
  /// Pays a point when the period has run out, otherwise stores the seconds left.
  void Update() override;
  /// Ends the subscription and forgets the instance.
  void OnDestroy() override;
  /// Stores the pause time going to the background; pays out the background time coming back.
  void OnApplicationPause(bool paused) override;
  /// Stores the quit time.
  void OnApplicationQuit() override;

  /// (Re)starts the current period from the stored seconds left (a full period when none).
  void StartTimer();
  /// "ENERGY_CHANGED_ADD": restarts the period while the bar is below the ceiling.
  void CheckTimer(const engine::EventData& message);

 private:
  void PayBackgroundTime();
  bool bCounting = false;  // a period runs (false while the bar is full)
  // What the last frame that looked saw: the store's change count, and the seconds left it stored
  // (-1: none, the bar was full).
  uint64_t seenChanges_ = UINT64_MAX;
  int storedSeconds_ = -1;
};
