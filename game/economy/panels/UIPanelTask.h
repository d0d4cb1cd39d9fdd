// The task panel ("PanelTask"): a seven-day sign-in series kept on the device, each day paid in
// energy after a rewarded video, and an extra video worth one energy point at any time.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "shell/DateUtil.h"

class UIPanelTaskSignItem;

class UIPanelTask : public engine::Component {
 public:
  int signNum = 0;                    ///< days signed in the current series, 0 to 7
  DateTime today;                     ///< local date-time of the last refresh
  DateTime signData;                  ///< local date-time of the last sign-in (year 1: never)
  engine::Ref<engine::Node> btnSign;  ///< shown only when today is not signed yet
  std::vector<engine::Ref<UIPanelTaskSignItem>> itemArraySevenDays;  ///< day 1 first
  std::vector<int> arrayDayReard{1, 1, 1, 2, 2, 2, 3};               ///< energy per day of the series
  bool isRewardTake = false;                                         ///< not used

  /// Refreshes and shows the banner.
  void OnEnable() override;
  /// Hides the banner.
  void OnDisable() override;
  /// Back from the background: the day may have turned.
  void OnApplicationPause(bool paused) override;

  /// The reset check, then the button and the seven cells.
  void Refresh();
  /// Today's day of the series, paid after a rewarded video.
  void OnBtnGetRewordClick();
  /// One energy point after a rewarded video, any number of times.
  void ClickGetRewordOnce();
  /// Hides the panel.
  void ClickClose();

  /// Pays today's day once: refused (false, nothing changes) when today is paid already or the
  /// series is outside its seven days. A reward notice that comes twice pays once.
  static bool PayToday(const std::vector<int>& rewards);

 private:
  static void ResetCheck(const DateTime& now);
};
