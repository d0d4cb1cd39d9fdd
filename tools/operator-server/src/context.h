// What every route handler shares: settings, store, clock and the server's own address.
#pragma once

#include <string>

#include "clock.h"
#include "settings.h"
#include "store.h"

namespace opserver {

/// Shared by the route handlers for the server's lifetime.
struct Context {
  Settings settings;    ///< loaded at start, never changed
  Store store;          ///< the database
  Clock clock;          ///< "now" in Unix seconds
  std::string dataDir;  ///< folder of the database and of optional document overrides
  std::string base;     ///< "http://127.0.0.1:PORT", prefixed to picture paths beginning with "/"

  /// The current moment in the server's calendar.
  Moment Now() {
    // The operator command moves the day for demonstrations; the shift lives in the data folder.
    int64_t now = clock() + store.ClockShift();
    return Moment{TimeText(now, settings.utcOffsetHours), DayNumber(now, settings.utcOffsetHours)};
  }
};

}  // namespace opserver
