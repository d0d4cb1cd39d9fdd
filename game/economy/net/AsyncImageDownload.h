// The picture loader of the goods panels: shows a picture from an http(s) address in an image,
// keeping a private cache on disk under "<data folder>/ImageCache/" so a picture is fetched once.
// Cache files are named by the SHA-256 of the whole address and hold only complete pictures; a
// damaged one is fetched again. Until a picture arrives the image shows the placeholder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

class AsyncImageDownload : public engine::Component {
 public:
  /// The largest picture body accepted, in bytes (a larger one is refused and logged).
  static constexpr size_t kMaxPictureBytes = 4 << 20;
  /// The picture resource used when no placeholder is set.
  static constexpr const char* kDefaultPlaceholder = "Sprite/UI/placeholder";

  /// Shown while a picture loads and when it cannot be had; empty = the picture resource "placeholder" at
  /// creation.
  engine::SpriteRef placeholder;

  /// The loader; created on first use on its own object "AsyncImageDownload", kept across scene
  /// changes.
  static AsyncImageDownload* Instance();
  /// The same as Instance().
  static AsyncImageDownload* GetInstance() { return Instance(); }

  /// Shows the picture at `url` in `image`: an image with no picture gets the placeholder first;
  /// a cached picture is shown at once when `isSyn`, else on the next frame; otherwise it is
  /// downloaded (one download per address, however many images wait for it). An empty address, an
  /// absent image or an address that is not http(s) does nothing more. An image destroyed or given
  /// another address meanwhile is left alone when the picture arrives.
  void SetAsyncImage(const std::string& url, engine::Ref<engine::Image> image, bool isSyn);

  /// The cache folder, ending in "/"; empty without a data folder (pictures then load uncached).
  const std::string& cacheFolder() const { return cacheFolder_; }
  /// The cache file of `url`: the cache folder + SHA-256 of the whole address in hex.
  std::string CachePath(const std::string& url) const;
  /// Number of downloads in flight.
  size_t downloading() const { return waiting_.size(); }

  /// Records the instance, makes the cache folder, loads the placeholder.
  void Awake() override;
  /// Shows the cached pictures asked for without `isSyn`.
  void Update() override;
  /// Forgets the instance.
  void OnDestroy() override;

 private:
  struct Pending {
    std::string url;
    std::string key;
    engine::Ref<engine::Image> image;
  };
  static std::string KeyOf(const std::string& url);
  static std::string SpriteNameOf(const std::string& key);
  std::shared_ptr<engine::Sprite> DecodedSprite(const std::string& key);
  std::shared_ptr<engine::Sprite> LoadCached(const std::string& key);
  void Show(const std::string& key, engine::Ref<engine::Image> image,
            const std::shared_ptr<engine::Sprite>& sprite);
  void ShowOrFetch(const Pending& request);
  void Download(const Pending& request);
  void Arrived(const std::string& url, const std::string& key, const std::string& error, int status,
               const std::string& body);

  std::string cacheFolder_;
  std::vector<Pending> fromCache_;                                          // cached, shown next frame
  std::map<std::string, std::vector<engine::Ref<engine::Image>>> waiting_;  // key -> images
  std::map<uint64_t, std::string> wanted_;  // image id (index << 32 | generation) -> key it last asked for
  std::map<std::string, std::weak_ptr<engine::Sprite>> decoded_;  // key -> decoded picture
};
