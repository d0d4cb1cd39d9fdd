// The calls to the account server. Each one sends a signed form POST (MyHttpClient), reads the reply
// envelope and, when its code is 200, applies its effect on the cached user record and calls the
// caller back with ("", data). A transport failure calls nobody back (the transport shows its own
// hint); a refusal shows the server's "content" as a one-second hint; a reply that does not read is
// logged ("解析错误"). Callbacks run on the main loop; one given an owner is skipped once the owner
// is gone, but the reply still updates the cached record. The calls a panel waits on also take a
// `done` hook that runs on every outcome, so a button locked while its request is in flight comes
// back after a refusal or a failure too.
#pragma once

#include <functional>
#include <string>

#include "economy/api/RespBase.h"
#include "engine/core/object.h"

class UserAccountApi;

/// Callback of an operation: an empty error text and the reply's data.
template <class T>
using ApiAction = std::function<void(const std::string& error, const T& data)>;
/// Runs once when an operation has ended, whatever the outcome, after its action (if that ran).
using ApiDone = std::function<void()>;

class HttpConst {
 public:
  // Paths below URL_ROOT.
  static constexpr const char* WX_LOGIN = "/user/login/";                          ///< Login
  static constexpr const char* UPDATE_INFO = "/user/update_user/";                 ///< UpdateUserInfo
  static constexpr const char* QUERY_USER_TASK = "/user/query_user_task/";         ///< QueryUserTask
  static constexpr const char* QUERY_BALANCE = "/balance/query_balance/";          ///< QueryBalance
  static constexpr const char* ADD_BALANCE = "/balance/add_balance_trans/";        ///< AddBalance
  static constexpr const char* QUERY_AWARD = "/balance/query_award/";              ///< QueryAward
  static constexpr const char* QUERY_SIGN = "/sign/query_sign/";                   ///< QuerySignToday
  static constexpr const char* UPDATE_SIGN = "/sign/update_sign/";                 ///< SignToday
  static constexpr const char* QUERY_WITH_DRAW = "/balance/query_withdraw_data/";  ///< QueryWithDraw
  static constexpr const char* ADD_CASH_TRANS = "/balance/add_cash_trans/";        ///< AddCashTrans
  static constexpr const char* QUERY_WITH_DRAW_TRANS =
      "/balance/query_withdraw_trans/";                                            ///< QueryWithDrawTrans
  static constexpr const char* QUERY_CASH_TRANS = "/balance/query_cash_trans/";    ///< QueryCashTrans
  static constexpr const char* QUERY_POINT_TRANS = "/balance/query_point_trans/";  ///< reserved, no operation
  static constexpr const char* QUERY_GOOD = "/good/query_good/";                   ///< QueryGoodList
  static constexpr const char* ADD_GOOD_TRANS = "/trans/add_good_trans/";          ///< TransGood
  static constexpr const char* QUERY_GOOD_TRANS = "/trans/query_good_trans/";      ///< QueryTransGood

  /// Config key of the server's base address (ends with "/v1").
  static constexpr const char* URL_ROOT_KEY = "urlRoot";
  /// Replies longer than this many bytes are not read.
  static constexpr size_t MAX_REPLY_BYTES = 1 << 20;

  /// The server's base address from the configuration; empty (with an error line naming the setting)
  /// when missing, or when it is not https and not plain http to a loopback address: the calls then
  /// fail as if the server could not be reached.
  static std::string URL_ROOT();
  /// The signing salt (the build setting the transport signs with). A secret: never log it.
  static std::string SALT();

  /// Logs in with a WeChat authorization code; the received record becomes the cached record
  /// (with "USER_ID" and "TOKEN" for the headers of every later call). A reply without user id or
  /// token is refused as unreadable.
  static void Login(const std::string& code, ApiAction<UserInfoEntity> action, engine::ObjectId owner = {});
  /// Updates the profile; empty arguments are neither sent nor signed. The received record becomes
  /// the cached record, keeping the session token if the reply carries none, the balances if newer
  /// ones were confirmed since the call was sent, and the remark if a later update was sent.
  static void UpdateUserInfo(const std::string& sex, const std::string& province, const std::string& city,
                             const std::string& county, const std::string& alipayId,
                             const std::string& phoneNum, const std::string& remark,
                             ApiAction<UserInfoEntity> action, engine::ObjectId owner = {});
  /// Whether the player has done task `taskCode`.
  static void QueryUserTask(const std::string& taskCode, ApiAction<TaskInfoEntity> action,
                            engine::ObjectId owner = {}, ApiDone done = {});
  /// Refreshes the cached record's balances; the callback gets an empty text as data.
  static void QueryBalance(ApiAction<std::string> action, engine::ObjectId owner = {}, ApiDone done = {});
  /// Credits points and cents under `taskCode`; the cached record takes the new balances.
  static void AddBalance(const std::string& taskCode, int pointSum, int cashAmount,
                         ApiAction<AddBalanceEntity> action, engine::ObjectId owner = {}, ApiDone done = {});
  /// The award quoted for `taskCode` at `level` (sent as remark {"rank":level}).
  static void QueryAward(const std::string& taskCode, ApiAction<TaskAwardEntity> action, int level,
                         engine::ObjectId owner = {});
  /// Today's sign-in state.
  static void QuerySignToday(ApiAction<SignInfoEntity> action, engine::ObjectId owner = {},
                             ApiDone done = {});
  /// Signs in for today.
  static void SignToday(ApiAction<SignInfoEntity> action, engine::ObjectId owner = {}, ApiDone done = {});
  /// The withdrawal options and the player's state for them.
  static void QueryWithDraw(ApiAction<QueryWithDrawEntity> action, engine::ObjectId owner = {},
                            ApiDone done = {});
  /// Withdraws `cash` cents under option `taskCode`.
  static void AddCashTrans(const std::string& taskCode, int cash, ApiAction<CashTransEntity> action,
                           engine::ObjectId owner = {}, ApiDone done = {});
  /// A page of the player's withdrawals.
  static void QueryWithDrawTrans(int startIndex, ApiAction<QueryWithDrawTransEntity> action,
                                 engine::ObjectId owner = {});
  /// A page of the player's cash transactions (the same page type).
  static void QueryCashTrans(int startIndex, ApiAction<QueryWithDrawTransEntity> action,
                             engine::ObjectId owner = {});
  /// A page of goods, first page 1.
  static void QueryGoodList(int startIndex, ApiAction<QueryGoodEntity> action, engine::ObjectId owner = {},
                            ApiDone done = {});
  /// Orders `count` pieces of a good to the given address.
  static void TransGood(const std::string& goodId, const std::string& name, const std::string& phoneNum,
                        int count, const std::string& address, ApiAction<GoodTransEntity> action,
                        engine::ObjectId owner = {}, ApiDone done = {});
  /// The player's orders; the callback gets the whole envelope.
  static void QueryTransGood(ApiAction<QueryGoodTransEntity> action, engine::ObjectId owner = {});

  /// The Lorvane link of the local record (UserData::SetAccountApi) over these calls.
  static UserAccountApi& AccountApi();

  /// Shows a hint (text, seconds) in place of the toast (tests, tools).
  using HintHandler = std::function<void(const std::string& text, float seconds)>;
  /// Where refusal hints go; without a handler they are the toast (UIHintMessage).
  static void SetHintHandler(HintHandler handler);
  /// Logs the hint and shows it (the handler, else the toast).
  static void ShowHint(const std::string& text, float seconds);
};
