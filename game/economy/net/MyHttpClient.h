// The one HTTP helper the game talks to its servers through: the signed form POST of the account
// server (device and session headers, salted double-MD5 signature), the unsigned GET with a
// percent-encoded query, and two unsigned POST forms. Every request returns at once; its outcome
// reaches the reply callback on the main loop as (error text, body), the error text empty on success.
// A callback given an owner object is dropped if the owner is gone by then.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/services/http_client.h"

/// Reply callback: `ret` is empty on success (then `response` is the body), else the error text.
using ReplyCallback = std::function<void(const std::string& ret, const std::string& response)>;
/// Runs once when a request has ended, whatever the outcome (reply, refusal, no response).
using ReplyDone = std::function<void()>;
/// Ordered text pairs: form fields, query parameters, header fields.
using FormFields = engine::HttpFields;

class MyHttpClient {
 public:
  /// Time-out of the Get and JSON Post forms that take none, in milliseconds (100 s).
  static constexpr int DEFAULT_TIMEOUT = 100000;
  /// Connect and whole-request time-outs of the signed POST, in milliseconds: a button waiting for
  /// its outcome comes back within this time.
  static constexpr int SIGNED_CONNECT_TIMEOUT = 5000;
  static constexpr int SIGNED_TIMEOUT = 15000;
  /// Shows a short hint (text, seconds) in place of the toast (tests, tools).
  using HintHandler = std::function<void(const std::string& text, float seconds)>;

  /// The signature of `contentDic`: fields sorted by name, empty values skipped, "name=value" joined
  /// by "&", then md5(md5(text + salt) + salt) with the configured salt. Empty when no field has a
  /// value. Only the result may be logged.
  static std::string Sign(const FormFields& contentDic);
  /// The signed POST: adds the device and session headers (empty ones left out) and, when there are
  /// fields, their signature as the last field "sign" (the caller's map is changed; null = no fields).
  /// Success is 2xx or 304; another status gives ("code: <status> msg:<reason>", "{}"); no response
  /// at all shows the hint naming the final state for 1 s and never calls back. The request goes only
  /// over verified https or to a loopback address, and a redirect is not followed: it counts as no
  /// response ("Error"). `done` runs after every outcome, after `hander` when that is called.
  static void PostWithHeaders(const std::string& url, FormFields* contentDic, ReplyCallback hander,
                              engine::ObjectId owner = {}, ReplyDone done = {});
  /// One form POST with `headers` (the signed POST's sender; `timeout` is not applied, the signed
  /// time-outs hold). Fields and headers with an empty name or value are left out. `done` as above.
  static void PostFields(const std::string& url, const FormFields* dicData, int timeout, ReplyCallback hander,
                         const FormFields& headers, engine::ObjectId owner = {}, ReplyDone done = {});
  /// Unsigned GET with DEFAULT_TIMEOUT.
  static void Get(const std::string& url, const FormFields& _params, ReplyCallback hander,
                  engine::ObjectId owner = {});
  /// Unsigned GET: `url` + "?" + "k=v&" for each parameter (percent-encoded, the last "&" kept); the
  /// url unchanged without parameters. `timeout` in ms.
  static void Get(const std::string& url, const FormFields& _params, int timeout, ReplyCallback hander,
                  engine::ObjectId owner = {});
  /// Unsigned JSON POST of `jsStr` with extra headers; logs "sendMsg:" and the body.
  static void Post(const std::string& url, const std::string& jsStr, int timeout, ReplyCallback hander,
                   const FormFields& headers = {}, engine::ObjectId owner = {});
  /// The same with DEFAULT_TIMEOUT.
  static void Post(const std::string& url, const std::string& jsStr, ReplyCallback hander,
                   const FormFields& headers = {}, engine::ObjectId owner = {});
  /// The same without a reply callback.
  static void Post(const std::string& url, const std::string& jsStr, int timeout, const FormFields& headers);
  /// Unsigned URL-encoded form POST; logs the headers and fields, and "ReceiveData:" on success.
  static void Post(const std::string& url, const FormFields& dicData, int timeout, ReplyCallback hander,
                   const FormFields& headers, engine::ObjectId owner = {});

  /// The header fields of a signed request, in order, read now (clock, stored user id and token).
  static FormFields BuildSignedHeaders();
  /// Name of the final state of a request that got no response: "ConnectionTimedOut", "TimedOut",
  /// or "Error".
  static std::string FinalStateName(engine::HttpFailure failure);
  /// Where the no-response hint goes; without a handler it is the toast (UIHintMessage). It is
  /// always logged too.
  static void SetHintHandler(HintHandler handler);
};
