// Small thread-safe logger: one "label value" line per event on stderr.
#pragma once

#include <string_view>

namespace opserver {

/// Turns debug lines on or off (error lines are always written).
void SetDebugLog(bool on);

/// Writes a debug line "label value" when debug lines are on.
void LogDebug(std::string_view label, std::string_view value);

/// Writes an error line "label value".
void LogError(std::string_view label, std::string_view value);

}  // namespace opserver
