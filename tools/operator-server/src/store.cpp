/*
 * Keeps users, balances, ledgers, goods and orders in one SQLite database. The Store methods meant
 * for callers lock mutex_ and work through the single connection db_; helpers such as LoadUser and
 * InsertCashTrans take no lock and rely on their caller holding it. Methods that change a balance
 * open a Txn, load the user, check the rules, write the balance and the matching ledger row, and
 * commit last, so an early return undoes the whole step. Stmt wraps a prepared query, and the Read
 * functions turn its columns into records by position. Open must succeed before the other calls.
 */
#include "store.h"

#include <sqlite3.h>

#include <limits>
#include <utility>

#include "log.h"

namespace opserver {
namespace {

constexpr int kBusy = 500;
constexpr const char* kBusyText = "服务器繁忙";

// One prepared statement; values are bound in order with Bind().
class Stmt {
 public:
  Stmt(sqlite3* db, const char* sql) : db_(db) {
    // A failed prepare leaves stmt_ null. Bind then does nothing, Row and Run return false and
    // failed() reports it, so callers can chain binds without checking first.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      LogError("sqlite prepare:", sqlite3_errmsg(db));
      stmt_ = nullptr;
    }
  }
  ~Stmt() { sqlite3_finalize(stmt_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  // Placeholders count from 1, so the index is raised before each bind. There is no reset, so one
  // Stmt serves one set of values.
  Stmt& Bind(int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, ++index_, value);
    return *this;
  }
  Stmt& Bind(int value) { return Bind(int64_t{value}); }
  // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so a temporary such as the
  // nickname built in Login may be gone by the time the statement runs.
  Stmt& Bind(const std::string& value) {
    if (stmt_)
      sqlite3_bind_text(stmt_, ++index_, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
  }

  // True while a row is available.
  bool Row() {
    if (!stmt_) return false;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    // False means both "no more rows" and "step failed"; a caller that must tell them apart asks
    // failed() afterwards.
    if (rc != SQLITE_DONE) Fail();
    return false;
  }
  // Runs a statement that returns no rows.
  bool Run() {
    if (!stmt_) return false;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    Fail();
    return false;
  }
  bool failed() const { return stmt_ == nullptr || failed_; }

  int64_t Int(int col) { return sqlite3_column_int64(stmt_, col); }
  int Int32(int col) { return sqlite3_column_int(stmt_, col); }
  std::string Text(int col) {
    const auto* text = sqlite3_column_text(stmt_, col);
    // SQL NULL comes back as a null pointer and becomes an empty string; LastTransTime and the
    // outer join in ShopOrders depend on that.
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt_, col))
                : std::string();
  }

 private:
  void Fail() {
    failed_ = true;
    LogError("sqlite step:", sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int index_ = 0;
  bool failed_ = false;
};

// Immediate transaction: rolled back unless committed.
class Txn {
 public:
  // IMMEDIATE takes the write lock at the start, so what the transaction reads cannot be changed
  // by another connection before it writes. If that fails, ok() is false and the destructor has
  // nothing to roll back.
  explicit Txn(sqlite3* db) : db_(db) {
    ok_ = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // Callers declare the Txn after the lock guard and before their statements. Destruction runs
  // backwards: statements are finalized, then the rollback runs, then the mutex is released.
  ~Txn() {
    if (ok_ && !done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  bool ok() const { return ok_; }
  bool Commit() {
    // Set before trying, because a failed COMMIT is rolled back right here and the destructor must
    // not do it a second time.
    done_ = true;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    LogError("sqlite commit:", sqlite3_errmsg(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }

 private:
  sqlite3* db_;
  bool ok_ = false;
  bool done_ = false;
};

// Each statement uses IF NOT EXISTS, so Open can run the whole script at every start. It creates
// what is absent but does not alter an existing table; a column added later needs a step in
// AddMissingColumns. sign_days holds one row per user and day, and operator_clock is held to a
// single row by its CHECK.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users(
  id INTEGER PRIMARY KEY,
  open_id TEXT NOT NULL UNIQUE,
  union_id TEXT NOT NULL DEFAULT '',
  token_hash TEXT NOT NULL DEFAULT '',
  nick_name TEXT NOT NULL DEFAULT '',
  head_url TEXT NOT NULL DEFAULT '',
  sex INTEGER NOT NULL DEFAULT 0,
  province TEXT NOT NULL DEFAULT '',
  city TEXT NOT NULL DEFAULT '',
  county TEXT NOT NULL DEFAULT '',
  alipay_id TEXT NOT NULL DEFAULT '',
  phone_num TEXT NOT NULL DEFAULT '',
  user_type INTEGER NOT NULL DEFAULT 0,
  status TEXT NOT NULL DEFAULT '1',
  cash_balance INTEGER NOT NULL DEFAULT 0,
  point_balance INTEGER NOT NULL DEFAULT 0,
  sign_serial_day INTEGER NOT NULL DEFAULT 0,
  last_sign_day INTEGER NOT NULL DEFAULT -1,
  level_rank INTEGER NOT NULL DEFAULT 1,
  create_time TEXT NOT NULL,
  update_time TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS point_trans(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  sum INTEGER NOT NULL,
  balance_now INTEGER NOT NULL,
  source TEXT NOT NULL,
  task_code TEXT NOT NULL,
  task_desc TEXT NOT NULL,
  create_time TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS point_trans_user ON point_trans(user_id, task_code);
CREATE TABLE IF NOT EXISTS credits(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  task_code TEXT NOT NULL,
  day INTEGER NOT NULL,
  point_sum INTEGER NOT NULL,
  cash_amount INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS credits_user ON credits(user_id, task_code, day);
CREATE TABLE IF NOT EXISTS sign_days(
  user_id INTEGER NOT NULL,
  day INTEGER NOT NULL,
  PRIMARY KEY(user_id, day));
CREATE TABLE IF NOT EXISTS operator_clock(
  id INTEGER PRIMARY KEY CHECK(id = 1),
  shift_seconds INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS cash_trans(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  sum INTEGER NOT NULL,
  balance_now INTEGER NOT NULL,
  days INTEGER NOT NULL DEFAULT 0,
  source TEXT NOT NULL,
  task_code TEXT NOT NULL,
  task_desc TEXT NOT NULL,
  withdraw_type TEXT NOT NULL DEFAULT '',
  trans_serial_num TEXT NOT NULL DEFAULT '',
  create_time TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS cash_trans_user ON cash_trans(user_id, task_code);
CREATE TABLE IF NOT EXISTS goods(
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  price INTEGER NOT NULL,
  freight INTEGER NOT NULL,
  poster TEXT NOT NULL,
  poster_big TEXT NOT NULL,
  desc_text TEXT NOT NULL,
  detail TEXT NOT NULL,
  detail_url TEXT NOT NULL,
  remark TEXT NOT NULL,
  type INTEGER NOT NULL,
  price_original INTEGER NOT NULL,
  position INTEGER NOT NULL,
  status INTEGER NOT NULL,
  create_time TEXT NOT NULL,
  update_time TEXT NOT NULL,
  on_sale INTEGER NOT NULL DEFAULT 1);
CREATE TABLE IF NOT EXISTS good_orders(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  good_id INTEGER NOT NULL,
  good_name TEXT NOT NULL,
  good_picture TEXT NOT NULL,
  good_detail TEXT NOT NULL,
  order_id TEXT NOT NULL DEFAULT '',
  name TEXT NOT NULL,
  phone_num TEXT NOT NULL,
  count INTEGER NOT NULL,
  amount INTEGER NOT NULL,
  address TEXT NOT NULL,
  express_company TEXT NOT NULL DEFAULT '',
  express_num TEXT NOT NULL DEFAULT '',
  ship_status TEXT NOT NULL DEFAULT '0',
  freight INTEGER NOT NULL,
  create_time TEXT NOT NULL,
  update_time TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS good_orders_user ON good_orders(user_id);
CREATE TABLE IF NOT EXISTS shop_orders(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id TEXT NOT NULL,
  product_id INTEGER NOT NULL,
  addressee TEXT NOT NULL,
  address TEXT NOT NULL,
  phone TEXT NOT NULL,
  express_info TEXT NOT NULL DEFAULT '',
  status INTEGER NOT NULL DEFAULT 0,
  created_time TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS shop_orders_user ON shop_orders(user_id);
)sql";

// Order matters: ReadUser fetches by position, so a column added or moved here must be added or
// moved there too. The goods, cash and order lists below are tied to their readers in the same
// way. token_hash is left out, so ReadUser does not load it.
constexpr const char* kUserColumns =
    "id, open_id, union_id, nick_name, head_url, sex, province, city, county, alipay_id, phone_num, "
    "user_type, status, cash_balance, point_balance, sign_serial_day, last_sign_day, level_rank, "
    "create_time, update_time";

UserRecord ReadUser(Stmt& s) {
  UserRecord u;
  u.id = s.Int(0);
  u.openId = s.Text(1);
  u.unionId = s.Text(2);
  u.nickName = s.Text(3);
  u.headUrl = s.Text(4);
  u.sex = s.Int32(5);
  u.province = s.Text(6);
  u.city = s.Text(7);
  u.county = s.Text(8);
  u.alipayId = s.Text(9);
  u.phoneNum = s.Text(10);
  u.userType = s.Int32(11);
  u.status = s.Text(12);
  u.cashBalance = s.Int32(13);
  u.pointBalance = s.Int32(14);
  u.signSerialDay = s.Int32(15);
  u.lastSignDay = s.Int(16);
  u.rank = s.Int32(17);
  u.createTime = s.Text(18);
  u.updateTime = s.Text(19);
  return u;
}

constexpr const char* kGoodColumns =
    "id, name, price, freight, poster, poster_big, desc_text, detail, detail_url, remark, type, "
    "price_original, position, status, create_time, update_time";

// first is the result column at which the goods columns begin: 0 for a plain goods query, 9 in
// ShopOrders, where nine order columns come before them.
GoodRecord ReadGood(Stmt& s, int first = 0) {
  GoodRecord r;
  GoodSeed& g = r.good;
  g.id = s.Int(first + 0);
  g.name = s.Text(first + 1);
  g.price = s.Int32(first + 2);
  g.freight = s.Int32(first + 3);
  g.poster = s.Text(first + 4);
  g.posterBig = s.Text(first + 5);
  g.desc = s.Text(first + 6);
  g.detail = s.Text(first + 7);
  g.detailUrl = s.Text(first + 8);
  g.remark = s.Text(first + 9);
  g.type = s.Int32(first + 10);
  g.priceOriginal = s.Int32(first + 11);
  g.position = s.Int32(first + 12);
  g.status = s.Int32(first + 13);
  r.createTime = s.Text(first + 14);
  r.updateTime = s.Text(first + 15);
  return r;
}

constexpr const char* kCashColumns =
    "id, user_id, sum, balance_now, days, source, task_code, task_desc, withdraw_type, trans_serial_num, "
    "create_time";

CashTrans ReadCash(Stmt& s) {
  CashTrans t;
  t.id = s.Int(0);
  t.userId = s.Int(1);
  t.sum = s.Int32(2);
  t.balanceNow = s.Int32(3);
  t.days = s.Int32(4);
  t.source = s.Text(5);
  t.taskCode = s.Text(6);
  t.taskDesc = s.Text(7);
  t.withdrawType = s.Text(8);
  t.transSerialNum = s.Text(9);
  t.createTime = s.Text(10);
  t.updateTime = t.createTime;
  return t;
}

constexpr const char* kOrderColumns =
    "id, user_id, good_id, good_name, good_picture, good_detail, order_id, name, phone_num, count, amount, "
    "address, express_company, express_num, ship_status, freight, create_time, update_time";

GoodOrder ReadOrder(Stmt& s) {
  GoodOrder o;
  o.id = s.Int(0);
  o.userId = s.Int(1);
  o.goodId = s.Int(2);
  o.goodName = s.Text(3);
  o.goodPicture = s.Text(4);
  o.goodDetail = s.Text(5);
  o.orderId = s.Text(6);
  o.name = s.Text(7);
  o.phoneNum = s.Text(8);
  o.count = s.Int32(9);
  o.amount = s.Int32(10);
  o.address = s.Text(11);
  o.expressCompany = s.Text(12);
  o.expressNum = s.Text(13);
  o.shipStatus = s.Text(14);
  o.freight = s.Int32(15);
  o.createTime = s.Text(16);
  o.updateTime = s.Text(17);
  return o;
}

// "a, b" with prefix "g." -> "g.a, g.b".
std::string Prefixed(const char* columns, const std::string& prefix) {
  std::string out = prefix;
  for (const char* c = columns; *c; ++c) {
    out.push_back(*c);
    // Each space starts a new name, so the list must have exactly one space after each comma and
    // none elsewhere.
    if (*c == ' ') out.append(prefix);
  }
  return out;
}

// Digits of a time text, "2024-05-01 09:30:00" -> "20240501093000".
std::string Digits(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out.push_back(c);
  return out;
}

template <class T>
Page<T> EmptyPage(int page, int pageSize, int recordSum) {
  Page<T> p;
  p.pageIndex = page;
  p.pageSize = pageSize;
  p.recordSum = recordSum;
  // Rounds up: 41 records at 20 per page give (41 + 19) / 20 = 3 pages, and 0 records give 0.
  // pageSize must be above 0, as it is the divisor.
  p.pageSum = (recordSum + pageSize - 1) / pageSize;
  return p;
}

// Balances are ints in the records, so a sum is formed in 64 bits and tested here before it is
// narrowed: 2147483647 fits, 2147483648 and -1 do not.
bool Fits(int64_t value) { return value >= 0 && value <= std::numeric_limits<int>::max(); }

}  // namespace

Store::~Store() {
  if (db_) sqlite3_close(db_);
}

bool Store::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  LogError("sqlite exec:", message ? message : "?");
  sqlite3_free(message);
  return false;
}

bool Store::Open(const std::string& path, std::string* error) {
  std::lock_guard lock(mutex_);
  // NOMUTEX turns off SQLite's own locking of the connection, which leaves mutex_ to keep threads
  // apart: db_ must be used while it is held.
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    if (error) *error = std::string("cannot open database: ") + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    // SQLite usually hands out a handle even when opening fails. It carries the error text and
    // must still be closed, so the message is copied first.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3_busy_timeout(db_, 5000);
  // The steps run left to right and stop at the first failure; the column check needs the tables
  // made by the schema. After a failure here the handle stays open and the destructor closes it.
  if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") || !Exec(kSchema) ||
      !AddMissingColumns()) {
    if (error) *error = std::string("cannot prepare database: ") + sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

bool Store::AddMissingColumns() {
  // Data folders written before goods could be taken off sale lack the column.
  bool hasOnSale = false;
  Stmt columns(db_, "SELECT name FROM pragma_table_info('goods')");
  while (columns.Row()) hasOnSale = hasOnSale || columns.Text(0) == "on_sale";
  // A query that broke off must not be read as "column absent".
  if (columns.failed()) return false;
  // A table just created by kSchema already has the column. In an older one the default of 1 puts
  // the existing goods on sale until SeedGoods sets the flags.
  return hasOnSale || Exec("ALTER TABLE goods ADD COLUMN on_sale INTEGER NOT NULL DEFAULT 1");
}

// Makes the goods table match the list in one transaction: all goods go off sale, then each listed
// one is inserted or updated with its own onSale flag. If a row fails, the rollback restores the
// previous catalogue.
bool Store::SeedGoods(const std::vector<GoodSeed>& goods, const Moment& now) {
  std::lock_guard lock(mutex_);
  Txn txn(db_);
  if (!txn.ok()) return false;
  // A good dropped from the catalogue stays in the store for the orders that name it, off sale.
  if (!Exec("UPDATE goods SET on_sale=0")) return false;
  for (const auto& g : goods) {
    // A known id is updated in place. create_time is not in the update list, so it keeps the time
    // of first insertion, while update_time moves with each seeding.
    Stmt s(db_,
           "INSERT INTO goods(id, name, price, freight, poster, poster_big, desc_text, detail, detail_url, "
           "remark, type, price_original, position, status, on_sale, create_time, update_time) "
           "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) ON CONFLICT(id) DO UPDATE SET name=excluded.name, "
           "price=excluded.price, freight=excluded.freight, poster=excluded.poster, "
           "poster_big=excluded.poster_big, desc_text=excluded.desc_text, detail=excluded.detail, "
           "detail_url=excluded.detail_url, remark=excluded.remark, type=excluded.type, "
           "price_original=excluded.price_original, position=excluded.position, status=excluded.status, "
           "on_sale=excluded.on_sale, update_time=excluded.update_time");
    s.Bind(g.id).Bind(g.name).Bind(g.price).Bind(g.freight).Bind(g.poster).Bind(g.posterBig).Bind(g.desc);
    s.Bind(g.detail).Bind(g.detailUrl).Bind(g.remark).Bind(g.type).Bind(g.priceOriginal).Bind(g.position);
    s.Bind(g.status).Bind(g.onSale ? 1 : 0).Bind(now.text).Bind(now.text);
    if (!s.Run()) return false;
  }
  return txn.Commit();
}

// Takes no lock; FindUser is the locking form. A missing user and a failed query both give an
// empty result, so callers cannot tell them apart.
std::optional<UserRecord> Store::LoadUser(int64_t userId) {
  std::string sql = std::string("SELECT ") + kUserColumns + " FROM users WHERE id=?";
  Stmt s(db_, sql.c_str());
  s.Bind(userId);
  if (s.Row()) return ReadUser(s);
  return std::nullopt;
}

std::optional<UserRecord> Store::FindUser(int64_t userId) {
  std::lock_guard lock(mutex_);
  return LoadUser(userId);
}

// Finds the account by openId or creates it, and stores the new token hash either way. An account
// holds one hash, so a login with a new token ends the session of the previous one.
Outcome<UserRecord> Store::Login(const std::string& openId, const std::string& tokenHash, const Moment& now) {
  std::lock_guard lock(mutex_);
  Txn txn(db_);
  if (!txn.ok()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  int64_t id = 0;
  {
    Stmt find(db_, "SELECT id FROM users WHERE open_id=?");
    find.Bind(openId);
    if (find.Row()) id = find.Int(0);
    // Without this check a failed lookup would look like a new openId and lead to an insert.
    if (find.failed()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  }
  if (id == 0) {
    // Ids go up from 100001: with an empty table COALESCE yields 100000, plus 1. That leaves 0
    // free as the "not found" mark above. The transaction already holds the write lock, so no
    // other login can take the same number.
    Stmt next(db_, "SELECT COALESCE(MAX(id), 100000) + 1 FROM users");
    if (!next.Row()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
    id = next.Int(0);
    Stmt add(db_,
             "INSERT INTO users(id, open_id, nick_name, token_hash, create_time, update_time) "
             "VALUES(?,?,?,?,?,?)");
    add.Bind(id).Bind(openId).Bind("玩家" + std::to_string(id)).Bind(tokenHash).Bind(now.text).Bind(now.text);
    if (!add.Run()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  } else {
    Stmt set(db_, "UPDATE users SET token_hash=?, update_time=? WHERE id=?");
    set.Bind(tokenHash).Bind(now.text).Bind(id);
    if (!set.Run()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  }
  // Read back inside the transaction so that the result includes the columns filled by schema
  // defaults.
  auto user = LoadUser(id);
  if (!user || !txn.Commit()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  return Outcome<UserRecord>::Ok(*user);
}

bool Store::TokenMatches(int64_t userId, const std::string& tokenHash) {
  std::lock_guard lock(mutex_);
  Stmt s(db_, "SELECT token_hash FROM users WHERE id=?");
  s.Bind(userId);
  // No such user and a failed query both count as a mismatch, which OpenSignedCall answers with
  // 401.
  if (!s.Row()) return false;
  std::string stored = s.Text(0);
  // Both are hex digests of equal length, so a plain compare leaks nothing about the token.
  return !stored.empty() && stored == tokenHash;
}

Outcome<UserRecord> Store::UpdateProfile(int64_t userId, const ProfilePatch& p, const Moment& now) {
  std::lock_guard lock(mutex_);
  Txn txn(db_);
  if (!txn.ok()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  auto user = LoadUser(userId);
  if (!user) return Outcome<UserRecord>::Fail(401, "请先登录");
  UserRecord u = *user;
  // Unset patch fields keep the loaded value, so the fixed UPDATE below can write all editable
  // columns. A field set to an empty text does overwrite the old one.
  if (p.sex) u.sex = *p.sex;
  if (p.province) u.province = *p.province;
  if (p.city) u.city = *p.city;
  if (p.county) u.county = *p.county;
  if (p.alipayId) u.alipayId = *p.alipayId;
  if (p.phoneNum) u.phoneNum = *p.phoneNum;
  if (p.rank) u.rank = *p.rank;
  u.updateTime = now.text;
  Stmt s(db_,
         "UPDATE users SET sex=?, province=?, city=?, county=?, alipay_id=?, phone_num=?, level_rank=?, "
         "update_time=? WHERE id=?");
  s.Bind(u.sex).Bind(u.province).Bind(u.city).Bind(u.county).Bind(u.alipayId).Bind(u.phoneNum).Bind(u.rank);
  s.Bind(u.updateTime).Bind(userId);
  if (!s.Run() || !txn.Commit()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  return Outcome<UserRecord>::Ok(u);
}

// Returns the new row's id, or 0 on failure; AUTOINCREMENT ids start at 1, so 0 cannot be a real
// one. It runs inside the caller's transaction, where a 0 must lead to a return without commit.
// balance is the value after the change.
int64_t Store::InsertPointTrans(int64_t userId, int sum, int balance, const std::string& source,
                                const TaskDef& task, const Moment& now) {
  Stmt s(db_,
         "INSERT INTO point_trans(user_id, sum, balance_now, source, task_code, task_desc, create_time) "
         "VALUES(?,?,?,?,?,?,?)");
  s.Bind(userId).Bind(sum).Bind(balance).Bind(source).Bind(task.taskCode).Bind(task.desc).Bind(now.text);
  return s.Run() ? sqlite3_last_insert_rowid(db_) : 0;
}

// Same contract as InsertPointTrans. t.id and t.updateTime are not written: the database assigns
// the id and the table has no update time.
int64_t Store::InsertCashTrans(const CashTrans& t) {
  Stmt s(
      db_,
      "INSERT INTO cash_trans(user_id, sum, balance_now, days, source, task_code, task_desc, withdraw_type, "
      "trans_serial_num, create_time) VALUES(?,?,?,?,?,?,?,?,?,?)");
  s.Bind(t.userId).Bind(t.sum).Bind(t.balanceNow).Bind(t.days).Bind(t.source).Bind(t.taskCode);
  s.Bind(t.taskDesc).Bind(t.withdrawType).Bind(t.transSerialNum).Bind(t.createTime);
  return s.Run() ? sqlite3_last_insert_rowid(db_) : 0;
}

// Credits a task reward. The credits table counts the claims, while the point and cash ledgers
// record the amounts. The order is limits, claim count, claim row, balance, ledgers, commit; a
// refusal on the way returns before the commit and so leaves no trace.
Outcome<UserRecord> Store::AddBalance(int64_t userId, const TaskDef& task, int points, int cash,
                                      const Moment& now) {
  std::lock_guard lock(mutex_);
  Txn txn(db_);
  if (!txn.ok()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  auto user = LoadUser(userId);
  if (!user) return Outcome<UserRecord>::Fail(401, "请先登录");
  // Counted inside the transaction: concurrent credits cannot all see the same count.
  const CreditLimit& limit = task.credit;
  if (limit.period == CreditPeriod::Never) return Outcome<UserRecord>::Fail(403, "该任务不能领取");
  if (points > limit.maxPointSum || cash > limit.maxCashAmount)
    return Outcome<UserRecord>::Fail(403, "奖励超出上限");
  // The daily form counts today's claims, the other form all claims so far. The third placeholder
  // exists just in the daily text, hence the same condition on the bind of now.day.
  Stmt count(db_, limit.period == CreditPeriod::Day
                      ? "SELECT COUNT(*) FROM credits WHERE user_id=? AND task_code=? AND day=?"
                      : "SELECT COUNT(*) FROM credits WHERE user_id=? AND task_code=?");
  count.Bind(userId).Bind(task.taskCode);
  if (limit.period == CreditPeriod::Day) count.Bind(now.day);
  if (!count.Row()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  // With times = 3, counts 0, 1 and 2 pass and the fourth claim is refused.
  if (count.Int(0) >= limit.times)
    return Outcome<UserRecord>::Fail(409, limit.period == CreditPeriod::Day ? "今日已领完" : "已领取");
  Stmt credit(db_, "INSERT INTO credits(user_id, task_code, day, point_sum, cash_amount) VALUES(?,?,?,?,?)");
  // The row is written even when both amounts are 0, so such a claim still uses up one of the
  // allowed times.
  credit.Bind(userId).Bind(task.taskCode).Bind(now.day).Bind(points).Bind(cash);
  if (!credit.Run()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  int64_t newPoints = int64_t{user->pointBalance} + points;
  int64_t newCash = int64_t{user->cashBalance} + cash;
  // The claim row is already inserted at this point; the rollback removes it, so an overflow does
  // not use up the claim.
  if (!Fits(newPoints) || !Fits(newCash)) return Outcome<UserRecord>::Fail(400, "余额超出上限");
  Stmt s(db_, "UPDATE users SET point_balance=?, cash_balance=?, update_time=? WHERE id=?");
  s.Bind(newPoints).Bind(newCash).Bind(now.text).Bind(userId);
  if (!s.Run()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  if (points > 0 && InsertPointTrans(userId, points, static_cast<int>(newPoints), "task", task, now) == 0)
    return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  if (cash > 0) {
    CashTrans t;
    t.userId = userId;
    t.sum = cash;
    t.balanceNow = static_cast<int>(newCash);
    t.source = "task";
    t.taskCode = task.taskCode;
    t.taskDesc = task.desc;
    t.createTime = now.text;
    if (InsertCashTrans(t) == 0) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  }
  if (!txn.Commit()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  user->pointBalance = static_cast<int>(newPoints);
  user->cashBalance = static_cast<int>(newCash);
  user->updateTime = now.text;
  return Outcome<UserRecord>::Ok(*user);
}

// Records one sign-in per user and day, extends or restarts the run of days, and credits the
// task's points, all in one transaction.
Outcome<UserRecord> Store::SignIn(int64_t userId, const TaskDef& task, const Moment& now) {
  std::lock_guard lock(mutex_);
  Txn txn(db_);
  if (!txn.ok()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  auto user = LoadUser(userId);
  if (!user) return Outcome<UserRecord>::Fail(401, "请先登录");
  if (user->lastSignDay == now.day) return Outcome<UserRecord>::Fail(409, "今日已签到");
  // The day's key is written in the credit's own transaction: a second sign-in of the same day
  // cannot pass, whatever the users row says.
  Stmt key(db_, "INSERT OR IGNORE INTO sign_days(user_id, day) VALUES(?,?)");
  key.Bind(userId).Bind(now.day);
  if (!key.Run()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  // INSERT OR IGNORE succeeds on a duplicate key but changes 0 rows, so the change count tells a
  // repeat, not the return value. It must be read before another write runs on this connection.
  if (sqlite3_changes(db_) != 1) return Outcome<UserRecord>::Fail(409, "今日已签到");
  // A sign-in on the day right after the last one extends the run: last day 99, run 4, today 100
  // gives 5. With last day 98 it starts again at 1.
  int serial = user->lastSignDay == now.day - 1 ? user->signSerialDay + 1 : 1;
  int64_t newPoints = int64_t{user->pointBalance} + task.pointSum;
  if (!Fits(newPoints)) return Outcome<UserRecord>::Fail(400, "余额超出上限");
  Stmt s(db_,
         "UPDATE users SET sign_serial_day=?, last_sign_day=?, point_balance=?, update_time=? WHERE id=?");
  s.Bind(serial).Bind(now.day).Bind(newPoints).Bind(now.text).Bind(userId);
  if (!s.Run()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  if (task.pointSum > 0 &&
      InsertPointTrans(userId, task.pointSum, static_cast<int>(newPoints), "sign", task, now) == 0)
    return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  if (!txn.Commit()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  user->signSerialDay = serial;
  user->lastSignDay = now.day;
  user->pointBalance = static_cast<int>(newPoints);
  user->updateTime = now.text;
  return Outcome<UserRecord>::Ok(*user);
}

// Debits the cash balance by one tier and records the withdrawal in the ledger. once limits the
// tier to a single use per user, judged by an earlier cash_trans row with its task code.
Outcome<CashTrans> Store::Withdraw(int64_t userId, const WithdrawTier& tier, const std::string& withdrawType,
                                   bool once, const Moment& now) {
  std::lock_guard lock(mutex_);
  Txn txn(db_);
  if (!txn.ok()) return Outcome<CashTrans>::Fail(kBusy, kBusyText);
  auto user = LoadUser(userId);
  if (!user) return Outcome<CashTrans>::Fail(401, "请先登录");
  if (once) {
    Stmt seen(db_, "SELECT 1 FROM cash_trans WHERE user_id=? AND task_code=? LIMIT 1");
    seen.Bind(userId).Bind(tier.taskCode);
    if (seen.Row()) return Outcome<CashTrans>::Fail(409, "已领取过新人提现");
    if (seen.failed()) return Outcome<CashTrans>::Fail(kBusy, kBusyText);
  }
  // The run counts if the last sign-in was today or yesterday. On day 100, last days 99 and 100
  // keep signSerialDay, while 98 gives 0, although the stored number stays until the next sign-in.
  int series = user->lastSignDay >= now.day - 1 ? user->signSerialDay : 0;
  if (series < tier.days) return Outcome<CashTrans>::Fail(409, "签到天数不足");
  if (user->cashBalance < tier.cashAmount) return Outcome<CashTrans>::Fail(409, "余额不足");
  int balance = user->cashBalance - tier.cashAmount;
  // The guard sits in the statement itself: the debit never takes the balance below 0.
  Stmt s(db_, "UPDATE users SET cash_balance=cash_balance-?, update_time=? WHERE id=? AND cash_balance>=?");
  s.Bind(tier.cashAmount).Bind(now.text).Bind(userId).Bind(tier.cashAmount);
  if (!s.Run()) return Outcome<CashTrans>::Fail(kBusy, kBusyText);
  if (sqlite3_changes(db_) != 1) return Outcome<CashTrans>::Fail(409, "余额不足");
  CashTrans t;
  t.userId = userId;
  // The minus sign marks a withdrawal; CashPage picks these rows by sum<0.
  t.sum = -tier.cashAmount;
  t.balanceNow = balance;
  t.days = tier.days;
  t.source = "withdraw";
  t.taskCode = tier.taskCode;
  t.taskDesc = "提现";
  t.withdrawType = withdrawType;
  t.createTime = now.text;
  t.updateTime = now.text;
  // The serial number contains the row id, so the row goes in without it first and is completed
  // below, within the same transaction. Time "2024-05-01 09:30:00" and id 17 give
  // "W2024050109300017".
  t.id = InsertCashTrans(t);
  if (t.id == 0) return Outcome<CashTrans>::Fail(kBusy, kBusyText);
  t.transSerialNum = "W" + Digits(now.text) + std::to_string(t.id);
  Stmt serial(db_, "UPDATE cash_trans SET trans_serial_num=? WHERE id=?");
  serial.Bind(t.transSerialNum).Bind(t.id);
  if (!serial.Run() || !txn.Commit()) return Outcome<CashTrans>::Fail(kBusy, kBusyText);
  return Outcome<CashTrans>::Ok(t);
}

// A missing row and a failed query both give 0, meaning no shift.
int64_t Store::ClockShift() {
  std::lock_guard lock(mutex_);
  Stmt s(db_, "SELECT shift_seconds FROM operator_clock WHERE id=1");
  return s.Row() ? s.Int(0) : 0;
}

bool Store::MoveClock(int64_t seconds) {
  std::lock_guard lock(mutex_);
  // ?1 stands twice in the text but is one parameter, so one Bind fills both places. Shifts add
  // up: 3600 and then 86400 store 90000; a negative value moves back.
  Stmt s(db_,
         "INSERT INTO operator_clock(id, shift_seconds) VALUES(1, ?1) "
         "ON CONFLICT(id) DO UPDATE SET shift_seconds = shift_seconds + ?1");
  s.Bind(seconds);
  return s.Run();
}

// Adds cash outside the task limits: no credits row is written or counted. An unknown user gives
// 404 here, where the account calls give 401.
Outcome<UserRecord> Store::OperatorCredit(int64_t userId, int cash, const Moment& now) {
  std::lock_guard lock(mutex_);
  Txn txn(db_);
  if (!txn.ok()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  auto user = LoadUser(userId);
  if (!user) return Outcome<UserRecord>::Fail(404, "用户不存在");
  int64_t newCash = int64_t{user->cashBalance} + cash;
  if (cash <= 0 || !Fits(newCash)) return Outcome<UserRecord>::Fail(400, "参数错误:cash");
  Stmt s(db_, "UPDATE users SET cash_balance=?, update_time=? WHERE id=?");
  s.Bind(newCash).Bind(now.text).Bind(userId);
  if (!s.Run()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  CashTrans t;
  t.userId = userId;
  t.sum = cash;
  t.balanceNow = static_cast<int>(newCash);
  t.source = "operator";
  t.taskCode = "operator";
  t.taskDesc = "运营发放";
  t.createTime = now.text;
  if (InsertCashTrans(t) == 0 || !txn.Commit()) return Outcome<UserRecord>::Fail(kBusy, kBusyText);
  user->cashBalance = static_cast<int>(newCash);
  return Outcome<UserRecord>::Ok(*user);
}

std::optional<std::string> Store::LastTransTime(int64_t userId, const std::string& taskCode) {
  std::lock_guard lock(mutex_);
  // Finds the newest entry across both ledgers. Comparing as text works since the time runs from
  // year down to second in fixed width. The aggregate yields a row even without entries; its NULL
  // reads as empty text and becomes an empty result.
  Stmt s(
      db_,
      "SELECT MAX(t) FROM (SELECT MAX(create_time) AS t FROM point_trans WHERE user_id=?1 AND task_code=?2 "
      "UNION ALL SELECT MAX(create_time) FROM cash_trans WHERE user_id=?1 AND task_code=?2)");
  s.Bind(userId).Bind(taskCode);
  if (s.Row()) {
    std::string t = s.Text(0);
    if (!t.empty()) return t;
  }
  return std::nullopt;
}

Page<CashTrans> Store::CashPage(int64_t userId, bool withdrawalsOnly, int page, int pageSize) {
  std::lock_guard lock(mutex_);
  const char* where = withdrawalsOnly ? " WHERE user_id=? AND sum<0" : " WHERE user_id=?";
  // The joined string is a temporary that outlives the constructor call; SQLite has compiled the
  // SQL by then and needs it no longer.
  Stmt count(db_, (std::string("SELECT COUNT(*) FROM cash_trans") + where).c_str());
  count.Bind(userId);
  auto result = EmptyPage<CashTrans>(page, pageSize, count.Row() ? count.Int32(0) : 0);
  Stmt s(db_, (std::string("SELECT ") + kCashColumns + " FROM cash_trans" + where +
               " ORDER BY id DESC LIMIT ? OFFSET ?")
                  .c_str());
  // Pages count from 1: page 3 at 20 per page skips 40 rows. The product is taken in 64 bits so
  // that a high page number does not overflow.
  s.Bind(userId).Bind(pageSize).Bind(int64_t{page - 1} * pageSize);
  while (s.Row()) result.records.push_back(ReadCash(s));
  return result;
}

Page<PointTrans> Store::PointPage(int64_t userId, int page, int pageSize) {
  std::lock_guard lock(mutex_);
  Stmt count(db_, "SELECT COUNT(*) FROM point_trans WHERE user_id=?");
  count.Bind(userId);
  auto result = EmptyPage<PointTrans>(page, pageSize, count.Row() ? count.Int32(0) : 0);
  Stmt s(db_,
         "SELECT id, user_id, sum, balance_now, source, task_code, task_desc, create_time FROM point_trans "
         "WHERE user_id=? ORDER BY id DESC LIMIT ? OFFSET ?");
  s.Bind(userId).Bind(pageSize).Bind(int64_t{page - 1} * pageSize);
  while (s.Row()) {
    PointTrans t;
    t.id = s.Int(0);
    t.userId = s.Int(1);
    t.sum = s.Int32(2);
    t.balanceNow = s.Int32(3);
    t.source = s.Text(4);
    t.taskCode = s.Text(5);
    t.taskDesc = s.Text(6);
    t.createTime = s.Text(7);
    // The table stores neither an update time nor a second description, so both are filled from
    // their stored counterparts.
    t.updateTime = t.createTime;
    t.desc = t.taskDesc;
    result.records.push_back(std::move(t));
  }
  return result;
}

Page<GoodRecord> Store::GoodsPage(int page, int pageSize) {
  std::lock_guard lock(mutex_);
  Stmt count(db_, "SELECT COUNT(*) FROM goods WHERE on_sale=1");
  auto result = EmptyPage<GoodRecord>(page, pageSize, count.Row() ? count.Int32(0) : 0);
  // Goods may share a position; id as second key keeps the order fixed, so a good does not jump
  // between pages.
  Stmt s(db_, (std::string("SELECT ") + kGoodColumns +
               " FROM goods WHERE on_sale=1 ORDER BY position, id LIMIT ? OFFSET ?")
                  .c_str());
  s.Bind(pageSize).Bind(int64_t{page - 1} * pageSize);
  while (s.Row()) result.records.push_back(ReadGood(s));
  return result;
}

std::vector<GoodRecord> Store::AllGoods() {
  std::lock_guard lock(mutex_);
  std::vector<GoodRecord> goods;
  Stmt s(
      db_,
      (std::string("SELECT ") + kGoodColumns + " FROM goods WHERE on_sale=1 ORDER BY position, id").c_str());
  while (s.Row()) goods.push_back(ReadGood(s));
  return goods;
}

// Takes no lock, like LoadUser. A good off sale looks like one that does not exist, which is what
// stops new orders for it.
std::optional<GoodRecord> Store::LoadGoodOnSale(int64_t goodId) {
  Stmt s(db_, (std::string("SELECT ") + kGoodColumns + " FROM goods WHERE id=? AND on_sale=1").c_str());
  s.Bind(goodId);
  if (s.Row()) return ReadGood(s);
  return std::nullopt;
}

// Buys a good with points in one transaction: debit, order row, order number, ledger entry. A
// failure at one of them undoes the others, so points are not taken without an order.
Outcome<GoodOrder> Store::OrderGood(int64_t userId, int64_t goodId, const std::string& name,
                                    const std::string& phoneNum, int count, const std::string& address,
                                    const Moment& now) {
  std::lock_guard lock(mutex_);
  Txn txn(db_);
  if (!txn.ok()) return Outcome<GoodOrder>::Fail(kBusy, kBusyText);
  auto user = LoadUser(userId);
  if (!user) return Outcome<GoodOrder>::Fail(401, "请先登录");
  auto good = LoadGoodOnSale(goodId);
  if (!good) return Outcome<GoodOrder>::Fail(404, "商品不存在");
  int64_t amount = int64_t{good->good.price} * count;
  // Multiplied in 64 bits and compared before narrowing: price 3000 times 1000000 is 3000000000,
  // beyond an int, and is refused here because no int balance reaches it. Freight is not part of
  // the amount.
  if (amount > user->pointBalance) return Outcome<GoodOrder>::Fail(409, "积分不足");
  int balance = user->pointBalance - static_cast<int>(amount);
  // The guard sits in the statement itself, as for withdrawals: the debit never overdraws.
  Stmt pay(db_,
           "UPDATE users SET point_balance=point_balance-?, update_time=? WHERE id=? AND point_balance>=?");
  pay.Bind(amount).Bind(now.text).Bind(userId).Bind(amount);
  if (!pay.Run()) return Outcome<GoodOrder>::Fail(kBusy, kBusyText);
  if (sqlite3_changes(db_) != 1) return Outcome<GoodOrder>::Fail(409, "积分不足");
  // Name, picture, detail and freight are copied into the order, so a later SeedGoods does not
  // change what was ordered.
  GoodOrder o;
  o.userId = userId;
  o.goodId = goodId;
  o.goodName = good->good.name;
  o.goodPicture = good->good.poster;
  o.goodDetail = good->good.detail;
  o.name = name;
  o.phoneNum = phoneNum;
  o.count = count;
  o.amount = static_cast<int>(amount);
  o.address = address;
  o.shipStatus = "0";
  o.freight = good->good.freight;
  o.createTime = now.text;
  o.updateTime = now.text;
  Stmt add(db_,
           "INSERT INTO good_orders(user_id, good_id, good_name, good_picture, good_detail, name, phone_num, "
           "count, amount, address, freight, create_time, update_time) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)");
  add.Bind(o.userId).Bind(o.goodId).Bind(o.goodName).Bind(o.goodPicture).Bind(o.goodDetail).Bind(o.name);
  add.Bind(o.phoneNum).Bind(o.count).Bind(o.amount).Bind(o.address).Bind(o.freight).Bind(o.createTime);
  add.Bind(o.updateTime);
  if (!add.Run()) return Outcome<GoodOrder>::Fail(kBusy, kBusyText);
  // Read before the next insert on this connection, since InsertPointTrans below would replace the
  // value. The id then goes into the order number, as with the withdrawal serial.
  o.id = sqlite3_last_insert_rowid(db_);
  o.orderId = "G" + Digits(now.text) + std::to_string(o.id);
  Stmt setId(db_, "UPDATE good_orders SET order_id=? WHERE id=?");
  setId.Bind(o.orderId).Bind(o.id);
  if (!setId.Run()) return Outcome<GoodOrder>::Fail(kBusy, kBusyText);
  // The ledger call needs a TaskDef, so a default one carries the description. With price 300,
  // count 2 and balance 1000 the entry records -600 and a balance of 400.
  TaskDef spend;
  spend.desc = "兑换商品";
  if (amount > 0 && InsertPointTrans(userId, -o.amount, balance, "good", spend, now) == 0)
    return Outcome<GoodOrder>::Fail(kBusy, kBusyText);
  if (!txn.Commit()) return Outcome<GoodOrder>::Fail(kBusy, kBusyText);
  return Outcome<GoodOrder>::Ok(o);
}

// The result value tells whether this call changed anything: true for a newly shipped order, false
// for one already shipped, whose update time stays as it was. The lock covers both statements, and
// the single UPDATE needs no Txn.
Outcome<bool> Store::ShipGoodOrder(int64_t orderId, const Moment& now) {
  std::lock_guard lock(mutex_);
  Stmt find(db_, "SELECT ship_status FROM good_orders WHERE id=?");
  find.Bind(orderId);
  if (!find.Row())
    return find.failed() ? Outcome<bool>::Fail(kBusy, kBusyText) : Outcome<bool>::Fail(404, "订单不存在");
  if (find.Text(0) == "1") return Outcome<bool>::Ok(false);
  Stmt ship(db_, "UPDATE good_orders SET ship_status='1', update_time=? WHERE id=?");
  ship.Bind(now.text).Bind(orderId);
  if (!ship.Run()) return Outcome<bool>::Fail(kBusy, kBusyText);
  return Outcome<bool>::Ok(true);
}

// Same protocol as ShipGoodOrder, but status is an integer in this table and there is no update
// time to set.
Outcome<bool> Store::ShipShopOrder(int64_t orderId) {
  std::lock_guard lock(mutex_);
  Stmt find(db_, "SELECT status FROM shop_orders WHERE id=?");
  find.Bind(orderId);
  if (!find.Row())
    return find.failed() ? Outcome<bool>::Fail(kBusy, kBusyText) : Outcome<bool>::Fail(404, "订单不存在");
  if (find.Int32(0) == 1) return Outcome<bool>::Ok(false);
  Stmt ship(db_, "UPDATE shop_orders SET status=1 WHERE id=?");
  ship.Bind(orderId);
  if (!ship.Run()) return Outcome<bool>::Fail(kBusy, kBusyText);
  return Outcome<bool>::Ok(true);
}

std::vector<GoodOrder> Store::GoodOrders(int64_t userId) {
  std::lock_guard lock(mutex_);
  std::vector<GoodOrder> orders;
  Stmt s(db_, (std::string("SELECT ") + kOrderColumns + " FROM good_orders WHERE user_id=? ORDER BY id DESC")
                  .c_str());
  s.Bind(userId);
  while (s.Row()) orders.push_back(ReadOrder(s));
  return orders;
}

// Records an order without touching a balance: deviceUser is a text key and is not looked up in
// users. Being one insert, it needs no Txn. status and express_info take their column defaults.
Outcome<ShopOrder> Store::OrderShop(const std::string& deviceUser, int64_t productId, const std::string& name,
                                    const std::string& phone, const std::string& address, const Moment& now) {
  std::lock_guard lock(mutex_);
  auto good = LoadGoodOnSale(productId);
  if (!good) return Outcome<ShopOrder>::Fail(404, "商品不存在");
  Stmt add(db_,
           "INSERT INTO shop_orders(user_id, product_id, addressee, address, phone, created_time) "
           "VALUES(?,?,?,?,?,?)");
  add.Bind(deviceUser).Bind(productId).Bind(name).Bind(address).Bind(phone).Bind(now.text);
  if (!add.Run()) return Outcome<ShopOrder>::Fail(kBusy, kBusyText);
  ShopOrder o;
  o.id = sqlite3_last_insert_rowid(db_);
  o.userId = deviceUser;
  o.product = *good;
  o.addressee = name;
  o.address = address;
  o.phone = phone;
  o.createdTime = now.text;
  return Outcome<ShopOrder>::Ok(o);
}

std::vector<ShopOrder> Store::ShopOrders(const std::string& deviceUser) {
  std::lock_guard lock(mutex_);
  std::vector<ShopOrder> orders;
  // The outer join keeps an order in the list even if its good has no row; the goods columns then
  // read as empty texts and zeros. The prefix is needed because both tables have columns such as
  // id and status.
  std::string sql =
      "SELECT o.id, o.user_id, o.addressee, o.address, o.phone, o.express_info, o.status, o.created_time, "
      "o.product_id, " +
      Prefixed(kGoodColumns, "g.") +
      " FROM shop_orders o LEFT JOIN goods g ON g.id = o.product_id WHERE o.user_id=? ORDER BY o.id DESC";
  Stmt s(db_, sql.c_str());
  s.Bind(deviceUser);
  while (s.Row()) {
    ShopOrder o;
    o.id = s.Int(0);
    o.userId = s.Text(1);
    o.addressee = s.Text(2);
    o.address = s.Text(3);
    o.phone = s.Text(4);
    o.expressInfo = s.Text(5);
    o.status = s.Int32(6);
    o.createdTime = s.Text(7);
    o.product = ReadGood(s, 9);
    // Set after ReadGood, which would overwrite it. Taken from the order and not from the join,
    // the product id holds even when the goods row is absent.
    o.product.good.id = s.Int(8);
    orders.push_back(std::move(o));
  }
  return orders;
}

}  // namespace opserver
