// The Tencent MTA statistics facade: it serves the online parameter "IAD_DEFAULT" and passes events
// on. Every call does nothing (or gives the default) until the service has started after the
// agreement. It lives on its own object "MTAAPI" that survives scene changes.
#pragma once

#include <string>

#include "analytics/AnalyticsService.h"
#include "engine/core/object.h"

class MTAAPI : public AnalyticsService {
 public:
  static engine::Ref<MTAAPI> instance;  ///< the live facade
  bool bInited = false;                 ///< the service runs

  /// The live facade; without one, creates the object "MTAAPI" carrying it.
  static MTAAPI* getInstance();

  /// A custom key-value event.
  void SendEvent(const std::string& actionID, const AnalyticsParams& paramDic);
  /// One parameter keyed by `actionId` itself with `value`.
  void SendEvent(const std::string& actionId, const std::string& value);
  /// One parameter keyed by `actionId`, the integer as decimal text.
  void SendEvent(const std::string& actionId, int value);
  /// The service's online parameter `key`; `defaultValue` while the service is not running or has
  /// none (the desktop stand-in has no online parameters).
  std::string GetCustomProperty(const std::string& key, const std::string& defaultValue) const;
  void PrintLog(const std::string& tagName, const std::string& log, int logLevel);  ///< pass-through
  void TrackBeginPage(const std::string& pageName);                                 ///< pass-through
  void TrackEndPage(const std::string& pageName);                                   ///< pass-through

 protected:
  const char* ServiceName() const override { return "MTA"; }
  bool ClaimInstance() override;
  void ReleaseInstance() override;
  void OnServiceStarted() override;
};
