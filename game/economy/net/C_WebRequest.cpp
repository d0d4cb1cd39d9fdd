/*
 * Offers one call per kind of web request on top of the engine's HTTP client. The calls fill an
 * HttpRequest and pass it to Send, directly or through Get; Send makes this component the owner
 * and turns the reply into a WebResult, which is then adapted to the caller's callback.
 * DownloadFile also settles its target path with DataFile before anything is sent.
 */
#include "economy/net/C_WebRequest.h"

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/private_files.h"
#include "engine/core/registry.h"
#include "engine/services/crypto.h"
#include "engine/services/device.h"
#include "engine/services/random.h"

namespace {

engine::Ref<C_WebRequest> instance;

// A transport error takes precedence over the status. Otherwise 404 becomes "HTTP 404", while 304
// counts as fine. Status and body are copied in failures too, so a callback can still read an
// error reply.
WebResult ToResult(const std::string& error, const engine::HttpResponse& r) {
  WebResult out;
  out.status = r.status;
  out.body = r.body;
  if (!error.empty())
    out.error = error;
  else if (r.status >= 400)
    out.error = "HTTP " + std::to_string(r.status);
  return out;
}

engine::Bytes ToBytes(const std::string& s) { return {s.begin(), s.end()}; }

// A download may only land inside the data folder: relative, no "..", no way out by links.
std::optional<std::filesystem::path> DataFile(const std::string& relative) {
  namespace fs = std::filesystem;
  fs::path rel(relative);
  // The root name test catches paths such as "C:x", which Windows does not count as absolute
  // though they name a drive.
  if (relative.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
  // Refuses ".." as a whole part, even where the path would stay inside, as in "a/../b"; a name
  // like "a..b" passes.
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  std::error_code ec;
  fs::path base = fs::weakly_canonical(engine::Engine::Get().Get<engine::Device>().dataPath(), ec);
  if (ec) return std::nullopt;
  // Resolves links in the part of the path that exists and accepts a missing remainder, so the
  // target file need not exist yet.
  fs::path full = fs::weakly_canonical(base / rel, ec);
  if (ec) return std::nullopt;
  // Compares part by part, not as text. With base /data/app, the path /data/app2/x differs at the
  // last base part and is refused, while /data/app/x uses up the whole base and passes.
  auto [b, f] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
  if (b != base.end()) return std::nullopt;
  return full;
}

// Changes the log text only; Post still sends the real value. The name is compared in lower case,
// so "Token" is masked too, and an empty value stays visibly empty.
std::string Masked(const std::string& name, const std::string& value) {
  std::string lower;
  for (unsigned char c : name) lower += static_cast<char>(std::tolower(c));
  return lower == "token" && !value.empty() ? "***" : value;
}

}  // namespace

C_WebRequest* C_WebRequest::Instance() {
  if (C_WebRequest* live = instance.get()) return live;
  engine::Node* n = engine::Node::Create("C_WebRequest");
  return n->AddComponent<C_WebRequest>();
}

void C_WebRequest::Awake() {
  // The first component stays the recorded one. Later copies are not destroyed, but Instance does
  // not return them.
  if (!instance) instance = this;
}

void C_WebRequest::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

// The callback must not be empty, as it is called without a test; DownloadFile and the form Post
// pass a lambda that checks their own.
void C_WebRequest::Send(engine::HttpRequest request, ResultCallback done) {
  request.owner = id();
  engine::Engine::Get().Get<engine::HttpClient>().Send(
      std::move(request), [done = std::move(done)](const std::string& error, const engine::HttpResponse& r) {
        done(ToResult(error, r));
      });
}

void C_WebRequest::Get(const std::string& url, ResultCallback actionResult) {
  engine::HttpRequest r;
  r.url = url;
  Send(std::move(r), std::move(actionResult));
}

void C_WebRequest::DownloadFile(const std::string& url, const std::string& downloadFilePathAndName,
                                ResultCallback actionResult) {
  auto target = DataFile(downloadFilePathAndName);
  // A refusal calls back before DownloadFile returns, and no request is sent.
  if (!target) {
    engine::Log::Error("download path refused:", downloadFilePathAndName);
    WebResult refused;
    refused.error = "download path refused";
    if (actionResult) actionResult(refused);
    return;
  }
  engine::HttpRequest r;
  r.url = url;
  Send(std::move(r), [path = *target, actionResult = std::move(actionResult)](const WebResult& result) {
    // Copied because the result is const and a failed write must add an error. Such a result keeps
    // its successful status and body, so callers have to look at ok().
    WebResult out = result;
    if (out.ok()) {
      // Under the data folder: private like everything else there.
      if (!engine::EnsurePrivateFolder(path.parent_path().string()) ||
          !engine::WritePrivateFile(path.string(), out.body)) {
        out.error = "cannot write " + path.string();
        engine::Log::Error("download write error:", path.string());
      }
    }
    if (actionResult) actionResult(out);
  });
}

void C_WebRequest::GetTexture(const std::string& url,
                              std::function<void(std::shared_ptr<engine::Sprite>)> actionResult) {
  Get(url, [url, actionResult = std::move(actionResult)](const WebResult& result) {
    if (!actionResult) return;
    if (!result.ok()) return actionResult(nullptr);
    actionResult(engine::Sprites::FromBytes(url, result.body.data(), result.body.size()));
  });
}

void C_WebRequest::GetAudioClip(const std::string& url,
                                std::function<void(const engine::Bytes&)> actionResult,
                                const std::string& audioType) {
  Get(url, [actionResult = std::move(actionResult), audioType, url](const WebResult& result) {
    if (!result.ok() || !actionResult) return;
    // A WAV file starts with "RIFF", four size bytes, then "WAVE", hence the minimum of 12. The
    // length test comes first because compare throws when its start lies beyond the end of the
    // body.
    bool wav = result.body.size() >= 12 && result.body.compare(0, 4, "RIFF") == 0 &&
               result.body.compare(8, 4, "WAVE") == 0;
    // Only "WAV" is checked; for another audioType the bytes are passed on as they came.
    if (audioType == "WAV" && !wav) {
      engine::Log::Error("GetAudioClip not a WAV:", url);
      return;
    }
    actionResult(ToBytes(result.body));
  });
}

void C_WebRequest::Post(const std::string& serverURL, const std::vector<FormSection>& lstformData,
                        ResultCallback actionResult) {
  // A boundary that no section contains.
  std::string boundary;
  for (;;) {
    boundary = "----bt" + engine::crypto::Base64Encode(engine::crypto::AsBytes(
                              std::to_string(engine::Engine::Get().Get<engine::Random>().NextU32())));
    // The boundary is written unquoted in the content type below, where "=" and "/" would need
    // quotes.
    std::erase_if(boundary, [](char c) { return c == '=' || c == '+' || c == '/'; });
    bool clash = false;
    // One section containing the boundary is enough to draw a new number, since a receiver would
    // cut the data there.
    for (const auto& s : lstformData) clash = clash || s.data.find(boundary) != std::string::npos;
    if (!clash) break;
  }
  auto clean = [](std::string v) {
    // A quote would end the quoted name early and a line break would begin a new header line; a"b
    // is sent as ab.
    std::erase_if(v, [](char c) { return c == '"' || c == '\r' || c == '\n'; });
    return v;
  };
  std::string body;
  for (const auto& s : lstformData) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + clean(s.name) + "\"";
    if (!s.fileName.empty()) body += "; filename=\"" + clean(s.fileName) + "\"";
    body += "\r\n";
    if (!s.contentType.empty()) body += "Content-Type: " + clean(s.contentType) + "\r\n";
    // The leading line break makes the blank line that separates the section's headers from its
    // data.
    body += "\r\n" + s.data + "\r\n";
  }
  // The two trailing hyphens mark the end of the form. With no sections the body is this line
  // alone.
  body += "--" + boundary + "--\r\n";
  engine::HttpRequest r;
  r.method = "POST";
  r.url = serverURL;
  r.body = std::move(body);
  r.contentType = "multipart/form-data; boundary=" + boundary;
  Send(std::move(r), std::move(actionResult));
}

void C_WebRequest::Post(const std::string& serverURL, const FormFields& formFields,
                        ReplyCallback actionResult, const FormFields& dicHeaders) {
  engine::HttpRequest r;
  r.method = "POST";
  r.url = serverURL;
  r.body = engine::HttpClient::EncodeFields(formFields);
  r.contentType = "application/x-www-form-urlencoded";
  r.headers.emplace_back("Accept", "application/json");
  for (const auto& [name, value] : dicHeaders) {
    engine::Log::Debug("key:" + name + " value:" + Masked(name, value));
    r.headers.emplace_back(name, value);
    engine::Log::Debug("OK key:" + name + " value:" + Masked(name, value));
  }
  Send(std::move(r), [actionResult = std::move(actionResult)](const WebResult& result) {
    if (!actionResult) return;
    // The error reply's own body is not passed on; "{}" gives a caller that parses the text an
    // empty object.
    if (!result.ok()) return actionResult(result.error, "{}");
    engine::Log::Debug("Post Response:", result.body);
    actionResult("", result.body);
  });
}

void C_WebRequest::UploadByPut(const std::string& url, const engine::Bytes& contentBytes,
                               std::function<void(bool)> actionResult) {
  engine::HttpRequest r;
  r.method = "PUT";
  r.url = url;
  r.body.assign(contentBytes.begin(), contentBytes.end());
  Send(std::move(r), [actionResult = std::move(actionResult)](const WebResult& result) {
    if (actionResult) actionResult(result.ok());
  });
}

REGISTER_COMPONENT(C_WebRequest) {}
