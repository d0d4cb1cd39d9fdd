// The account server's routes below "/v1": login, profile, tasks, balances, sign-in and withdrawal.
#pragma once

#include <httplib.h>

#include "context.h"

namespace opserver {

/// Registers the account routes on `server`; `ctx` must outlive it.
void AddAccountRoutes(httplib::Server& server, Context& ctx);

/// The sign-in task code the game queries and signs under.
inline constexpr const char* kSignTaskCode = "6000";

}  // namespace opserver
