// The operator's own commands on a data folder, run from the command line and never reachable over
// HTTP: move the server's day on (to show a sign-in series or a restarted series), credit cash to a
// player (to show a withdrawal) and mark an order shipped. A running server sees the change at its
// next request.
#pragma once

#include <string>
#include <vector>

#include "settings.h"

namespace opserver {

/// Runs one command on the database in `dataDir` (which must exist):
///   {"move-days", N}             moves the clock on by N days (negative: back)
///   {"credit-cash", USERID, N}   credits N cents to the account USERID
///   {"ship-order", ID}           marks the account server's goods order ID shipped
///   {"ship-service-order", ID}   marks the goods-order service's order ID shipped
/// Returns 0 on success with a line for the operator in `out`, else 1 with the reason in `out`.
int RunOperatorCommand(const Settings& settings, const std::string& dataDir,
                       const std::vector<std::string>& args, std::string* out);

}  // namespace opserver
