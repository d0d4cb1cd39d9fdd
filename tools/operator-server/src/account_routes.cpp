/*
 * Answers the signed requests about a player's account: login and profile, tasks, balances, daily
 * sign-in, withdrawals and their histories. A handler reads its fields from the SignedCall, asks
 * the store in the Context for a record or a change, and sends one JSON object made with the
 * configured salt. Helpers that can fail send the refusal themselves and return an empty value,
 * null or false, so the handler must then return without writing a second reply. AddAccountRoutes
 * at the end ties each handler to its path. Rules such as tiers, tasks and page size come from the
 * settings.
 */
#include "account_routes.h"

#include <limits>
#include <regex>

#include "entities.h"
#include "fields.h"
#include "log.h"
#include "reply.h"
#include "signature.h"
#include "signed_request.h"

namespace opserver {
namespace {

// Amounts sent by a client are bounded here only by what an int holds; the tighter limits come
// from the task or the tier.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kMaxPage = 1000000;

// An empty result means that the 401 has already been sent, for a call whose user id has no record
// in the store.
std::optional<UserRecord> CurrentUser(Context& ctx, const SignedCall& call, httplib::Response& res) {
  auto user = ctx.store.FindUser(call.userId);
  if (!user) Refuse(ctx, res, 401, "请先登录");
  return user;
}

// The pointer refers to an entry in the settings and is not owned by the caller. Null means that
// the reply has been sent: a field refusal when taskCode is missing or malformed, a 404 when no
// such task is configured.
const TaskDef* KnownTask(Context& ctx, const SignedCall& call, httplib::Response& res) {
  FieldReader fields(call.fields);
  std::string code;
  if (!fields.Text("taskCode", code, 32)) {
    RefuseField(ctx, res, fields.bad());
    return nullptr;
  }
  const TaskDef* task = ctx.settings.FindTask(code);
  if (!task) Refuse(ctx, res, 404, "任务不存在");
  return task;
}

// Days in the series as the player sees it today: a series whose last day is before yesterday is over.
int CurrentSeries(const UserRecord& user, int64_t today) {
  // With a last sign-in on day 100 and a series of 5, days 100 and 101 still give 5, and day 102
  // gives 0. The stored series is not changed here, so code that reports a series must go through
  // this function and not read signSerialDay.
  return user.lastSignDay >= today - 1 ? user.signSerialDay : 0;
}

// Returns a copy because the fallback is a local. The fallback lets sign-in work when the settings
// have no such task; fields not set here keep the defaults of TaskDef.
TaskDef SignTask(const Context& ctx) {
  const TaskDef* task = ctx.settings.FindTask(kSignTaskCode);
  if (task) return *task;
  TaskDef fallback;
  fallback.taskCode = kSignTaskCode;
  fallback.desc = "每日签到";
  return fallback;
}

void Login(Context& ctx, const SignedCall& call, httplib::Response& res) {
  FieldReader fields(call.fields);
  std::string code;
  if (!fields.Text("code", code, 256)) return RefuseField(ctx, res, fields.bad());
  // A code is the configured prefix and a login key of 64 hexadecimal digits, which a client derives
  // from a secret of its own: nothing a client sends elsewhere (device id, open id) makes one. The
  // open id is a one-way digest of the key, so a published open id cannot be turned into a code.
  static const std::regex kKey("[0-9a-f]{64}");
  const std::string& prefix = ctx.settings.loginCodePrefix;
  // The prefix test must come first: it proves that the code is at least as long as the prefix, so
  // substr cannot throw. The match covers the whole remainder, so 63 or 65 digits, or capital
  // letters, are refused.
  if (code.rfind(prefix, 0) != 0 || !std::regex_match(code.substr(prefix.size()), kKey))
    return Refuse(ctx, res, 401, "登录失败");
  std::string token = NewToken();
  // An empty token means that none could be made. Stopping here keeps the store from recording a
  // session under the digest of an empty string.
  if (token.empty()) return Refuse(ctx, res, 500, "服务器繁忙");
  // The open id is the first 32 of the digest's 64 hexadecimal digits. It depends on the key
  // alone, so the same key leads to the same open id at every login; changing this derivation
  // would cut players off from their records.
  const std::string openId = Sha256Hex(code.substr(prefix.size())).substr(0, 32);
  // The store receives only the token's digest, while the token itself goes back to the client in
  // the reply below.
  auto user = ctx.store.Login(openId, Sha256Hex(token), ctx.Now());
  if (!Check(ctx, res, user)) return;
  LogDebug("login userId:", std::to_string(user.value->id));
  SendData(res, UserJson(*user.value, token), ctx.settings.salt);
}

void UpdateUser(Context& ctx, const SignedCall& call, httplib::Response& res) {
  FieldReader f(call.fields);
  ProfilePatch patch;
  // The chain stops at the first bad field, and bad() names it in the refusal. The store is called
  // only after every field has been read, so a request with one bad field changes nothing. The
  // field called remark carries the rank.
  if (!f.OptInt("sex", patch.sex, 0, 2) || !f.OptText("province", patch.province, 32) ||
      !f.OptText("city", patch.city, 32) || !f.OptText("county", patch.county, 32) ||
      !f.OptText("alipayId", patch.alipayId, 64) || !f.OptText("phoneNum", patch.phoneNum, 20) ||
      !f.OptRank("remark", patch.rank))
    return RefuseField(ctx, res, f.bad());
  auto user = ctx.store.UpdateProfile(call.userId, patch, ctx.Now());
  if (!Check(ctx, res, user)) return;
  // The game saves the returned record with its token, so the session token goes back unchanged.
  SendData(res, UserJson(*user.value, call.token), ctx.settings.salt);
}

void QueryUserTask(Context& ctx, const SignedCall& call, httplib::Response& res) {
  const TaskDef* task = KnownTask(ctx, call, res);
  if (!task) return;
  auto user = CurrentUser(ctx, call, res);
  if (!user) return;
  auto last = ctx.store.LastTransTime(call.userId, task->taskCode);
  // The sign-in task is done only if the last sign-in was today, so it opens again each day. Any
  // other task is done for good after its first transaction.
  bool done = task->taskCode == kSignTaskCode ? user->lastSignDay == ctx.Now().day : last.has_value();
  ojson data;
  data["userId"] = std::to_string(call.userId);
  data["taskCode"] = task->taskCode;
  data["isDone"] = done;
  data["desc"] = task->desc;
  // After a sign-in yesterday there is a last transaction, but the task is not done today, so the
  // time stays empty. The fallback covers a task that counts as done without a transaction time.
  data["createTime"] = done ? last.value_or("") : "";
  SendData(res, data, ctx.settings.salt);
}

void QueryBalance(Context& ctx, const SignedCall& call, httplib::Response& res) {
  auto user = CurrentUser(ctx, call, res);
  if (!user) return;
  ojson data;
  data["userId"] = std::to_string(user->id);
  // Ids go out as text while the balances stay numbers; the other replies here that carry an id do
  // the same.
  data["cashBalance"] = user->cashBalance;
  data["pointBalance"] = user->pointBalance;
  SendData(res, data, ctx.settings.salt);
}

void AddBalance(Context& ctx, const SignedCall& call, httplib::Response& res) {
  const TaskDef* task = KnownTask(ctx, call, res);
  if (!task) return;
  FieldReader f(call.fields);
  int points = 0, cash = 0;
  // Negative amounts are malformed; amounts over the task's credit limit are refused by the store.
  if (!f.Int("pointSum", points, 0, kIntMax) || !f.Int("cashAmount", cash, 0, kIntMax))
    return RefuseField(ctx, res, f.bad());
  auto user = ctx.store.AddBalance(call.userId, *task, points, cash, ctx.Now());
  // Logged before Check ends the handler, so that a refused credit leaves its user, task and
  // amounts in the log.
  if (!user.ok())
    LogError("credit refused userId:", std::to_string(call.userId) + " taskCode: " + task->taskCode +
                                           " pointSum: " + std::to_string(points) +
                                           " cashAmount: " + std::to_string(cash));
  if (!Check(ctx, res, user)) return;
  ojson data;
  data["userId"] = std::to_string(call.userId);
  data["taskCode"] = task->taskCode;
  data["taskDesc"] = task->desc;
  data["cashBalance"] = user.value->cashBalance;
  data["pointBalance"] = user.value->pointBalance;
  SendData(res, data, ctx.settings.salt);
}

void QueryAward(Context& ctx, const SignedCall& call, httplib::Response& res) {
  const TaskDef* task = KnownTask(ctx, call, res);
  if (!task) return;
  FieldReader f(call.fields);
  std::optional<int> rank;
  if (!f.OptRank("remark", rank)) return RefuseField(ctx, res, f.bad());
  // A request without a rank is treated as level 1.
  int level = rank.value_or(1);
  // With cashEveryLevels at 5, level 10 earns cash and level 12 gets 0, while the points are the
  // same for both. Zero or less means that every level earns cash, and testing that first also
  // keeps the remainder from dividing by zero.
  bool cashLevel = task->cashEveryLevels <= 0 || level % task->cashEveryLevels == 0;
  ojson data;
  data["userId"] = std::to_string(call.userId);
  data["taskCode"] = task->taskCode;
  data["taskDesc"] = task->desc;
  data["cashAmount"] = cashLevel ? task->cashAmount : 0;
  data["pointSum"] = task->pointSum;
  SendData(res, data, ctx.settings.salt);
}

// Both sign routes answer with this object, so the client reads the same fields after asking and
// after signing in.
ojson SignJson(const UserRecord& user, int64_t today) {
  ojson data;
  data["isSignDay"] = user.lastSignDay == today;
  data["serialDay"] = CurrentSeries(user, today);
  return data;
}

void QuerySign(Context& ctx, const SignedCall& call, httplib::Response& res) {
  auto user = CurrentUser(ctx, call, res);
  if (!user) return;
  SendData(res, SignJson(*user, ctx.Now().day), ctx.settings.salt);
}

void UpdateSign(Context& ctx, const SignedCall& call, httplib::Response& res) {
  // The same moment serves the sign-in and the reply. A second reading after midnight would report
  // the sign-in just made as not being today's.
  Moment now = ctx.Now();
  auto user = ctx.store.SignIn(call.userId, SignTask(ctx), now);
  if (!Check(ctx, res, user)) return;
  SendData(res, SignJson(*user.value, now.day), ctx.settings.salt);
}

void QueryWithdrawData(Context& ctx, const SignedCall& call, httplib::Response& res) {
  auto user = CurrentUser(ctx, call, res);
  if (!user) return;
  // Read once, so that isSignDay, serialDay and the quick tiers agree even if the day changes
  // during the request.
  int64_t today = ctx.Now().day;
  ojson data;
  data["userId"] = std::to_string(user->id);
  // A player counts as new until a transaction exists under the new-user tier's task code,
  // whatever the age of the account.
  data["isNewUser"] = !ctx.store.LastTransTime(user->id, ctx.settings.newUserTier.taskCode).has_value();
  data["isSignDay"] = user->lastSignDay == today;
  data["serialDay"] = CurrentSeries(*user, today);
  data["cashBalance"] = user->cashBalance;
  // Set to an array up front so that a player with no tier on offer gets an empty list and not
  // null.
  data["quickWithdrawData"] = ojson::array();
  // A quick tier is offered once the series is long enough to withdraw it.
  const int series = CurrentSeries(*user, today);
  // With a series of 3, tiers of 1 and 3 days are offered and one of 7 is held back. A lapsed
  // series counts as 0. The normal tiers below are listed without this test.
  for (const auto& tier : ctx.settings.quickTiers)
    if (tier.days <= series) data["quickWithdrawData"].push_back(TierJson(tier));
  data["normalWithdrawData"] = ojson::array();
  for (const auto& tier : ctx.settings.normalTiers) data["normalWithdrawData"].push_back(TierJson(tier));
  SendData(res, data, ctx.settings.salt);
}

void AddCashTrans(Context& ctx, const SignedCall& call, httplib::Response& res) {
  FieldReader f(call.fields);
  std::string code;
  int cash = 0;
  // A withdrawal must be of at least 1, whereas a credit may be 0.
  if (!f.Text("taskCode", code, 32) || !f.Int("cash", cash, 1, kIntMax))
    return RefuseField(ctx, res, f.bad());
  const Settings& s = ctx.settings;
  const WithdrawTier* tier = nullptr;
  std::string type;
  if (code == s.newUserTier.taskCode) tier = &s.newUserTier, type = "newUser";
  // The loops do not stop at a match, so a code used by several tiers resolves to the last one
  // found: normal before quick, quick before new user. Tier and type are set together and must
  // stay a pair.
  for (const auto& t : s.quickTiers)
    if (t.taskCode == code) tier = &t, type = "quick";
  for (const auto& t : s.normalTiers)
    if (t.taskCode == code) tier = &t, type = "normal";
  if (!tier) return Refuse(ctx, res, 404, "提现档位不存在");
  // The client's amount must equal the tier's exactly. It serves only as a check: the store is
  // given the tier and not this number.
  if (tier->cashAmount != cash) return RefuseField(ctx, res, "cash");
  // The tier points into the settings, so comparing addresses tells whether the new-user tier was
  // chosen. A copy of the tier would break this test.
  auto trans = ctx.store.Withdraw(call.userId, *tier, type, tier == &s.newUserTier, ctx.Now());
  if (!Check(ctx, res, trans)) return;
  SendData(res, CashTransJson(*trans.value), s.salt);
}

// Despite its name, startIndex is a page number counted from 1 and not a row offset. False means
// that the refusal has been sent and page must not be used.
bool PageNumber(Context& ctx, const SignedCall& call, httplib::Response& res, int& page) {
  FieldReader f(call.fields);
  if (f.Int("startIndex", page, 1, kMaxPage)) return true;
  RefuseField(ctx, res, f.bad());
  return false;
}

void QueryWithdrawTrans(Context& ctx, const SignedCall& call, httplib::Response& res) {
  int page = 0;
  if (!PageNumber(ctx, call, res, page)) return;
  auto rows = ctx.store.CashPage(call.userId, true, page, ctx.settings.pageSize);
  SendData(res, PageJson(rows, "pageInde", CashTransJson), ctx.settings.salt);
}

// Differs from QueryWithdrawTrans only in the false passed to CashPage, so a change to the reply's
// form belongs in both.
void QueryCashTrans(Context& ctx, const SignedCall& call, httplib::Response& res) {
  int page = 0;
  if (!PageNumber(ctx, call, res, page)) return;
  auto rows = ctx.store.CashPage(call.userId, false, page, ctx.settings.pageSize);
  SendData(res, PageJson(rows, "pageInde", CashTransJson), ctx.settings.salt);
}

void QueryPointTrans(Context& ctx, const SignedCall& call, httplib::Response& res) {
  int page = 0;
  if (!PageNumber(ctx, call, res, page)) return;
  auto rows = ctx.store.PointPage(call.userId, page, ctx.settings.pageSize);
  SendData(res, PageJson(rows, "pageInde", PointTransJson), ctx.settings.salt);
}

}  // namespace

// Login is the one route registered with false: a client has no token before it, and the handler
// does not use the call's user id. The handlers registered with true rely on that id to pick the
// record they read or change, so a new route of that kind needs true as well.
void AddAccountRoutes(httplib::Server& server, Context& ctx) {
  AddSignedRoute(server, ctx, "/v1/user/login/", false, Login);
  AddSignedRoute(server, ctx, "/v1/user/update_user/", true, UpdateUser);
  AddSignedRoute(server, ctx, "/v1/user/query_user_task/", true, QueryUserTask);
  AddSignedRoute(server, ctx, "/v1/balance/query_balance/", true, QueryBalance);
  AddSignedRoute(server, ctx, "/v1/balance/add_balance_trans/", true, AddBalance);
  AddSignedRoute(server, ctx, "/v1/balance/query_award/", true, QueryAward);
  AddSignedRoute(server, ctx, "/v1/sign/query_sign/", true, QuerySign);
  AddSignedRoute(server, ctx, "/v1/sign/update_sign/", true, UpdateSign);
  AddSignedRoute(server, ctx, "/v1/balance/query_withdraw_data/", true, QueryWithdrawData);
  AddSignedRoute(server, ctx, "/v1/balance/add_cash_trans/", true, AddCashTrans);
  AddSignedRoute(server, ctx, "/v1/balance/query_withdraw_trans/", true, QueryWithdrawTrans);
  AddSignedRoute(server, ctx, "/v1/balance/query_cash_trans/", true, QueryCashTrans);
  AddSignedRoute(server, ctx, "/v1/balance/query_point_trans/", true, QueryPointTrans);
}

}  // namespace opserver
