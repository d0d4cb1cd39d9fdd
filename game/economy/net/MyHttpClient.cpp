/*
 * Sends the game's web requests through the engine's HTTP client and turns each reply into an
 * error text and a body for the caller. Signed requests gather device and session headers, add a
 * signature to the form fields and then go out through PostFields. The unsigned requests share one
 * set of reply rules instead. The two differ on a transport failure: a signed request shows the
 * player a hint and does not call the reply callback, while an unsigned one passes an error text
 * to it. The replaceable hint handler is the only state kept here.
 */
#include "economy/net/MyHttpClient.h"

#include <algorithm>

#include "economy/net/MyError.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/device.h"
#include "shell/Config.h"
#include "shell/JsonReader.h"
#include "shell/LogUtility.h"
#include "shell/MyUtility.h"
#include "shell/UIHintMessage.h"
#include "shell/UserData.h"

namespace {

// A local static is built on first use, so a handler can be set even during the start-up of other
// static objects. The reference lets SetHintHandler replace it.
MyHttpClient::HintHandler& hintHandler() {
  static MyHttpClient::HintHandler handler;
  return handler;
}

engine::HttpClient& Http() { return engine::Engine::Get().Get<engine::HttpClient>(); }

void ShowHint(const std::string& text, float seconds) {
  engine::Log::Error("hint:", text);
  // An empty handler tests false, and the hint then goes to the built-in message.
  if (auto& h = hintHandler())
    h(text, seconds);
  else
    UIHintMessage::Show(text, seconds);
}

bool IsSuccess(int status) { return status >= 200 && status <= 299; }

// Order and repeated names are kept; the caller's list is not changed.
FormFields WithoutEmpty(const FormFields& fields) {
  FormFields out;
  for (const auto& [name, value] : fields)
    if (!name.empty() && !value.empty()) out.emplace_back(name, value);
  return out;
}

// Header lists may carry a session token: it is masked before anything is logged.
FormFields Masked(const FormFields& headers) {
  // Works on a copy, so the request itself still carries the real token.
  FormFields out = headers;
  for (auto& [name, value] : out) {
    // Header names ignore case, so "Token" and "TOKEN" must be masked too. The lambda takes
    // unsigned char because tolower is undefined for negative char values.
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "token" && !value.empty()) value = "***";
  }
  return out;
}

// The reply rules of the unsigned requests.
void DeliverUnsigned(const ReplyCallback& hander, const std::string& error, const engine::HttpResponse& r,
                     bool logReceived) {
  if (r.failure == engine::HttpFailure::None && IsSuccess(r.status)) {
    if (logReceived) engine::Log::Debug("ReceiveData:", r.body);
    if (hander) hander("", r.body);
    return;
  }
  // The first text found wins: the client's error, the server's message, the reason phrase, then a
  // fixed text. With no client error, a 500 whose body is {"message":"full"} gives "full" and that
  // body; a 404 with reason "Not Found" gives "Not Found" and "{}".
  std::string ret = error;
  std::string response = "{}";
  if (ret.empty() && r.status == 500 && !r.body.empty()) {
    response = r.body;
    MyError parsed;
    JsonReader reader("error reply");
    // A body that cannot be read leaves the text empty and the reason phrase takes over, but the
    // callback still receives the raw body.
    if (reader.Read(r.body, parsed)) ret = parsed.message;
  }
  if (ret.empty() && !r.reason.empty()) ret = r.reason;
  // The error must not be empty here, since an empty error is how the callback recognises success.
  if (ret.empty()) ret = "my unknown error";
  if (hander) hander(ret, response);
}

// The callback is moved into the returned function because the reply comes after the sending
// method's own variables may be gone.
engine::HttpCallback Unsigned(ReplyCallback hander, bool logReceived = false) {
  return [hander = std::move(hander), logReceived](const std::string& error, const engine::HttpResponse& r) {
    DeliverUnsigned(hander, error, r, logReceived);
  };
}

}  // namespace

// Fields b=2, a=1 and an empty c give the text "a=1&b=2"; its MD5 with the salt appended is hashed
// once more with the salt. The order in which the caller added different names therefore does not
// matter.
std::string MyHttpClient::Sign(const FormFields& contentDic) {
  FormFields sorted = contentDic;
  // Names compare by character code, so capitals sort before small letters, and the stable sort
  // keeps repeated names in the order given.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text;
  for (const auto& [name, value] : sorted) {
    // PostFields drops empty values from the body, so they must stay out of the signed text as
    // well.
    if (value.empty()) continue;
    text += name + "=" + value + "&";
  }
  // When every value is empty the signature is empty too, and PostFields then leaves the "sign"
  // field out.
  if (text.empty()) return {};
  text.pop_back();
  const std::string salt = Config::GetSignSalt();
  const std::string first = MyUtility::md5(text + salt);
  return MyUtility::md5(first + salt);
}

// Built anew for each request, so the timestamp, user id and token are current. Entries that are
// empty, such as a missing token, are dropped in PostFields.
FormFields MyHttpClient::BuildSignedHeaders() {
  engine::Device& device = engine::Engine::Get().Get<engine::Device>();
  return {
      {"deviceId", device.uniqueId()},          {"deviceyType", device.deviceName()},
      {"phoneModel", device.model()},           {"phoneOs", device.operatingSystem()},
      {"phoneOsVersion", device.deviceName()},  {"packageName", device.appId()},
      {"packageVersion", device.versionName()}, {"timestamp", std::to_string(MyUtility::TimestampNow())},
      {"userId", UserData::GetStoredUserId()},  {"token", UserData::GetStoredToken()},
  };
}

// Changes the caller's list: afterwards it holds the new "sign" field. A null or empty list is
// sent without a signature.
void MyHttpClient::PostWithHeaders(const std::string& url, FormFields* contentDic, ReplyCallback hander,
                                   engine::ObjectId owner, ReplyDone done) {
  FormFields headers = BuildSignedHeaders();
  if (contentDic && !contentDic->empty()) {
    // A map sent twice must not sign its old signature.
    std::erase_if(*contentDic, [](const auto& f) { return f.first == "sign"; });
    // Signed before the field is added, so the signature does not cover itself.
    std::string sign = Sign(*contentDic);
    engine::Log::Debug("sign:", sign);
    contentDic->emplace_back("sign", std::move(sign));
  }
  PostFields(url, contentDic, DEFAULT_TIMEOUT, std::move(hander), headers, owner, std::move(done));
}

void MyHttpClient::PostFields(const std::string& url, const FormFields* dicData, int timeout,
                              ReplyCallback hander, const FormFields& headers, engine::ObjectId owner,
                              ReplyDone done) {
  engine::HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.owner = owner;
  request.connectTimeoutMs = SIGNED_CONNECT_TIMEOUT;
  request.timeoutMs = SIGNED_TIMEOUT;
  // The device and session headers stay with the account server: verified https or loopback only,
  // and no redirect is followed.
  request.carriesSecret = true;
  request.headers.emplace_back("Accept", "application/json;charset=utf-8");
  for (const auto& h : WithoutEmpty(headers)) request.headers.push_back(h);
  FormFields fields = dicData ? WithoutEmpty(*dicData) : FormFields{};
  // With nothing left to send, the request has neither a body nor a content type.
  if (!fields.empty()) {
    request.body = engine::HttpClient::EncodeFields(fields);
    request.contentType = "application/x-www-form-urlencoded";
  }
  engine::Log::Debug("request url:", url);
  // `done` runs on every way out below: a button waiting for this request comes back whatever
  // happened.
  Http().Send(std::move(request), [hander = std::move(hander), done = std::move(done)](
                                      const std::string& error, const engine::HttpResponse& r) {
    // The destructor runs when this callback returns, so `done` comes after the reply callback or
    // the hint, on the early returns as well.
    struct DoneAtExit {
      const ReplyDone& fn;
      ~DoneAtExit() {
        if (fn) fn();
      }
    } doneAtExit{done};
    if (r.failure != engine::HttpFailure::None) {
      engine::Log::Debug("request failed:", error);
      ShowHint(FinalStateName(r.failure), 1.0f);
      return;
    }
    // 304 counts as an answer here and must be tested before the redirect range below, which would
    // otherwise refuse it.
    if (IsSuccess(r.status) || r.status == 304) {
      if (hander) hander("", r.body);
      return;
    }
    if (r.status >= 300 && r.status <= 399) {
      // Not followed: counts as no answer from the account server.
      engine::Log::Error("redirect refused:", std::to_string(r.status));
      ShowHint(FinalStateName(engine::HttpFailure::Failed), 1.0f);
      return;
    }
    // A 404 with reason "Not Found" arrives as "code: 404 msg:Not Found", with "{}" so that a
    // caller parsing the body gets an empty object.
    std::string text = "code: " + std::to_string(r.status) + " msg:" + r.reason;
    engine::Log::Debug(text);
    if (hander) hander(text, "{}");
  });
}

void MyHttpClient::Get(const std::string& url, const FormFields& _params, ReplyCallback hander,
                       engine::ObjectId owner) {
  Get(url, _params, DEFAULT_TIMEOUT, std::move(hander), owner);
}

void MyHttpClient::Get(const std::string& url, const FormFields& _params, int timeout, ReplyCallback hander,
                       engine::ObjectId owner) {
  engine::HttpRequest request;
  request.url = url;
  // Each pair ends with "&", including the last: a=1 and b=2 give "?a=1&b=2&". Names and values
  // are encoded separately so that a "&" or "=" inside them does not split the query.
  if (!_params.empty()) {
    request.url += "?";
    for (const auto& [key, value] : _params)
      request.url +=
          engine::HttpClient::PercentEncode(key) + "=" + engine::HttpClient::PercentEncode(value) + "&";
  }
  request.timeoutMs = timeout;
  request.owner = owner;
  Http().Send(std::move(request), Unsigned(std::move(hander)));
}

void MyHttpClient::Post(const std::string& url, const std::string& jsStr, int timeout, ReplyCallback hander,
                        const FormFields& headers, engine::ObjectId owner) {
  engine::HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.body = jsStr;
  request.contentType = "application/json";
  request.timeoutMs = timeout;
  request.owner = owner;
  request.headers.emplace_back("Accept", "application/json");
  // Only nameless headers are skipped; one with an empty value is still sent, unlike in the form
  // version below.
  for (const auto& [name, value] : headers)
    if (!name.empty()) request.headers.emplace_back(name, value);
  engine::Log::Debug("sendMsg:", jsStr);
  Http().Send(std::move(request), Unsigned(std::move(hander)));
}

void MyHttpClient::Post(const std::string& url, const std::string& jsStr, ReplyCallback hander,
                        const FormFields& headers, engine::ObjectId owner) {
  Post(url, jsStr, DEFAULT_TIMEOUT, std::move(hander), headers, owner);
}

void MyHttpClient::Post(const std::string& url, const std::string& jsStr, int timeout,
                        const FormFields& headers) {
  // The empty callback is tested before use in DeliverUnsigned, so the outcome of the request is
  // simply dropped.
  Post(url, jsStr, timeout, ReplyCallback{}, headers);
}

void MyHttpClient::Post(const std::string& url, const FormFields& dicData, int timeout, ReplyCallback hander,
                        const FormFields& headers, engine::ObjectId owner) {
  engine::HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.timeoutMs = timeout;
  request.owner = owner;
  // Fields are encoded as given, empty values included, while empty headers are filtered out.
  request.body = engine::HttpClient::EncodeFields(dicData);
  request.contentType = "application/x-www-form-urlencoded";
  request.headers.emplace_back("Accept", "application/json");
  FormFields set = WithoutEmpty(headers);
  for (const auto& h : set) request.headers.push_back(h);
  LogUtility::print(Masked(request.headers));
  LogUtility::print(dicData);
  Http().Send(std::move(request), Unsigned(std::move(hander), true));
}

// These names are the hint text shown for a failed signed request; failures other than the two
// timeouts share "Error".
std::string MyHttpClient::FinalStateName(engine::HttpFailure failure) {
  switch (failure) {
    case engine::HttpFailure::ConnectTimeout:
      return "ConnectionTimedOut";
    case engine::HttpFailure::TransferTimeout:
      return "TimedOut";
    default:
      return "Error";
  }
}

// Passing an empty handler brings back the built-in hint message.
void MyHttpClient::SetHintHandler(HintHandler handler) { hintHandler() = std::move(handler); }
