/*
 * Gates signed POST requests before a handler runs. AddSignedRoute registers a route whose
 * callback passes the request to OpenSignedCall, which checks the form type, gathers the fields,
 * compares the signature and, if asked, matches the session against the store. Each refusal is
 * logged and answered on the spot with an envelope, so the handler runs just with a complete
 * SignedCall.
 */
#include "signed_request.h"

#include "fields.h"
#include "log.h"
#include "reply.h"
#include "signature.h"

namespace opserver {
namespace {

void RefuseRequest(Context& ctx, const httplib::Request& req, httplib::Response& res, int code,
                   const char* content, const char* why) {
  LogError("refused path:", req.path + " code: " + std::to_string(code) + " why: " + why);
  SendEnvelope(res, code, content, ctx.settings.salt);
}

// Matches a prefix, so "application/x-www-form-urlencoded; charset=UTF-8" passes too. An empty
// body needs no content type.
bool IsFormBody(const httplib::Request& req) {
  if (req.body.empty()) return true;
  const std::string type = req.get_header_value("Content-Type");
  return type.rfind("application/x-www-form-urlencoded", 0) == 0;
}

}  // namespace

void RefuseField(Context& ctx, httplib::Response& res, const std::string& field) {
  Refuse(ctx, res, 400, "参数错误:" + field);
}

void Refuse(Context& ctx, httplib::Response& res, int code, const std::string& content) {
  LogError("refused code:", std::to_string(code) + " content: " + content);
  SendEnvelope(res, code, content, ctx.settings.salt);
}

void AddSignedRoute(httplib::Server& server, Context& ctx, const std::string& path, bool needSession,
                    SignedHandler handler) {
  // The pattern is a regular expression, so the added "?" makes the last character of path
  // optional. ctx is captured by reference.
  server.Post(path + "?", [&ctx, needSession, handler](const httplib::Request& req, httplib::Response& res) {
    LogDebug("request path:", req.path);
    if (auto call = OpenSignedCall(ctx, req, res, needSession)) handler(ctx, *call, res);
  });
}

std::optional<SignedCall> OpenSignedCall(Context& ctx, const httplib::Request& req, httplib::Response& res,
                                         bool needSession) {
  if (!IsFormBody(req)) {
    RefuseRequest(ctx, req, res, 400, "请求格式错误", "not a form body");
    return std::nullopt;
  }
  SignedCall call;
  std::string sign;
  bool seenSign = false;
  for (const auto& [name, value] : req.params) {
    if (name == "sign") {
      if (seenSign) {
        RefuseRequest(ctx, req, res, 400, "请求格式错误", "sign repeated");
        return std::nullopt;
      }
      seenSign = true;
      sign = value;
      continue;
    }
    // emplace refuses a name already present; a repeated field would leave unclear which value was
    // signed.
    if (!call.fields.emplace(name, value).second) {
      RefuseRequest(ctx, req, res, 400, "请求格式错误", "field repeated");
      return std::nullopt;
    }
  }
  // An empty expected signature means no field had a value: then no "sign" may be sent either.
  if (!SameSecret(SignFields(call.fields, ctx.settings.salt), sign)) {
    RefuseRequest(ctx, req, res, 403, "签名错误", "signature mismatch");
    return std::nullopt;
  }
  if (!needSession) return call;

  const std::string userId = req.get_header_value("userId");
  call.token = req.get_header_value("token");
  if (userId.empty() || call.token.empty()) {
    RefuseRequest(ctx, req, res, 401, "请先登录", "no session headers");
    return std::nullopt;
  }
  auto id = ParseInt(userId);
  // The checks run left to right: the id is dereferenced after it parsed, and the token is hashed
  // because the store keeps a digest.
  if (!id || *id <= 0 || !ctx.store.TokenMatches(*id, Sha256Hex(call.token))) {
    RefuseRequest(ctx, req, res, 401, "登录已失效，请重新登录", "session unknown");
    return std::nullopt;
  }
  call.userId = *id;
  return call;
}

}  // namespace opserver
