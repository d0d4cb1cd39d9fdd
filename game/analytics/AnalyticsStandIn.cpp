/*
 * Turns a reported event id into one debug log line, keeping no state.
 */
#include "analytics/AnalyticsStandIn.h"

#include "engine/core/log.h"

void RecordAnalyticsEvent(std::string_view eventId) { engine::Log::Debug("analytics:", eventId); }
