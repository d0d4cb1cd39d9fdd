// The server's data in one SQLite file (WAL journal): players, balances and their transactions,
// sign-in series, goods and both kinds of goods orders. Every statement is parameterised; every
// change that touches a balance runs in one immediate transaction, so concurrent credits never lose
// an update.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "settings.h"

struct sqlite3;

namespace opserver {

/// Result of a store operation that can be refused: a value, or a reply code and a short text.
template <class T>
struct Outcome {
  std::optional<T> value;  ///< set on success
  int code = 200;          ///< reply code; 200 on success
  std::string content;     ///< short text for the player when refused

  /// True when the operation succeeded.
  bool ok() const { return value.has_value(); }
  /// A refusal with its code and text.
  static Outcome Fail(int code, std::string content) {
    return Outcome{std::nullopt, code, std::move(content)};
  }
  /// A success.
  static Outcome Ok(T v) { return Outcome{std::move(v), 200, {}}; }
};

/// One player's account row.
struct UserRecord {
  int64_t id = 0;  ///< account id (sent as text)
  std::string openId, unionId, nickName, headUrl;
  std::string province, city, county, alipayId, phoneNum, status;
  std::string createTime, updateTime;
  int sex = 0, userType = 0;
  int cashBalance = 0;       ///< cents
  int pointBalance = 0;      ///< points
  int signSerialDay = 0;     ///< days in the series as of the last sign-in
  int64_t lastSignDay = -1;  ///< day number of the last sign-in, -1 for never
  int rank = 1;              ///< current level kept for the game
};

/// Changes to a player's profile; unset members stay as they are.
struct ProfilePatch {
  std::optional<int> sex;
  std::optional<std::string> province, city, county, alipayId, phoneNum;
  std::optional<int> rank;
};

/// One cash movement: a credit (positive) or a withdrawal (negative).
struct CashTrans {
  int64_t id = 0, userId = 0;
  int sum = 0;         ///< cents, signed
  int balanceNow = 0;  ///< cash balance after the movement
  int days = 0;        ///< sign-in days the withdrawn tier asked for
  std::string source, taskCode, taskDesc, withdrawType, transSerialNum, createTime, updateTime;
};

/// One points movement (credits and goods payments).
struct PointTrans {
  int64_t id = 0, userId = 0;
  int sum = 0;         ///< points, signed
  int balanceNow = 0;  ///< points balance after the movement
  std::string source, taskCode, taskDesc, createTime, updateTime, desc;
};

/// A good as stored, with its times.
struct GoodRecord {
  GoodSeed good;                       ///< catalogue fields
  std::string createTime, updateTime;  ///< when it was first and last written
};

/// An order for a good paid with account points.
struct GoodOrder {
  int64_t id = 0, userId = 0, goodId = 0;
  std::string goodName, goodPicture, goodDetail, orderId, name, phoneNum, address;
  std::string expressCompany, expressNum, shipStatus, createTime, updateTime;
  int count = 0, amount = 0, freight = 0;
};

/// An order placed through the goods-order service (points kept on the device).
struct ShopOrder {
  int64_t id = 0;
  std::string userId;  ///< the device's player id
  GoodRecord product;  ///< the good as the catalogue has it now
  std::string addressee, address, phone, expressInfo, createdTime;
  int status = 0;  ///< 0 not shipped, 1 shipped
};

/// One page of a list.
template <class T>
struct Page {
  int pageIndex = 1, pageSum = 0, pageSize = 0, recordSum = 0;
  std::vector<T> records;
};

/// "Now" as the store writes it.
struct Moment {
  std::string text;  ///< "yyyy-MM-dd HH:mm:ss"
  int64_t day = 0;   ///< day number in the server's calendar
};

/// The SQLite store. Safe to call from several threads at once.
class Store {
 public:
  Store() = default;
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  /// Opens or creates the database file and its tables; false with a reason in `error` on failure.
  bool Open(const std::string& path, std::string* error);

  /// Writes the catalogue (new goods added, existing ones updated, goods no longer in it off sale).
  bool SeedGoods(const std::vector<GoodSeed>& goods, const Moment& now);

  /// Finds or creates the player with this WeChat id and gives them a new session token hash.
  Outcome<UserRecord> Login(const std::string& openId, const std::string& tokenHash, const Moment& now);

  /// True when `tokenHash` is the hash of the player's current token.
  bool TokenMatches(int64_t userId, const std::string& tokenHash);

  /// The player, if the id exists.
  std::optional<UserRecord> FindUser(int64_t userId);

  /// Applies profile changes and returns the updated player.
  Outcome<UserRecord> UpdateProfile(int64_t userId, const ProfilePatch& patch, const Moment& now);

  /// Credits points and cash under a task within its credit limit (amounts and how often: 403 over
  /// the amounts or for a task the game may not credit, 409 once the count is used up); returns the
  /// player with the new balances.
  Outcome<UserRecord> AddBalance(int64_t userId, const TaskDef& task, int points, int cash,
                                 const Moment& now);

  /// Signs the player in for `now.day`, continuing the series from yesterday or starting it anew,
  /// and credits the task's points. Refused when already signed in that day.
  Outcome<UserRecord> SignIn(int64_t userId, const TaskDef& task, const Moment& now);

  /// Withdraws a tier's amount from the cash balance when the balance and the sign-in series allow it;
  /// `once` refuses a tier that the player already withdrew.
  Outcome<CashTrans> Withdraw(int64_t userId, const WithdrawTier& tier, const std::string& withdrawType,
                              bool once, const Moment& now);

  /// Seconds the operator moved the server's clock on (0 when never moved).
  int64_t ClockShift();
  /// Moves the server's clock on by `seconds` (negative moves it back); false on a store failure.
  bool MoveClock(int64_t seconds);
  /// Credits `cash` cents to the player `userId` (operator demonstrations): 404 for an unknown
  /// player, 400 for an amount that is not positive or does not fit.
  Outcome<UserRecord> OperatorCredit(int64_t userId, int cash, const Moment& now);

  /// Create time of the player's latest transaction under this task code, if any.
  std::optional<std::string> LastTransTime(int64_t userId, const std::string& taskCode);

  /// A page of the player's cash movements, newest first; only withdrawals when `withdrawalsOnly`.
  Page<CashTrans> CashPage(int64_t userId, bool withdrawalsOnly, int page, int pageSize);

  /// A page of the player's points movements, newest first.
  Page<PointTrans> PointPage(int64_t userId, int page, int pageSize);

  /// A page of the goods on sale in position order.
  Page<GoodRecord> GoodsPage(int page, int pageSize);

  /// Every good on sale in position order.
  std::vector<GoodRecord> AllGoods();

  /// Orders `count` of a good paid with the player's points, which are taken at once.
  Outcome<GoodOrder> OrderGood(int64_t userId, int64_t goodId, const std::string& name,
                               const std::string& phoneNum, int count, const std::string& address,
                               const Moment& now);

  /// Marks an account order shipped (shipStatus "1"): true when it was not shipped before; 404 for
  /// an unknown order.
  Outcome<bool> ShipGoodOrder(int64_t orderId, const Moment& now);

  /// Marks a goods-order service order shipped (status 1), as ShipGoodOrder.
  Outcome<bool> ShipShopOrder(int64_t orderId);

  /// The player's goods orders, newest first.
  std::vector<GoodOrder> GoodOrders(int64_t userId);

  /// Records an order of the goods-order service (no points are involved on this side).
  Outcome<ShopOrder> OrderShop(const std::string& deviceUser, int64_t productId, const std::string& name,
                               const std::string& phone, const std::string& address, const Moment& now);

  /// The device player's goods-order service orders, newest first.
  std::vector<ShopOrder> ShopOrders(const std::string& deviceUser);

 private:
  bool Exec(const char* sql);
  std::optional<UserRecord> LoadUser(int64_t userId);
  bool AddMissingColumns();
  std::optional<GoodRecord> LoadGoodOnSale(int64_t goodId);
  int64_t InsertPointTrans(int64_t userId, int sum, int balance, const std::string& source,
                           const TaskDef& task, const Moment& now);
  int64_t InsertCashTrans(const CashTrans& trans);

  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};

}  // namespace opserver
