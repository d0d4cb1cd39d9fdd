/*
 * Runs HTTP requests in the background through one curl multi handle and reports each result to a
 * callback. Start configures a request with Prepare and parks it in `active`; Drive lets curl work
 * and moves completed transfers to `finished`; Deliver then runs their callbacks. A refused
 * request skips curl and goes straight to `finished`, so the caller gets an id and a later
 * callback either way. Work advances only inside Poll, which OnFrame calls in the Input phase.
 * Nothing locks the two containers, so calls must stay on one thread.
 */
#include "engine/services/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {
namespace {

// ASCII only: header names and schemes are ASCII, and the result must not follow the locale.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // The size test must come first: std::equal reads a.size() characters from b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Explicit ranges instead of isalnum, so bytes above 0x7F are refused whatever the locale.
bool IsUnreserved(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

bool IsWebUrl(std::string_view url) {
  auto starts = [&](std::string_view p) {
    return url.size() > p.size() && EqualsNoCase(url.substr(0, p.size()), p);
  };
  return starts("http://") || starts("https://");
}

// A dotted IPv4 address in 127.0.0.0/8, written plainly (four decimal parts).
bool IsLoopbackIpv4(std::string_view host) {
  int parts = 0;
  size_t i = 0;
  std::string_view first;
  // `<=` gives a trailing dot one more round: "127.0.0.1." ends on an empty part and is refused.
  // "127.1" passes the loop but has only two parts, so the final count refuses it.
  while (i <= host.size()) {
    size_t dot = host.find('.', i);
    std::string_view part = host.substr(i, dot == std::string_view::npos ? std::string_view::npos : dot - i);
    if (part.empty() || part.size() > 3 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    // At most three digits get here, so stoi can neither throw nor overflow.
    if (std::stoi(std::string(part)) > 255) return false;
    if (parts == 0) first = part;
    ++parts;
    if (dot == std::string_view::npos) break;
    i = dot + 1;
  }
  return parts == 4 && first == "127";
}

// A header name is an HTTP token; a value may not carry line breaks (no header injection).
bool IsHeaderSafe(const std::string& name, const std::string& value) {
  if (name.empty()) return false;
  for (char c : name) {
    // Through unsigned char, since bytes from 0x80 up would be negative in a signed char and slip
    // past the upper bound.
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F || c == ':') return false;
  }
  return value.find_first_of("\r\n") == std::string::npos && value.find('\0') == std::string::npos;
}

// Line ends are cut only from the back, because curl hands over header lines with their CR LF
// still attached.
std::string TrimSpace(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return std::string(s.substr(b, e - b));
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Returns the first match when a header is repeated, and null when there is none. The pointer
// refers into `headers`, so it lasts only as long as the response stays unchanged.
const std::string* HttpResponse::Header(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (EqualsNoCase(k, name)) return &v;
  return nullptr;
}

struct HttpClient::Impl {
  // One request from start to callback. Curl keeps raw pointers to this object, its error buffer
  // and its body, so it must not change address: it lives behind a unique_ptr, and changing
  // containers moves only that pointer.
  struct Transfer {
    HttpRequestId id = 0;
    HttpRequest request;  // owns the body curl sends from
    HttpCallback callback;
    HttpResponse response;
    // Stays empty on success; passed to the callback as its first argument.
    std::string error;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Lets Finish tell the abort made by OnBody from other write errors, as curl reports both with
    // the same code.
    bool bodyTooLarge = false;

    // The easy handle goes first because it still refers to the header list. A handle added to
    // `multi` must be removed from it before this runs.
    ~Transfer() {
      if (easy) curl_easy_cleanup(easy);
      curl_slist_free_all(headerList);
    }
  };

  CURLM* multi = nullptr;
  std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> active;
  std::deque<std::unique_ptr<Transfer>> finished;  // waiting for delivery on the main loop
  HttpRequestId nextId = 1;

  Impl() { GlobalInit(); }

  // Made with the first request, so the network library loads only when it is used.
  CURLM* Multi() {
    if (!multi) multi = curl_multi_init();
    return multi;
  }

  ~Impl() {
    // Detach, then destroy the easy handles, then the multi handle: curl expects this order.
    // `multi` is set whenever `active` has entries, since Start fills it only after a successful
    // add.
    for (auto& [id, t] : active) curl_multi_remove_handle(multi, t->easy);
    active.clear();
    if (multi) curl_multi_cleanup(multi);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Tested before appending, so the stored body never exceeds the limit: with a limit of 1000
    // and 900 bytes held, a chunk of 200 stops the transfer and none of it is kept.
    if (t->response.body.size() + n > t->request.maxBodyBytes) {
      t->bodyTooLarge = true;
      return 0;  // aborts the transfer
    }
    t->response.body.append(data, n);
    return n;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
      // A new status line: an interim (100) or redirect response is replaced by the next one.
      t->response.headers.clear();
      t->response.body.clear();
      t->response.reason.clear();
      // For "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, which leaves "Not Found". A
      // status line without a reason leaves it empty.
      size_t sp = line.find(' ');
      if (sp != std::string_view::npos) {
        size_t sp2 = line.find(' ', sp + 1);
        if (sp2 != std::string_view::npos) t->response.reason = TrimSpace(line.substr(sp2 + 1));
      }
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
      t->response.headers.emplace_back(TrimSpace(line.substr(0, colon)), TrimSpace(line.substr(colon + 1)));
    }
    // Curl treats any other count as a failure and aborts the transfer.
    return size * count;
  }

  // Sets up the curl handle; returns an error text when the request cannot be sent at all.
  std::string Prepare(Transfer& t) {
    HttpRequest& r = t.request;
    if (!IsWebUrl(r.url)) return "address refused: only http and https are allowed";
    if (r.carriesSecret && !IsPrivateChannel(r.url))
      return "address refused: a session goes only over https or to a loopback address";
    // A redirect would hand the session headers to whatever address the reply names.
    const int redirects = r.carriesSecret ? 0 : r.maxRedirects;
    // Owned by the Transfer from here on, so the early returns below need no cleanup of their own.
    t.easy = curl_easy_init();
    if (!t.easy) return "request could not be created";
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, redirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(redirects));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeoutMs));
    // Zero means no overall time limit to curl, so a negative timeout also waits without one.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0, r.timeoutMs)));
    // Stops at once when the server declares too large a size; OnBody covers replies that declare
    // none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
    // Keeps curl from using signals for timeouts, which is not safe in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // Drive gets back from a finished curl handle to its Transfer through this pointer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);

    for (const auto& [name, value] : r.headers) {
      // The text is logged and passed to the callback, so it holds only the start of the name and
      // never the value.
      if (!IsHeaderSafe(name, value)) return "header refused: " + name.substr(0, 64);
      // Curl would read a header with no value as an order to remove its own header of that name.
      if (value.empty()) continue;
      t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
    }
    if (!r.contentType.empty()) {
      if (!IsHeaderSafe("Content-Type", r.contentType)) return "header refused: Content-Type";
      t.headerList = curl_slist_append(t.headerList, ("Content-Type: " + r.contentType).c_str());
    }
    t.headerList = curl_slist_append(t.headerList, "Expect:");  // no 100-continue round trip
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);

    if (r.method == "GET") {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
      // The method goes into the request line as given, so it must pass the same token check as a
      // header name.
      if (r.method.empty() || !IsHeaderSafe(r.method, "")) return "method refused";
      if (r.method == "POST")
        curl_easy_setopt(e, CURLOPT_POST, 1L);
      else
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
      // A POST sets its body even when empty; otherwise curl would try to read one from its read
      // callback, by default standard input.
      if (r.method == "POST" || !r.body.empty()) {
        // Curl does not copy the body, it reads from `request` until the transfer ends. The
        // explicit size lets the body contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      }
    }
    return {};
  }

  void Finish(Transfer& t, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    char* effective = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective);
    if (effective) t.response.url = effective;
    // Success means a complete reply arrived, whatever its status: a 404 or 500 also ends here
    // with an empty error, so callers must check `status`.
    if (code == CURLE_OK) {
      t.response.status = static_cast<int>(status);
      return;
    }
    std::string detail = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    HttpFailure failure = HttpFailure::Failed;
    std::string error;
    switch (code) {
      case CURLE_OPERATION_TIMEDOUT: {
        curl_off_t connectUs = 0;
        curl_easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connectUs);
        // Curl uses one code for both timeouts. A connect time of zero means no connection was
        // made; once it is set, the time ran out later, while waiting for or receiving the reply.
        if (connectUs == 0) {
          failure = HttpFailure::ConnectTimeout;
          error = "connect timed out: " + detail;
        } else {
          failure = HttpFailure::TransferTimeout;
          error = "transfer timed out: " + detail;
        }
        break;
      }
      case CURLE_COULDNT_CONNECT:
      case CURLE_COULDNT_RESOLVE_HOST:
      case CURLE_COULDNT_RESOLVE_PROXY:
        failure = HttpFailure::ConnectFailed;
        error = "connection failed: " + detail;
        break;
      // IsWebUrl has already checked the first address, but a redirect can still name another
      // scheme.
      case CURLE_UNSUPPORTED_PROTOCOL:
        failure = HttpFailure::Refused;
        error = "address refused: only http and https are allowed (" + detail + ")";
        break;
      case CURLE_FILESIZE_EXCEEDED:
        error = "response body too large";
        break;
      case CURLE_WRITE_ERROR:
        error = t.bodyTooLarge ? "response body too large" : "transfer failed: " + detail;
        break;
      default:
        error = "transfer failed: " + detail;
    }
    // A failed transfer reports no partial response.
    t.response = HttpResponse{};
    t.response.failure = failure;
    if (effective) t.response.url = effective;
    t.error = std::move(error);
  }

  HttpRequestId Start(HttpRequest request, HttpCallback callback) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId++;
    t->request = std::move(request);
    t->callback = std::move(callback);
    // Copied now, because `t` is moved into a container before either return.
    HttpRequestId id = t->id;
    std::string refused = Prepare(*t);
    if (refused.empty() && curl_multi_add_handle(Multi(), t->easy) != CURLM_OK)
      refused = "request could not start";
    if (!refused.empty()) {
      // Reported like any other result, on the main loop, never from inside the call.
      Log::Error("http request refused:", refused);
      t->response.failure = HttpFailure::Refused;
      t->error = std::move(refused);
      finished.push_back(std::move(t));
      return id;
    }
    active.emplace(id, std::move(t));
    return id;
  }

  void Drive(int waitMs) {
    // Also guards `multi`, which is still null until a first request has been added.
    if (active.empty()) return;
    int running = 0;
    curl_multi_perform(multi, &running);
    if (waitMs > 0 && running > 0) {
      curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
      curl_multi_perform(multi, &running);
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* raw = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
      // Read before the handle is removed below, since removal invalidates `msg`.
      CURLcode code = msg->data.result;
      auto it = raw ? active.find(raw->id) : active.end();
      if (it == active.end()) continue;
      std::unique_ptr<Transfer> t = std::move(it->second);
      active.erase(it);
      curl_multi_remove_handle(multi, t->easy);
      // Needs the easy handle alive, as the status, address and timings are read from it.
      // Callbacks wait for Deliver, so nothing changes `active` during this loop.
      Finish(*t, code);
      finished.push_back(std::move(t));
    }
  }

  void Deliver() {
    // Only what finished before this call: a callback that starts a request refused at once does
    // not get it delivered in the same loop.
    for (size_t n = finished.size(); n > 0 && !finished.empty(); --n) {
      // Taken off the queue before its callback runs, so the callback may send or cancel freely.
      // If the first of three callbacks cancels the other two, the queue is empty and the loop
      // ends early.
      std::unique_ptr<Transfer> t = std::move(finished.front());
      finished.pop_front();
      // Checked at delivery, as the owner may have gone while the request ran. A request without
      // an owner is always delivered.
      if (t->request.owner && !ObjectTable::Resolve(t->request.owner)) {
        // Without the query: it may carry a key.
        Log::Debug("http result dropped, owner gone:",
                   std::string_view(t->request.url).substr(0, t->request.url.find('?')));
        continue;
      }
      if (t->callback) t->callback(t->error, t->response);
    }
  }

  // The callback of a cancelled request is not run. An id is in one container at a time, and an
  // unknown or already delivered id does nothing.
  void Cancel(HttpRequestId id) {
    if (auto it = active.find(id); it != active.end()) {
      curl_multi_remove_handle(multi, it->second->easy);
      active.erase(it);
      return;
    }
    std::erase_if(finished, [id](const std::unique_ptr<Transfer>& t) { return t->id == id; });
  }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() = default;

HttpRequestId HttpClient::Send(HttpRequest request, HttpCallback callback) {
  return impl_->Start(std::move(request), std::move(callback));
}

HttpRequestId HttpClient::Get(const std::string& url, const HttpFields& query, HttpCallback callback,
                              ObjectId owner) {
  HttpRequest r;
  r.url = url;
  if (!query.empty()) r.url += (url.find('?') == std::string::npos ? "?" : "&") + EncodeFields(query);
  r.owner = owner;
  return Send(std::move(r), std::move(callback));
}

HttpRequestId HttpClient::PostForm(const std::string& url, const HttpFields& fields,
                                   const HttpFields& headers, HttpCallback callback, ObjectId owner) {
  HttpRequest r;
  r.method = "POST";
  r.url = url;
  r.headers = headers;
  r.body = EncodeFields(fields);
  r.contentType = "application/x-www-form-urlencoded";
  r.owner = owner;
  return Send(std::move(r), std::move(callback));
}

HttpRequestId HttpClient::PostJson(const std::string& url, std::string json, const HttpFields& headers,
                                   HttpCallback callback, ObjectId owner) {
  HttpRequest r;
  r.method = "POST";
  r.url = url;
  r.headers = headers;
  r.body = std::move(json);
  r.contentType = "application/json";
  r.owner = owner;
  return Send(std::move(r), std::move(callback));
}

void HttpClient::Cancel(HttpRequestId id) { impl_->Cancel(id); }

// Counts undelivered results too, so OnFrame still polls when only a refused request is waiting.
size_t HttpClient::pending() const { return impl_->active.size() + impl_->finished.size(); }

// Drive comes first, so a transfer that completes now is delivered in the same call. `waitMs`
// limits the wait for network activity; 0 does not block.
void HttpClient::Poll(int waitMs) {
  impl_->Drive(waitMs);
  impl_->Deliver();
}

std::string HttpClient::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Unsigned, so the shift below gives an index from 0 to 15: the UTF-8 bytes C3 A9 become
    // "%C3%A9".
    auto u = static_cast<unsigned char>(c);
    if (IsUnreserved(c)) {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0x0F];
    }
  }
  return out;
}

bool HttpClient::IsPrivateChannel(std::string_view url) {
  if (!IsWebUrl(url)) return false;
  // The host as curl itself reads the address, so "http://127.0.0.1@host/" is not taken for loopback.
  CURLU* parsed = curl_url();
  if (!parsed) return false;
  bool ok = false;
  // Both start as null because the chain below can stop early, and curl_free accepts null.
  char* scheme = nullptr;
  char* host = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
    std::string h = host;
    std::transform(h.begin(), h.end(), h.begin(), AsciiLower);
    // Any host will do over https; plain http must name this machine. Curl returns an IPv6 host
    // with its brackets, hence "[::1]".
    ok = EqualsNoCase(scheme, "https") || h == "localhost" || h == "[::1]" || IsLoopbackIpv4(h);
  }
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(parsed);
  return ok;
}

// Keeps the order and repeated names: a = "1 2" and b = "" give "a=1%202&b=". Every pair writes a
// '=', so a non-empty `out` reliably means a pair came before.
std::string HttpClient::EncodeFields(const HttpFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += PercentEncode(name);
    out += '=';
    out += PercentEncode(value);
  }
  return out;
}

void HttpClient::OnFrame(FramePhase phase, float dt) {
  if (phase == FramePhase::Input && pending() > 0) Poll(0);
}

void HttpClient::OnShutdown() {
  // Callbacks would reach into scenes that are about to go: drop everything still in flight.
  for (auto& [id, t] : impl_->active) curl_multi_remove_handle(impl_->multi, t->easy);
  // The loop above has detached each handle, as ~Transfer requires. `multi` itself stays for ~Impl
  // to free.
  impl_->active.clear();
  impl_->finished.clear();
}

REGISTER_SUBSYSTEM(HttpClient, 30);

}  // namespace engine
