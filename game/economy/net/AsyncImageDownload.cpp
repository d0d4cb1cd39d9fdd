/*
 * Puts web pictures into images from three sources in turn: sprites still alive in memory, files
 * in the cache folder, and an HTTP download. SetAsyncImage notes in wanted_ the key an image asked
 * for last, and Show sets a sprite only while that note still matches, which settles races between
 * requests. Cached pictures normally wait in fromCache_ for the next Update; images needing a
 * download wait in waiting_ until Arrived. The key made from the address links these tables and
 * names the cache file.
 */
#include "economy/net/AsyncImageDownload.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/private_files.h"
#include "engine/core/registry.h"
#include "engine/services/crypto.h"
#include "engine/services/device.h"
#include "engine/services/http_client.h"

namespace {

engine::Ref<AsyncImageDownload> asyncImageInstance;

// Packs the index into the high half and the generation into the low half: index 3, generation 2
// gives 0x300000002. The cast must precede the shift, because a 32-bit value cannot be shifted by
// 32. Arrived unpacks the same layout, so change both together.
uint64_t AsyncImageKeyOf(engine::ObjectId id) {
  return static_cast<uint64_t>(id.index) << 32 | id.generation;
}

bool AsyncImageIsWebAddress(const std::string& url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

AsyncImageDownload* AsyncImageDownload::Instance() {
  // The new component is recorded by its Awake, not here.
  if (AsyncImageDownload* live = asyncImageInstance.get()) return live;
  engine::Node* n = engine::Node::Create("AsyncImageDownload");
  n->dontDestroyOnLoad = true;
  return n->AddComponent<AsyncImageDownload>();
}

void AsyncImageDownload::Awake() {
  if (AsyncImageDownload* other = asyncImageInstance.get(); other && other != this) {
    // One loader: a second copy goes at once.
    engine::Destroy(node());
    return;
  }
  asyncImageInstance = this;
  node()->dontDestroyOnLoad = true;
  const std::string& data = engine::Engine::Get().Get<engine::Device>().dataPath();
  // An empty cacheFolder_ is what switches the disk cache off: SetAsyncImage, LoadCached and
  // Arrived test it before they build a path.
  if (data.empty() || !engine::EnsurePrivateFolder(data + "/ImageCache"))
    engine::Log::Error("picture cache off:", "no data folder");  // pictures still load, uncached
  else
    cacheFolder_ = data + "/ImageCache/";
  if (placeholder.empty()) placeholder.path = kDefaultPlaceholder;
}

void AsyncImageDownload::OnDestroy() {
  // A duplicate that Awake has destroyed also comes through here and must not clear the record of
  // the live loader.
  if (asyncImageInstance.get() == this) asyncImageInstance.reset();
}

// The hex digest turns an address with any characters into a valid file name, and addresses
// differing only in their query get separate files.
std::string AsyncImageDownload::KeyOf(const std::string& url) {
  return engine::crypto::Sha256Hex(engine::crypto::AsBytes(url));
}

std::string AsyncImageDownload::SpriteNameOf(const std::string& key) { return "ImageCache/" + key; }

std::string AsyncImageDownload::CachePath(const std::string& url) const { return cacheFolder_ + KeyOf(url); }

void AsyncImageDownload::SetAsyncImage(const std::string& url, engine::Ref<engine::Image> image, bool isSyn) {
  engine::Image* shown = image.get();
  if (url.empty() || !shown) return;
  // An image that already shows a picture keeps it until the new one is ready.
  if (shown->activeSprite().empty()) shown->SetSprite(placeholder);
  if (!AsyncImageIsWebAddress(url)) {
    engine::Log::Error("picture address refused:", url);
    wanted_.erase(AsyncImageKeyOf(shown->id()));  // nor does an earlier request land on it
    return;
  }
  Pending request{url, KeyOf(url), image};
  // Must be recorded before any route below is taken, since Show drops a picture whose key is not
  // the one noted here.
  wanted_[AsyncImageKeyOf(shown->id())] = request.key;
  // The newest request of an image decides: an older one queued for it is dropped.
  std::erase_if(fromCache_, [&](const Pending& p) { return p.image == image; });
  // Reads and decodes the cache file within this call; only a picture that is not cached has to
  // wait for a download.
  if (isSyn) return ShowOrFetch(request);
  // No file has to be read for a live sprite, so it is shown now even without isSyn.
  if (auto decoded = DecodedSprite(request.key)) return Show(request.key, image, decoded);
  std::error_code ec;
  // Tests only that the file exists. Reading is left to Update, which still falls back to a
  // download if the file proves unreadable. The error code overload reports failure without
  // throwing.
  if (!cacheFolder_.empty() && std::filesystem::exists(cacheFolder_ + request.key, ec))
    fromCache_.push_back(std::move(request));
  else
    Download(request);
}

void AsyncImageDownload::Update() {
  std::vector<Pending> due;
  // Swapping empties the queue first, so a request added while this batch is handled waits for the
  // next frame and cannot disturb the loop.
  due.swap(fromCache_);
  for (const Pending& p : due)
    if (p.image) ShowOrFetch(p);
}

// The table holds weak pointers, so it does not keep pictures in memory. An expired entry is
// erased and null returned, which sends the caller on to the cache file.
std::shared_ptr<engine::Sprite> AsyncImageDownload::DecodedSprite(const std::string& key) {
  auto it = decoded_.find(key);
  if (it == decoded_.end()) return nullptr;
  if (auto live = it->second.lock()) return live;
  decoded_.erase(it);
  return nullptr;
}

std::shared_ptr<engine::Sprite> AsyncImageDownload::LoadCached(const std::string& key) {
  if (cacheFolder_.empty()) return nullptr;
  const std::string path = cacheFolder_ + key;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Closed before the possible removal below, because some platforms refuse to delete an open
  // file.
  in.close();
  auto sprite = engine::Sprites::FromBytes(SpriteNameOf(key), bytes.data(), bytes.size());
  if (!sprite) {
    // A damaged file would stand in for the picture for good: drop it and fetch again.
    engine::Log::Error("picture cache damaged:", path);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return nullptr;
  }
  decoded_[key] = sprite;
  return sprite;
}

void AsyncImageDownload::ShowOrFetch(const Pending& request) {
  auto sprite = DecodedSprite(request.key);
  if (!sprite) sprite = LoadCached(request.key);
  if (sprite)
    Show(request.key, request.image, sprite);
  else
    Download(request);
}

void AsyncImageDownload::Show(const std::string& key, engine::Ref<engine::Image> image,
                              const std::shared_ptr<engine::Sprite>& sprite) {
  engine::Image* shown = image.get();
  if (!shown || !sprite) return;
  auto it = wanted_.find(AsyncImageKeyOf(shown->id()));
  // An image asked for another picture meanwhile keeps that one.
  if (it == wanted_.end() || it->second != key) return;
  // The request is fulfilled; a second delivery of the same key to this image finds no entry and
  // does nothing.
  wanted_.erase(it);
  shown->SetSprite(engine::SpriteRef{sprite->name()});
}

void AsyncImageDownload::Download(const Pending& request) {
  // Only the first request for a key inserts the entry, and only that one sends. With three images
  // asking for one address, the second and third just join the list.
  auto [slot, first] = waiting_.try_emplace(request.key);
  slot->second.push_back(request.image);
  if (!first) return;  // already on its way: this image waits for the same reply
  engine::HttpRequest r;
  r.url = request.url;
  r.maxBodyBytes = kMaxPictureBytes;
  // Ties the request to this component, which the callback relies on because it captures this.
  r.owner = id();
  engine::Log::Debug("picture download:", request.url);
  engine::Engine::Get().Get<engine::HttpClient>().Send(
      std::move(r), [this, url = request.url, key = request.key](const std::string& error,
                                                                 const engine::HttpResponse& response) {
        Arrived(url, key, error, response.status, response.body);
      });
}

void AsyncImageDownload::Arrived(const std::string& url, const std::string& key, const std::string& error,
                                 int status, const std::string& body) {
  std::vector<engine::Ref<engine::Image>> images;
  if (auto it = waiting_.find(key); it != waiting_.end()) {
    // The waiting list is taken out before the outcome is known, so after a failure too a later
    // request for this key starts a new download.
    images = std::move(it->second);
    waiting_.erase(it);
  }
  std::shared_ptr<engine::Sprite> sprite;
  if (!error.empty()) {
    engine::Log::Error("picture download failed:", url + " (" + error + ")");
  } else if (status < 200 || status > 299) {
    engine::Log::Error("picture download failed:", url + " (status " + std::to_string(status) + ")");
  } else {
    sprite = engine::Sprites::FromBytes(SpriteNameOf(key), body.data(), body.size());
    if (!sprite) {
      engine::Log::Error("picture download not a picture:", url);
    } else {
      decoded_[key] = sprite;
      // Written beside the cache file and renamed over it: never half a picture under its name.
      if (!cacheFolder_.empty()) engine::WritePrivateFile(cacheFolder_ + key, body);
    }
  }
  for (const auto& image : images) {
    if (sprite) {
      Show(key, image, sprite);
    } else if (engine::Image* shown = image.get()) {
      // The placeholder stays; a later request for this image may try again.
      auto it = wanted_.find(AsyncImageKeyOf(shown->id()));
      if (it != wanted_.end() && it->second == key) wanted_.erase(it);
    }
  }
  // Images gone meanwhile leave nothing behind.
  std::erase_if(wanted_, [](const auto& entry) {
    // Undoes AsyncImageKeyOf: the narrowing cast keeps the low half, so 0x300000002 gives index 3
    // and generation 2 again.
    engine::ObjectId id{static_cast<uint32_t>(entry.first >> 32), static_cast<uint32_t>(entry.first)};
    return engine::ObjectTable::Resolve(id) == nullptr;
  });
}

REGISTER_COMPONENT(AsyncImageDownload) { r.Field("placeholder", &AsyncImageDownload::placeholder); }
