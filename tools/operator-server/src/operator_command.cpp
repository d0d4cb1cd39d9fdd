/*
 * Picks the command by its first word and argument count, so a known word with the wrong number of
 * arguments ends at "unknown command". Each branch checks its arguments before it writes to the
 * store, then leaves one line in `out` and returns 0 or 1. Times are the system clock plus the
 * shift kept in the store, so a command is dated by the server's moved day, not the machine's.
 */
#include "operator_command.h"

#include <filesystem>

#include "clock.h"
#include "fields.h"
#include "store.h"

namespace opserver {

int RunOperatorCommand(const Settings& settings, const std::string& dataDir,
                       const std::vector<std::string>& args, std::string* out) {
  const std::string db = (std::filesystem::path(dataDir) / "operator.db").string();
  // Only an existing store: a typo in the folder must not create an empty one.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(db, ec)) {
    *out = "no database in " + dataDir;
    return 1;
  }
  Store store;
  if (!store.Open(db, out)) return 1;
  if (args.size() == 2 && args[0] == "move-days") {
    auto days = ParseInt(args[1]);
    // Bounding the days first keeps the product below within 36500 * 86400 = 3153600000 seconds
    // either way.
    if (!days || *days < -36500 || *days > 36500) {
      *out = "move-days needs a whole number of days";
      return 1;
    }
    if (!store.MoveClock(*days * 86400)) {
      *out = "cannot write the clock";
      return 1;
    }
    // The shift is read after the move, so the operator sees the time that now applies.
    int64_t now = SystemNow() + store.ClockShift();
    *out = "server time now " + TimeText(now, settings.utcOffsetHours);
    return 0;
  }
  if (args.size() == 3 && args[0] == "credit-cash") {
    auto user = ParseInt(args[1]);
    auto cash = ParseInt(args[2]);
    if (!user || !cash || *cash <= 0 || *cash > 1000000) {
      *out = "credit-cash needs an account id and 1 to 1000000 cents";
      return 1;
    }
    int64_t now = SystemNow() + store.ClockShift();
    // Both parts come from one `now`, so the text and the day number cannot fall on different
    // sides of midnight.
    Moment moment{TimeText(now, settings.utcOffsetHours), DayNumber(now, settings.utcOffsetHours)};
    auto result = store.OperatorCredit(*user, static_cast<int>(*cash), moment);
    if (!result.ok()) {
      *out = "refused " + std::to_string(result.code) + " " + result.content;
      return 1;
    }
    *out = "cash balance of " + args[1] + " now " + std::to_string(result.value->cashBalance);
    return 0;
  }
  if (args.size() == 2 && (args[0] == "ship-order" || args[0] == "ship-service-order")) {
    auto id = ParseInt(args[1]);
    if (!id || *id <= 0) {
      *out = args[0] + " needs an order id";
      return 1;
    }
    int64_t now = SystemNow() + store.ClockShift();
    auto shipped = args[0] == "ship-order"
                       ? store.ShipGoodOrder(*id, Moment{TimeText(now, settings.utcOffsetHours),
                                                         DayNumber(now, settings.utcOffsetHours)})
                       : store.ShipShopOrder(*id);
    // A repeat is no failure: the value is then false, the text says "already shipped" and the
    // result is still 0.
    if (!shipped.ok()) {
      *out = shipped.code == 404 ? "no order " + args[1] : "cannot write the order";
      return 1;
    }
    *out = "order " + args[1] + (*shipped.value ? " shipped" : " was already shipped");
    return 0;
  }
  *out = "unknown command";
  return 1;
}

}  // namespace opserver
