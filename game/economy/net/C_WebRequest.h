// A request helper component: plain GET, file download, picture and sound bytes, multipart and form
// POST, raw PUT upload. Each call sends one request and calls back once when it has finished; the
// requests belong to the component, so they end (without callback) when its object goes. Nothing
// in the game uses it at present.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/net/MyHttpClient.h"
#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/services/crypto.h"

/// A finished request.
struct WebResult {
  std::string error;  ///< transport error, or "HTTP <status>" for a status of 400 or more; empty when fine
  int status = 0;     ///< HTTP status (0 without a response)
  std::string body;   ///< response body
  /// True without a network or HTTP error.
  bool ok() const { return error.empty(); }
};

/// One section of a multipart form.
struct FormSection {
  std::string name;         ///< field name
  std::string data;         ///< contents (text or bytes)
  std::string fileName;     ///< file name; empty for a plain field
  std::string contentType;  ///< content type of the section; empty for none
};

class C_WebRequest : public engine::Component {
 public:
  /// Called with the finished request.
  using ResultCallback = std::function<void(const WebResult&)>;

  /// The helper; created on first use on a new object "C_WebRequest" (not kept across scene changes).
  static C_WebRequest* Instance();

  /// Records the instance.
  void Awake() override;
  /// Forgets the instance.
  void OnDestroy() override;

  /// GET with the body kept in memory.
  void Get(const std::string& url, ResultCallback actionResult);
  /// GET with the body written to `downloadFilePathAndName`, a relative path inside the data folder
  /// (any other path is refused with an error result).
  void DownloadFile(const std::string& url, const std::string& downloadFilePathAndName,
                    ResultCallback actionResult);
  /// GET of a PNG, JPEG or SVG picture, decoded and registered as a sprite named by the address (so a
  /// SpriteRef{url} shows it); null after a network or HTTP error or for a body that is no picture.
  void GetTexture(const std::string& url, std::function<void(std::shared_ptr<engine::Sprite>)> actionResult);
  /// GET of a sound of `audioType` ("WAV"): its bytes, only without an error (else no callback).
  void GetAudioClip(const std::string& url, std::function<void(const engine::Bytes&)> actionResult,
                    const std::string& audioType);
  /// Multipart form POST of the sections.
  void Post(const std::string& serverURL, const std::vector<FormSection>& lstformData,
            ResultCallback actionResult);
  /// URL-encoded form POST with "Accept: application/json" and the extra headers; replies like
  /// MyHttpClient: ("", body) or (error, "{}").
  void Post(const std::string& serverURL, const FormFields& formFields, ReplyCallback actionResult,
            const FormFields& dicHeaders);
  /// PUT of raw bytes with an empty content type; true when there was no error.
  void UploadByPut(const std::string& url, const engine::Bytes& contentBytes,
                   std::function<void(bool)> actionResult);

 private:
  void Send(engine::HttpRequest request, ResultCallback done);
};
