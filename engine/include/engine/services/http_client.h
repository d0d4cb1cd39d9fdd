// Asynchronous HTTP on libcurl's multi interface, driven from the main loop: requests return at once
// and each result reaches its callback on the main loop. Only http and https addresses are fetched,
// redirects included; a request that carries a secret goes only over verified https or to loopback,
// and follows no redirect.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {

/// Ordered name/value pairs: query parameters, form fields, header fields.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

/// Why a request got no answer.
enum class HttpFailure {
  None,             ///< a response arrived (whatever its status)
  ConnectTimeout,   ///< no connection within the connect time-out
  TransferTimeout,  ///< connected, but the transfer did not finish within the time-out
  ConnectFailed,    ///< refused, unreachable or unknown host
  Refused,          ///< the address (or a redirect) is not http or https, or the request is malformed
  Failed,           ///< any other transport error (TLS, protocol, body too large, ...)
};

/// What came back: status, reason phrase, header fields and raw body (text or pictures alike).
struct HttpResponse {
  HttpFailure failure = HttpFailure::None;  ///< None when a response arrived
  int status = 0;                           ///< HTTP status code; 0 without a response
  std::string reason;                       ///< reason phrase of the status line ("Not Found"); may be empty
  HttpFields headers;                       ///< header fields of the final response, in order
  std::string body;                         ///< raw body bytes
  std::string url;                          ///< the address finally fetched (after redirects)
  /// The first header field named `name` (case-insensitive), or null.
  const std::string* Header(std::string_view name) const;
};

/// Result callback: `error` is empty when a response arrived (the caller judges the status).
using HttpCallback = std::function<void(const std::string& error, const HttpResponse& response)>;

/// One request; build it directly for anything the shortcut methods do not cover.
struct HttpRequest {
  std::string method = "GET";    ///< GET, POST, PUT, ...
  std::string url;               ///< http:// or https:// address (query included)
  HttpFields headers;            ///< extra header fields (an empty value is not sent); no line breaks allowed
  std::string body;              ///< request body (sent for any method when non-empty or when POST)
  std::string contentType;       ///< Content-Type of the body; empty = none
  int connectTimeoutMs = 10000;  ///< time allowed to connect
  int timeoutMs = 100000;        ///< time allowed for the whole request; 0 = no limit
  int maxRedirects = 5;          ///< redirects followed (http and https only); 0 = none (a redirect
                                 ///< response is delivered as it is)
  /// The request carries a secret (a session token): it is sent only over https with the certificate
  /// and host name verified, or over plain http to a loopback address (refused otherwise), and it
  /// follows no redirect whatever maxRedirects says.
  bool carriesSecret = false;
  size_t maxBodyBytes = 64 << 20;  ///< a larger response body fails the request
  ObjectId owner;                  ///< when set, the callback is dropped if this object is gone by delivery
};

/// Handle of a request in flight (0 = none).
using HttpRequestId = uint64_t;

class HttpClient : public Subsystem {
 public:
  /// A client with no request in flight.
  HttpClient();
  /// Drops every request in flight without calling back.
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts `request`; `callback` runs on the main loop (from Poll) when it ends.
  HttpRequestId Send(HttpRequest request, HttpCallback callback);
  /// GET `url` with `query` appended as "?k=v&k2=v2" (percent-encoded; nothing added when empty).
  HttpRequestId Get(const std::string& url, const HttpFields& query, HttpCallback callback,
                    ObjectId owner = {});
  /// POST of `fields` as application/x-www-form-urlencoded, with extra header fields.
  HttpRequestId PostForm(const std::string& url, const HttpFields& fields, const HttpFields& headers,
                         HttpCallback callback, ObjectId owner = {});
  /// POST of a JSON text as application/json, with extra header fields.
  HttpRequestId PostJson(const std::string& url, std::string json, const HttpFields& headers,
                         HttpCallback callback, ObjectId owner = {});
  /// Stops a request; its callback is never called.
  void Cancel(HttpRequestId id);
  /// Number of requests not yet delivered.
  size_t pending() const;

  /// Advances transfers, waiting up to `waitMs` for network activity, and runs the callbacks of
  /// finished requests. The engine calls it (without waiting) every frame.
  void Poll(int waitMs = 0);

  /// Percent-encodes UTF-8 bytes: letters, digits and - . _ ~ stay, everything else becomes %XX.
  static std::string PercentEncode(std::string_view text);
  /// True for an address a secret may travel to: https, or http to localhost or 127.0.0.0/8 or [::1].
  static bool IsPrivateChannel(std::string_view url);
  /// "k=v&k2=v2" with names and values percent-encoded, in order.
  static std::string EncodeFields(const HttpFields& fields);

  /// Input phase: Poll(0) while requests are pending.
  void OnFrame(FramePhase phase, float dt) override;
  /// Drops every request: its callback would reach into scenes being destroyed.
  void OnShutdown() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
