// Names of the MTA service's online parameters.
#pragma once

class MTAOnlineParams {
 public:
  static constexpr const char* MARKET_AUDIT = "MARKET_AUDIT";  ///< audit flag (nothing reads it)
};
