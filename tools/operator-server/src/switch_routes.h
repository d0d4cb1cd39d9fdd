// The switch-config server: the switch list and the ad weight document, fetched with GET.
#pragma once

#include <httplib.h>

#include "context.h"

namespace opserver {

/// Path of the switch list document.
inline constexpr const char* kSwitchListPath = "/config/switch_list.json";
/// Path of the ad weight document.
inline constexpr const char* kAdConfigPath = "/config/ad_config.json";

/// Registers both documents. Each is read from the data folder ("switch_list.json", "ad_config.json")
/// on every request when that file exists and holds the right kind of JSON, else taken from the settings.
/// The "random" query parameter only defeats caches and is ignored.
void AddSwitchRoutes(httplib::Server& server, Context& ctx);

}  // namespace opserver
