// Until the analytics facade is built, the user-action events that panels report come here and are
// logged, one "analytics:" line each; the facade takes this one function over.
#pragma once

#include <string_view>

/// Reports the user action `eventId` (a name of the event catalogue).
void RecordAnalyticsEvent(std::string_view eventId);
