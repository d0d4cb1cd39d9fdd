// Opening a signed account-server request: form body, signature over the fields, session headers.
#pragma once

#include <httplib.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "context.h"

namespace opserver {

/// A request that passed the checks.
struct SignedCall {
  std::map<std::string, std::string> fields;  ///< form fields without "sign"
  int64_t userId = 0;                         ///< from the "userId" header (0 for login)
  std::string token;                          ///< from the "token" header (empty for login)
};

/// Checks the form, the "sign" field and, when `needSession`, the "userId"/"token" headers against the
/// store. On refusal writes an envelope (400 malformed, 403 bad signature, 401 no or wrong session) and
/// returns nothing.
std::optional<SignedCall> OpenSignedCall(Context& ctx, const httplib::Request& req, httplib::Response& res,
                                         bool needSession);

/// Writes the refusal for a missing or malformed field (code 400, "参数错误:" + field name).
void RefuseField(Context& ctx, httplib::Response& res, const std::string& field);

/// Writes a refusal envelope with this code and text.
void Refuse(Context& ctx, httplib::Response& res, int code, const std::string& content);

/// Writes the refusal of a failed outcome; true when it succeeded.
template <class T>
bool Check(Context& ctx, httplib::Response& res, const Outcome<T>& outcome) {
  if (!outcome.ok()) Refuse(ctx, res, outcome.code, outcome.content);
  return outcome.ok();
}

/// Handles a request that passed the checks.
using SignedHandler = void (*)(Context&, const SignedCall&, httplib::Response&);

/// Registers a signed POST route (the trailing "/" of `path` is optional); `ctx` must outlive `server`.
void AddSignedRoute(httplib::Server& server, Context& ctx, const std::string& path, bool needSession,
                    SignedHandler handler);

}  // namespace opserver
