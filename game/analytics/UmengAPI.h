// The Umeng analytics facade. Nothing in the game calls it; like the others it starts only after the
// agreement for the running version, and only if an object "UmengAPI" is placed.
#pragma once

#include <map>
#include <string>

#include "analytics/AnalyticsService.h"
#include "engine/core/object.h"

class UmengAPI : public AnalyticsService {
 public:
  static engine::Ref<UmengAPI> instance;  ///< the live facade

  /// The live facade; without one, creates the object "UmengAPI" carrying it.
  static UmengAPI* getInstance();

  void StartLevel(const std::string& level);   ///< the service's level start
  void FinishLevel(const std::string& level);  ///< the service's level finish
  void SendEventByLabel(const std::string& eventId, const std::string& label);  ///< a labelled event
  void SendEvent(const std::string& eventId);                                   ///< a plain event
  /// One attribute "valueInt" holding the text.
  void SendEvent(const std::string& eventId, const std::string& value);
  /// One attribute "valueInt" holding the integer as decimal text.
  void SendEvent(const std::string& eventId, int value);
  /// Text attributes, unchanged.
  void SendEvent(const std::string& eventId, const std::map<std::string, std::string>& attributes);

 protected:
  const char* ServiceName() const override { return "Umeng"; }
  bool ClaimInstance() override;
  void ReleaseInstance() override;
  void OnServiceStarted() override;
};
