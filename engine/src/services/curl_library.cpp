// The libcurl functions the HTTP client calls, resolved from the library the first time one is used:
// a run that sends no request (headless, tests, offline) never maps libcurl nor the two dozen
// libraries it brings. The global set-up is deferred to that moment too.
#include <curl/curl.h>

#include <cstdarg>
#include <mutex>

#include "engine/core/log.h"
#include "shared_library.h"

namespace engine {
namespace {

struct CurlApi {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  // Written with the ellipsis because the target is variadic; calling it through a fixed-argument
  // type would be undefined.
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  decltype(&curl_url) url = nullptr;
  decltype(&curl_url_cleanup) url_cleanup = nullptr;
  decltype(&curl_url_set) url_set = nullptr;
  decltype(&curl_url_get) url_get = nullptr;
  decltype(&curl_free) free = nullptr;
};

// Read once, while the library loads. A value stored after that has no effect, so curl_global_init
// has to come before any other wrapper that needs the library.
long globalFlags = CURL_GLOBAL_DEFAULT;

// The library's functions, or null (logged once) when it cannot be loaded.
const CurlApi* Curl() {
  static const CurlApi* api = nullptr;
  static std::once_flag once;
  // Runs once whatever the outcome: after a failure `api` stays null and every later call reports
  // the library as missing without trying again.
  std::call_once(once, [] {
    SharedLibrary lib("libcurl.so.4");
    if (!lib.opened()) {
      Log::Error("network library unavailable:", lib.error());
      return;
    }
    // Outlives the lambda because callers keep using the table; its pointers likewise need the
    // library to stay mapped after `lib` is gone.
    static CurlApi c;
    lib.Bind(c.global_init, "curl_global_init");
    lib.Bind(c.easy_init, "curl_easy_init");
    lib.Bind(c.easy_cleanup, "curl_easy_cleanup");
    lib.Bind(c.easy_setopt, "curl_easy_setopt");
    lib.Bind(c.easy_getinfo, "curl_easy_getinfo");
    lib.Bind(c.easy_strerror, "curl_easy_strerror");
    lib.Bind(c.multi_init, "curl_multi_init");
    lib.Bind(c.multi_cleanup, "curl_multi_cleanup");
    lib.Bind(c.multi_add_handle, "curl_multi_add_handle");
    lib.Bind(c.multi_remove_handle, "curl_multi_remove_handle");
    lib.Bind(c.multi_perform, "curl_multi_perform");
    lib.Bind(c.multi_poll, "curl_multi_poll");
    lib.Bind(c.multi_info_read, "curl_multi_info_read");
    lib.Bind(c.slist_append, "curl_slist_append");
    lib.Bind(c.slist_free_all, "curl_slist_free_all");
    lib.Bind(c.url, "curl_url");
    lib.Bind(c.url_cleanup, "curl_url_cleanup");
    lib.Bind(c.url_set, "curl_url_set");
    lib.Bind(c.url_get, "curl_url_get");
    lib.Bind(c.free, "curl_free");
    // The order matters: global_init may be null unless the table is complete, and it must succeed
    // before `api` is published, so no other curl function runs ahead of the global set-up.
    if (!lib.complete() || c.global_init(globalFlags) != CURLE_OK) {
      Log::Error("network library unusable:", "libcurl.so.4");
      return;
    }
    api = &c;
  });
  return api;
}

}  // namespace
}  // namespace engine

using engine::Curl;

// Names in parentheses: curl's header may define some of them as type-checking macros.
extern "C" {

// Reports success because nothing is loaded yet. If the real set-up fails later, callers learn of
// it from the null handles and error codes of the other wrappers.
CURLcode(curl_global_init)(long flags) {
  engine::globalFlags = flags;  // applied when the library loads
  return CURLE_OK;
}

// Null is also what curl returns when it cannot create a handle, so one check in the caller covers
// both cases. The second Curl() call only passes the finished once flag.
CURL*(curl_easy_init)(void) { return Curl() ? Curl()->easy_init() : nullptr; }

// The handle is tested first so that cleaning up nothing does not load the library.
void(curl_easy_cleanup)(CURL* handle) {
  if (handle && Curl()) Curl()->easy_cleanup(handle);
}

// Every option value is one machine word (a long, a pointer, a function or a curl_off_t on the
// 64-bit targets), so it is passed on as one.
CURLcode(curl_easy_setopt)(CURL* handle, CURLoption option, ...) {
  va_list args;
  va_start(args, option);
  // A long 30 is read as a word holding 30 and handed on with the same bits. An int would leave
  // the upper half undefined, so numeric options must be passed as long or curl_off_t.
  void* value = va_arg(args, void*);
  va_end(args);
  return Curl() ? Curl()->easy_setopt(handle, option, value) : CURLE_FAILED_INIT;
}

CURLcode(curl_easy_getinfo)(CURL* handle, CURLINFO info, ...) {
  va_list args;
  va_start(args, info);
  // For getinfo the extra argument is a pointer to where the result goes. It is not written when
  // the library is missing, so check the return code before reading it.
  void* out = va_arg(args, void*);
  va_end(args);
  return Curl() ? Curl()->easy_getinfo(handle, info, out) : CURLE_FAILED_INIT;
}

const char*(curl_easy_strerror)(CURLcode code) {
  return Curl() ? Curl()->easy_strerror(code) : "network library unavailable";
}

CURLM*(curl_multi_init)(void) { return Curl() ? Curl()->multi_init() : nullptr; }

// Without the library curl_multi_init has returned null, so there is no valid multi handle and
// CURLM_BAD_HANDLE fits here and in the wrappers below.
CURLMcode(curl_multi_cleanup)(CURLM* multi) {
  return Curl() ? Curl()->multi_cleanup(multi) : CURLM_BAD_HANDLE;
}

CURLMcode(curl_multi_add_handle)(CURLM* multi, CURL* handle) {
  return Curl() ? Curl()->multi_add_handle(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode(curl_multi_remove_handle)(CURLM* multi, CURL* handle) {
  return Curl() ? Curl()->multi_remove_handle(multi, handle) : CURLM_BAD_HANDLE;
}

// `running` is left untouched when the library is missing; a transfer loop has to look at the code
// before the count.
CURLMcode(curl_multi_perform)(CURLM* multi, int* running) {
  return Curl() ? Curl()->multi_perform(multi, running) : CURLM_BAD_HANDLE;
}

// Without the library this returns at once instead of waiting `timeoutMs`, so a loop must stop on
// the error code.
CURLMcode(curl_multi_poll)(CURLM* multi, struct curl_waitfd* fds, unsigned int count, int timeoutMs,
                           int* ready) {
  return Curl() ? Curl()->multi_poll(multi, fds, count, timeoutMs, ready) : CURLM_BAD_HANDLE;
}

CURLMsg*(curl_multi_info_read)(CURLM* multi, int* queued) {
  return Curl() ? Curl()->multi_info_read(multi, queued) : nullptr;
}

// Null means failure, and the list passed in still belongs to the caller; keep the old head until
// the new one is known.
struct curl_slist*(curl_slist_append)(struct curl_slist* list, const char* text) {
  return Curl() ? Curl()->slist_append(list, text) : nullptr;
}

void(curl_slist_free_all)(struct curl_slist* list) {
  if (list && Curl()) Curl()->slist_free_all(list);
}

CURLU*(curl_url)(void) { return Curl() ? Curl()->url() : nullptr; }

void(curl_url_cleanup)(CURLU* url) {
  if (url && Curl()) Curl()->url_cleanup(url);
}

CURLUcode(curl_url_set)(CURLU* url, CURLUPart part, const char* content, unsigned int flags) {
  return Curl() ? Curl()->url_set(url, part, content, flags) : CURLUE_OUT_OF_MEMORY;
}

// On success the text in `content` is allocated by curl and has to be released with curl_free.
CURLUcode(curl_url_get)(CURLU* url, CURLUPart part, char** content, unsigned int flags) {
  return Curl() ? Curl()->url_get(url, part, content, flags) : CURLUE_OUT_OF_MEMORY;
}

void(curl_free)(void* p) {
  if (p && Curl()) Curl()->free(p);
}

}  // extern "C"
