// The TalkingData game-analytics facade: every user-action event of the game goes through it. It lives
// on its own object "TalkingDataAPI" that survives scene changes and starts after the agreement.
#pragma once

#include <string>

#include "analytics/AnalyticsService.h"
#include "engine/core/object.h"

class TalkingDataAPI : public AnalyticsService {
 public:
  static engine::Ref<TalkingDataAPI> instance;  ///< the live facade
  bool hasInited = false;                       ///< the service runs
  bool account = false;                         ///< this device is registered as the service's account
  int accountLevel = 0;                         ///< the account's level (SetLevel)

  /// The live facade; without one, creates the object "TalkingDataAPI" carrying it.
  static TalkingDataAPI* getInstance();

  /// `paramDic` goes to the service when it runs; dropped otherwise.
  void SendEvent(const std::string& actionID, const AnalyticsParams& paramDic);
  /// One parameter "valueStr" = `value`.
  void SendEvent(const std::string& actionId, const std::string& value);
  /// One parameter "valueInt" = `value` (a number).
  void SendEvent(const std::string& actionId, int value);
  /// Sets the account's level when the account exists.
  void SetLevel(int level);

 protected:
  const char* ServiceName() const override { return "TalkingData"; }
  bool ClaimInstance() override;
  void ReleaseInstance() override;
  void OnServiceStarted() override;
};
