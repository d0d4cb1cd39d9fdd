/*
 * Carries each account call over one path: a public method builds the form fields, Send posts them
 * through MyHttpClient, and the reply passes checks for transport error, size, JSON, code and data
 * before its handler runs. Login, profile and balance replies also update
 * UserInfoEntity::Instance, and they do so before the caller's action is notified. Two counters
 * shared by those handlers tell a late reply which cached values are newer than its own. Calls
 * that leave the cached record alone go through SendPlain, or straight to Send when the reply type
 * is its own envelope.
 */
#include "economy/api/HttpConst.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "economy/net/MyHttpClient.h"
#include "engine/core/log.h"
#include "shell/Config.h"
#include "shell/GameInfoEntity.h"
#include "shell/JsonReader.h"
#include "shell/UIHintMessage.h"
#include "shell/UserAccountApi.h"

namespace {

// Holds the handler in a function-local static, built on first use, so it can be set even during
// another file's static initialisation. The reference lets SetHintHandler assign in place.
HttpConst::HintHandler& httpConstHintHandler() {
  static HttpConst::HintHandler handler;
  return handler;
}

// Runs the caller's action unless its owner is gone.
template <class T>
void Notify(const ApiAction<T>& action, engine::ObjectId owner, const char* path, const T& data) {
  // A null action is normal: UpdateRemark passes one because it needs only the effect on the
  // cached record.
  if (!action) return;
  // An empty id means the caller named no owner, so the action runs; only an id that is set but no
  // longer resolves drops it.
  if (owner && !engine::ObjectTable::Resolve(owner)) {
    engine::Log::Debug("reply dropped, owner gone:", path);
    return;
  }
  // The error text is empty because failed replies have already returned inside Send and never get
  // here.
  action("", data);
}

// Sends one operation; `deliver` runs with a correct envelope that carries data.
template <class Resp>
void Send(const char* path, std::optional<FormFields> fields, std::function<void(Resp&)> deliver,
          ApiDone done = {}) {
  // The lambda keeps the bare `path` pointer until the reply arrives, so callers must pass text
  // that lives that long, as the HttpConst path constants do.
  ReplyCallback reply = [path, deliver = std::move(deliver)](const std::string& ret,
                                                             const std::string& response) {
    if (!ret.empty()) {
      engine::Log::Error("request error:", std::string(path) + " " + ret);
      return;
    }
    // Tested before parsing, so an oversized body costs no parse. The limit itself is still read:
    // 1048576 bytes pass, 1048577 do not.
    if (response.size() > HttpConst::MAX_REPLY_BYTES) {
      engine::Log::Error("解析错误",
                         std::string(path) + " reply too large: " + std::to_string(response.size()));
      return;
    }
    Resp resp;
    JsonReader reader(std::string("reply ") + path);
    // The body is not logged: login and profile replies carry the session token.
    if (!reader.Read(response, resp)) {
      engine::Log::Error("解析错误", reader.error());
      return;
    }
    engine::Log::Debug("Response:", std::string(path) + " code: " + std::to_string(resp.code));
    // The code is tested before the data: a refusal without data would otherwise be logged as a
    // missing record and its hint would never be shown.
    if (!resp.isCorrect()) {
      engine::Log::Error("refused code:", std::to_string(resp.code) + " " + path);
      if (!resp.content.empty()) HttpConst::ShowHint(resp.content, 1.0f);
      return;
    }
    // This check is what lets the `deliver` handlers dereference resp.data without testing it
    // again.
    if (!resp.data) {
      engine::Log::Error("解析错误", std::string(path) + " data missing");
      return;
    }
    deliver(resp);
  };
  // Paths begin with "/" and the root has none at its end, so a root ending in "/v1" gives
  // "/v1/user/login/" for a login.
  const std::string url = HttpConst::URL_ROOT() + path;
  // No fields becomes a null pointer, which is distinct from an empty form. The pointer refers to
  // a local of this function and is valid only until Send returns. `done` goes to the transport
  // rather than into the reply lambda, so the early returns above cannot skip it.
  MyHttpClient::PostWithHeaders(url, fields ? &*fields : nullptr, std::move(reply), {}, std::move(done));
}

// An operation whose data goes to the caller unchanged.
template <class T>
void SendPlain(const char* path, std::optional<FormFields> fields, ApiAction<T> action,
               engine::ObjectId owner, ApiDone done = {}) {
  Send<RespBaseTemplate<T>>(
      path, std::move(fields),
      [path, action = std::move(action), owner](RespBaseTemplate<T>& resp) {
        Notify(action, owner, path, *resp.data);
      },
      std::move(done));
}

// The cast matters where char is signed: a UTF-8 byte such as 0xE5 would be -27 there and count as
// below 0x20, so ordinary Chinese text would be rejected.
bool HasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

// Replies arrive in completion order, not request order. A record reply must not undo what a newer
// request already put in the cache: balances confirmed after it was sent, or the remark of a later
// profile update (a won level sends its new level and its credit at the same moment).
uint64_t balanceGeneration = 0;
// Profile updates are numbered from 1, which leaves 0 free to mark a login in SendUserInfo.
uint64_t updatesSent = 0;

// Login and profile update: the received record replaces the cached one.
void SendUserInfo(const char* path, FormFields fields, bool isLogin, ApiAction<UserInfoEntity> action,
                  engine::ObjectId owner) {
  // Both numbers are taken at sending time and captured by value; the reply handler compares them
  // with the counters as they stand on arrival.
  const uint64_t balancesAtSend = balanceGeneration;
  const uint64_t update = isLogin ? 0 : ++updatesSent;
  Send<RespUserInfo>(path, std::move(fields), [=](RespUserInfo& resp) {
    UserInfoEntity& user = *resp.data;
    // Looked up when the reply arrives, not when the request was sent, because another reply may
    // have changed the cached record in between.
    const UserInfoEntity* cached = UserInfoEntity::Instance.get();
    // Token, balances and remark are carried over only within one account; after a change of user
    // nothing of the old record may leak into the new one.
    const bool sameUser = cached && cached->userId == user.userId;
    // A login is left out: it must bring its own token, and without one it fails the next check.
    if (!isLogin && user.token.empty() && sameUser)
      user.token = cached->token;  // a profile reply without the token keeps the session
    if (user.userId.empty() || user.token.empty()) {
      engine::Log::Error("解析错误", std::string(path) + " record without userId or token");
      return;
    }
    // Both go back as header values of every later call: one with a line break or another control
    // character would have every request refused until the next login.
    if (HasControlCharacter(user.userId) || HasControlCharacter(user.token)) {
      engine::Log::Error("解析错误", std::string(path) + " userId or token with control characters");
      return;
    }
    // For example, a request sent at generation 4 whose reply arrives at generation 5 carries
    // balances read before or around a confirmed change, so the cached ones win. This holds for a
    // login of the same user too.
    if (sameUser && balanceGeneration != balancesAtSend) {
      user.cashBalance = cached->cashBalance;
      user.pointBalance = cached->pointBalance;
    }
    // With updates 7 and 8 sent, the reply to 7 finds updatesSent at 8 and keeps the cached
    // remark, whichever reply comes first; the reply to 8 brings its own.
    if (sameUser && update != 0 && update != updatesSent) user.remark = cached->remark;
    // Saving comes before Notify, so the action sees the merged record and an owner that is gone
    // does not cost the update.
    user.SaveToLocal();
    Notify(action, owner, path, *UserInfoEntity::Instance);
  });
}

// Copies confirmed balances into the cached record, if there is one.
void SaveBalances(int cashBalance, int pointBalance) {
  // Counted before the test for a record, so each confirmation marks earlier record requests as
  // outdated.
  ++balanceGeneration;
  auto& record = UserInfoEntity::Instance;
  if (!record) return;
  record->cashBalance = cashBalance;
  record->pointBalance = pointBalance;
  record->SaveToLocal();
}

// Adapts the UserAccountApi interface to the static calls; it holds no state, so AccountApi can
// share one instance.
class HttpConstAccount final : public UserAccountApi {
 public:
  // The six empty arguments are left out of the request, so only the remark is sent.
  void UpdateRemark(const std::string& remarkJson) override {
    HttpConst::UpdateUserInfo("", "", "", "", "", "", remarkJson, nullptr);
  }
  void AddBalance(const std::string& taskCode, int pointSum, int cashAmount,
                  BalanceConfirmed confirmed) override {
    // No `done` hook is passed, so `confirmed` stays silent on a refusal or failure. On success it
    // runs after the cached record was updated.
    HttpConst::AddBalance(taskCode, pointSum, cashAmount,
                          [confirmed = std::move(confirmed)](const std::string&, const AddBalanceEntity& e) {
                            // Hands over the balances from the reply, not the amounts credited,
                            // with points first and cash second.
                            if (confirmed) confirmed(e.pointBalance, e.cashBalance);
                          });
  }
};

}  // namespace

std::string HttpConst::URL_ROOT() {
  // Every call carries the session token: plain http only to the local stand-in server.
  return Config::GetPrivateAddress(URL_ROOT_KEY);
}

std::string HttpConst::SALT() { return Config::GetSignSalt(); }

void HttpConst::Login(const std::string& code, ApiAction<UserInfoEntity> action, engine::ObjectId owner) {
  SendUserInfo(WX_LOGIN, {{"code", code}}, true, std::move(action), owner);
}

void HttpConst::UpdateUserInfo(const std::string& sex, const std::string& province, const std::string& city,
                               const std::string& county, const std::string& alipayId,
                               const std::string& phoneNum, const std::string& remark,
                               ApiAction<UserInfoEntity> action, engine::ObjectId owner) {
  SendUserInfo(UPDATE_INFO,
               {{"sex", sex},
                {"province", province},
                {"city", city},
                {"county", county},
                {"alipayId", alipayId},
                {"phoneNum", phoneNum},
                {"remark", remark}},
               false, std::move(action), owner);
}

void HttpConst::QueryUserTask(const std::string& taskCode, ApiAction<TaskInfoEntity> action,
                              engine::ObjectId owner, ApiDone done) {
  SendPlain(QUERY_USER_TASK, FormFields{{"taskCode", taskCode}}, std::move(action), owner, std::move(done));
}

// The action's text is only a signal; the new balances are read from the cached record, which
// SaveBalances has updated by then.
void HttpConst::QueryBalance(ApiAction<std::string> action, engine::ObjectId owner, ApiDone done) {
  Send<RespQueryBalance>(
      QUERY_BALANCE, std::nullopt,
      [action = std::move(action), owner](RespQueryBalance& resp) {
        SaveBalances(resp.data->cashBalance, resp.data->pointBalance);
        Notify(action, owner, QUERY_BALANCE, std::string());
      },
      std::move(done));
}

void HttpConst::AddBalance(const std::string& taskCode, int pointSum, int cashAmount,
                           ApiAction<AddBalanceEntity> action, engine::ObjectId owner, ApiDone done) {
  FormFields fields = {{"taskCode", taskCode},
                       {"pointSum", std::to_string(pointSum)},
                       {"cashAmount", std::to_string(cashAmount)}};
  Send<RespAddBalance>(
      ADD_BALANCE, std::move(fields),
      [action = std::move(action), owner](RespAddBalance& resp) {
        SaveBalances(resp.data->cashBalance, resp.data->pointBalance);
        Notify(action, owner, ADD_BALANCE, *resp.data);
      },
      std::move(done));
}

void HttpConst::QueryAward(const std::string& taskCode, ApiAction<TaskAwardEntity> action, int level,
                           engine::ObjectId owner) {
  GameInfoEntity remark;
  // Only the rank is set, so level 12 travels as the remark {"rank":12}.
  remark.rank = level;
  SendPlain(QUERY_AWARD, FormFields{{"taskCode", taskCode}, {"remark", remark.ToJson().dump()}},
            std::move(action), owner);
}

void HttpConst::QuerySignToday(ApiAction<SignInfoEntity> action, engine::ObjectId owner, ApiDone done) {
  SendPlain(QUERY_SIGN, std::nullopt, std::move(action), owner, std::move(done));
}

// Differs from QuerySignToday only in the path; neither sends a form, as the player is known from
// the request headers.
void HttpConst::SignToday(ApiAction<SignInfoEntity> action, engine::ObjectId owner, ApiDone done) {
  SendPlain(UPDATE_SIGN, std::nullopt, std::move(action), owner, std::move(done));
}

void HttpConst::QueryWithDraw(ApiAction<QueryWithDrawEntity> action, engine::ObjectId owner, ApiDone done) {
  SendPlain(QUERY_WITH_DRAW, std::nullopt, std::move(action), owner, std::move(done));
}

// Leaves the cached balances as they were; a caller that shows them must follow up with
// QueryBalance.
void HttpConst::AddCashTrans(const std::string& taskCode, int cash, ApiAction<CashTransEntity> action,
                             engine::ObjectId owner, ApiDone done) {
  SendPlain(ADD_CASH_TRANS, FormFields{{"taskCode", taskCode}, {"cash", std::to_string(cash)}},
            std::move(action), owner, std::move(done));
}

void HttpConst::QueryWithDrawTrans(int startIndex, ApiAction<QueryWithDrawTransEntity> action,
                                   engine::ObjectId owner) {
  SendPlain(QUERY_WITH_DRAW_TRANS, FormFields{{"startIndex", std::to_string(startIndex)}}, std::move(action),
            owner);
}

void HttpConst::QueryCashTrans(int startIndex, ApiAction<QueryWithDrawTransEntity> action,
                               engine::ObjectId owner) {
  SendPlain(QUERY_CASH_TRANS, FormFields{{"startIndex", std::to_string(startIndex)}}, std::move(action),
            owner);
}

void HttpConst::QueryGoodList(int startIndex, ApiAction<QueryGoodEntity> action, engine::ObjectId owner,
                              ApiDone done) {
  SendPlain(QUERY_GOOD, FormFields{{"startIndex", std::to_string(startIndex)}}, std::move(action), owner,
            std::move(done));
}

// Like AddCashTrans, does not touch the cached balances, even though the order is paid with
// points.
void HttpConst::TransGood(const std::string& goodId, const std::string& name, const std::string& phoneNum,
                          int count, const std::string& address, ApiAction<GoodTransEntity> action,
                          engine::ObjectId owner, ApiDone done) {
  SendPlain(ADD_GOOD_TRANS,
            FormFields{{"goodId", goodId},
                       {"name", name},
                       {"phoneNum", phoneNum},
                       {"count", std::to_string(count)},
                       {"address", address}},
            std::move(action), owner, std::move(done));
}

// Uses Send directly because QueryGoodTransEntity is itself the envelope, with the code, content
// and data that Send tests; SendPlain would pass on only the data.
void HttpConst::QueryTransGood(ApiAction<QueryGoodTransEntity> action, engine::ObjectId owner) {
  Send<QueryGoodTransEntity>(QUERY_GOOD_TRANS, std::nullopt,
                             [action = std::move(action), owner](QueryGoodTransEntity& resp) {
                               Notify(action, owner, QUERY_GOOD_TRANS, resp);
                             });
}

UserAccountApi& HttpConst::AccountApi() {
  static HttpConstAccount api;
  return api;
}

// An empty handler brings the toast back, since ShowHint tests the stored handler on each call.
void HttpConst::SetHintHandler(HintHandler handler) { httpConstHintHandler() = std::move(handler); }

void HttpConst::ShowHint(const std::string& text, float seconds) {
  engine::Log::Error("hint:", text);
  if (auto& h = httpConstHintHandler())
    h(text, seconds);
  else
    UIHintMessage::Show(text, seconds);
}
