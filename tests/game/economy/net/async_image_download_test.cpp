/*
 * Runs the picture loader end to end: a loopback HTTP server offers good, broken and redirected
 * pictures, SetAsyncImage puts them on engine images, and the checks read the image's sprite path,
 * the cache folder, the log and the server's record of requests. Routes are registered before the
 * server starts. A test queues its requests first and then pumps the engine until it is idle,
 * because replies land on the images during those frames. The server belongs to the fixture and
 * keeps its record across a Restart, which is how a test shows that a cached picture was not asked
 * for again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "economy/net/AsyncImageDownload.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/services/crypto.h"
#include "game/support/loopback_server.h"
#include "game/support/shell_fixture.h"

namespace {

// A 1 x 1 PNG.
const std::string kLoaderPng =
    engine::crypto::Base64Decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=")
        .text();
// Its 40 x 20 size differs from the PNG's 1 x 1, so a size check tells which of the two pictures
// was decoded.
const std::string kLoaderSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill="#4a8"/></svg>)";

class AsyncImageDownloadTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    auto& s = server_.server();
    // The handler ignores the query, so /pic?id=1 and /pic?id=2 return the same bytes under two
    // different addresses.
    s.Get("/pic", [this](const httplib::Request& req, httplib::Response& res) {
      server_.Record(req);
      res.set_content(kLoaderPng, "image/png");
    });
    s.Get("/goods/cup.svg", [this](const httplib::Request& req, httplib::Response& res) {
      server_.Record(req);
      res.set_content(kLoaderSvg, "image/svg+xml");
    });
    s.Get("/missing", [this](const httplib::Request& req, httplib::Response& res) {
      server_.Record(req);
      res.status = 404;
      res.set_content(kLoaderPng, "image/png");  // a picture body does not make a 404 a picture
    });
    // The status stays 200 here, so the refusal has to come from what was sent and not from the
    // status.
    s.Get("/text", [this](const httplib::Request& req, httplib::Response& res) {
      server_.Record(req);
      res.set_content("<html>not a picture</html>", "text/html");
    });
    s.Get("/huge", [this](const httplib::Request& req, httplib::Response& res) {
      server_.Record(req);
      // The body starts as a valid PNG and is longer than the limit by exactly the length of that
      // PNG, so size is what rules it out.
      res.set_content(kLoaderPng + std::string(AsyncImageDownload::kMaxPictureBytes, '\0'), "image/png");
    });
    s.Get("/to-file", [this](const httplib::Request& req, httplib::Response& res) {
      server_.Record(req);
      // The address asked for is plain http and does reach the server; what has to be stopped is
      // the hop to another scheme.
      res.set_redirect("file:///etc/hostname");
    });
    // Not recorded here: a fetch of /moved shows up in the record once, as the /pic request it
    // leads to.
    s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/pic"); });
    server_.Start();
  }

  /// An image on a node of its own, showing no picture.
  static engine::Image* NewImage(const std::string& name) {
    // Tests hold the result in a Ref, which turns false when the node is destroyed; a plain
    // pointer would dangle there.
    return engine::Node::Create(name)->AddComponent<engine::Image>();
  }

  /// The sprite path an image shows.
  static std::string Shown(engine::Ref<engine::Image> image) { return image ? image->sprite.path : "<gone>"; }

  /// The files in the cache folder (temporary ones included).
  std::vector<std::string> CacheFiles() {
    std::vector<std::string> names;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dataDir_ + "/ImageCache", ec))
      names.push_back(e.path().filename().string());
    // The iterator gives no fixed order, so a test that compares names has to sort them first.
    return names;
  }

  // Binary mode keeps the bytes as stored, which the comparison with the PNG needs. A file that
  // cannot be opened reads as an empty string.
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  LoopbackServer server_;
};

TEST_F(AsyncImageDownloadTest, DownloadsOnceThenShowsFromTheCache) {
  AsyncImageDownload* loader = AsyncImageDownload::GetInstance();
  ASSERT_EQ(AsyncImageDownload::Instance(), loader);
  struct stat st {};
  // The cache folder exists as soon as the loader has been obtained, before any download.
  ASSERT_EQ(stat((dataDir_ + "/ImageCache").c_str(), &st), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions: the folder is open to
  // its owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  const std::string url = server_.Url("/pic?id=1");
  const std::string other = server_.Url("/pic?id=2");  // differs only in the query: a file of its own
  engine::Ref<engine::Image> first = NewImage("first"), second = NewImage("second"),
                             third = NewImage("third");
  loader->SetAsyncImage(url, first, false);
  loader->SetAsyncImage(url, second, false);  // the same address in flight: no second download
  loader->SetAsyncImage(other, third, false);
  EXPECT_EQ(Shown(first), AsyncImageDownload::kDefaultPlaceholder);
  EXPECT_NE(first->LoadedSprite(), nullptr);  // the placeholder is a packed picture
  // Three images wait but only two addresses are in flight: the count is of downloads, not of
  // images.
  EXPECT_EQ(loader->downloading(), 2u);
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(server_.Requests().size(), 2u);
  EXPECT_NE(Shown(first), AsyncImageDownload::kDefaultPlaceholder);
  EXPECT_EQ(Shown(first), Shown(second));
  // The bytes are identical, yet the paths differ because they follow from the address and not
  // from the content.
  EXPECT_NE(Shown(first), Shown(third));
  ASSERT_NE(first->LoadedSprite(), nullptr);
  EXPECT_EQ(first->LoadedSprite()->size(), (engine::Vec2{1, 1}));

  // Named by the SHA-256 of the whole address, never by the address itself.
  const std::string hash = engine::crypto::Sha256Hex(engine::crypto::AsBytes(url));
  EXPECT_EQ(loader->CachePath(url), dataDir_ + "/ImageCache/" + hash);
  EXPECT_EQ(ReadAll(loader->CachePath(url)), kLoaderPng);
  auto files = CacheFiles();
  std::sort(files.begin(), files.end());
  std::vector<std::string> expected{hash, engine::crypto::Sha256Hex(engine::crypto::AsBytes(other))};
  std::sort(expected.begin(), expected.end());
  // CacheFiles lists temporary files too, so equality also shows that no half-written file was
  // left behind.
  EXPECT_EQ(files, expected);
  ASSERT_EQ(stat(loader->CachePath(url).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // After a restart the cached picture is read from disk: at once when synchronous, on the next
  // frame otherwise, and never asked for again.
  Restart();
  // Drops the decoded sprites held in memory, so what is shown from here on has to come from the
  // cache files.
  engine::Sprites::ClearCache();
  loader = AsyncImageDownload::Instance();
  engine::Ref<engine::Image> now = NewImage("now"), later = NewImage("later");
  loader->SetAsyncImage(url, now, true);
  // The sprite path is relative to the data folder, whereas CachePath returns the full path with
  // dataDir_ in front.
  EXPECT_EQ(Shown(now), "ImageCache/" + hash);
  EXPECT_NE(now->LoadedSprite(), nullptr);
  loader->SetAsyncImage(other, later, false);
  // One frame is enough for a picture on disk; nothing has to be pumped until idle.
  engine().Step();
  EXPECT_NE(Shown(later), AsyncImageDownload::kDefaultPlaceholder);
  EXPECT_NE(later->LoadedSprite(), nullptr);
  EXPECT_EQ(loader->downloading(), 0u);
  EXPECT_EQ(server_.Requests().size(), 2u);
}

TEST_F(AsyncImageDownloadTest, SvgPicturesDecodeAndFollowHttpRedirects) {
  AsyncImageDownload* loader = AsyncImageDownload::Instance();
  engine::Ref<engine::Image> svg = NewImage("svg"), moved = NewImage("moved");
  loader->SetAsyncImage(server_.Url("/goods/cup.svg"), svg, false);
  loader->SetAsyncImage(server_.Url("/moved"), moved, false);
  ASSERT_TRUE(PumpIdle());
  ASSERT_NE(svg->LoadedSprite(), nullptr);
  EXPECT_TRUE(svg->LoadedSprite()->isVector());
  EXPECT_EQ(svg->LoadedSprite()->size(), (engine::Vec2{40, 20}));
  ASSERT_NE(moved->LoadedSprite(), nullptr);
  EXPECT_EQ(moved->LoadedSprite()->size(), (engine::Vec2{1, 1}));
  // One file for each address asked: following /moved to /pic does not add a second file for the
  // target.
  EXPECT_EQ(CacheFiles().size(), 2u);
}

TEST_F(AsyncImageDownloadTest, WhatIsNotACompletePictureLeavesThePlaceholderAndNoFile) {
  // Announces 1000 bytes, sends a few and hangs up.
  RawReplyServer cut("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 1000\r\n\r\n" +
                     kLoaderPng.substr(0, 20));
  // The log field is a fragment that must turn up among the lines written during that case.
  struct Case {
    std::string url, log;
  };
  const Case cases[] = {
      {server_.Url("/missing"), "status 404"},
      {server_.Url("/text"), "picture download not a picture:"},
      {server_.Url("/huge"), "response body too large"},
      {server_.Url("/to-file"), "picture download failed:"},
      {cut.Url("/cut"), "picture download failed:"},
      {"file:///etc/hostname", "picture address refused:"},
      {"ftp://127.0.0.1/pic", "picture address refused:"},
  };
  AsyncImageDownload* loader = AsyncImageDownload::Instance();
  for (const Case& c : cases) {
    // Taken anew for each case: two cases expect the same "picture download failed:" text, and an
    // earlier line must not satisfy a later check.
    size_t mark = engine::Log::Count();
    engine::Ref<engine::Image> image = NewImage("image");
    loader->SetAsyncImage(c.url, image, false);
    ASSERT_TRUE(PumpIdle()) << c.url;
    EXPECT_EQ(Shown(image), AsyncImageDownload::kDefaultPlaceholder) << c.url;
    EXPECT_TRUE(engine::Log::ContainsSince(mark, c.log)) << c.url;
    // Checked inside the loop, so the message names the address that left a file behind.
    EXPECT_TRUE(CacheFiles().empty()) << c.url;
  }
  // The two refused addresses never reached a server.
  EXPECT_EQ(server_.Requests().size(), 4u);
}

TEST_F(AsyncImageDownloadTest, AnImageGoneBeforeTheReplyIsLeftAlone) {
  AsyncImageDownload* loader = AsyncImageDownload::Instance();
  engine::Ref<engine::Image> gone = NewImage("gone"), kept = NewImage("kept");
  loader->SetAsyncImage(server_.Url("/pic"), gone, false);
  loader->SetAsyncImage(server_.Url("/pic"), kept, false);
  // Both images wait on the same download at this point. Destroying one of them must not cancel it
  // for the other.
  engine::DestroyImmediate(gone->node());
  ASSERT_TRUE(PumpIdle());
  EXPECT_FALSE(gone);
  EXPECT_NE(Shown(kept), AsyncImageDownload::kDefaultPlaceholder);
  EXPECT_EQ(CacheFiles().size(), 1u);  // the picture itself was fine

  // An image asked for another picture meanwhile keeps the newer one.
  engine::Ref<engine::Image> changed = NewImage("changed");
  loader->SetAsyncImage(server_.Url("/goods/cup.svg"), changed, false);
  // /pic is already in the cache, so the synchronous call shows it at once while the SVG is still
  // on its way. When the SVG reply comes in, it must not replace the newer choice.
  loader->SetAsyncImage(server_.Url("/pic"), changed, true);
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(Shown(changed), Shown(kept));
  // ... also when the newer address is refused.
  engine::Ref<engine::Image> refused = NewImage("refused");
  // The query makes this a new address, so the SVG fetched for the previous image cannot answer it
  // from the cache before the refusal below.
  loader->SetAsyncImage(server_.Url("/goods/cup.svg?v=2"), refused, false);
  loader->SetAsyncImage("file:///etc/hostname", refused, false);
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(Shown(refused), AsyncImageDownload::kDefaultPlaceholder);
}

TEST_F(AsyncImageDownloadTest, ADamagedCacheFileIsFetchedAgain) {
  AsyncImageDownload* loader = AsyncImageDownload::Instance();
  const std::string url = server_.Url("/pic");
  {
    // Writes under the very name the loader will look up. The folder is there because obtaining
    // the loader creates it.
    std::ofstream out(loader->CachePath(url), std::ios::binary);
    out << kLoaderPng.substr(0, 30);  // half a picture
  }
  engine::Ref<engine::Image> image = NewImage("image");
  size_t mark = engine::Log::Count();
  loader->SetAsyncImage(url, image, true);
  // Checked before any frame is run: a synchronous request reads the file inside the call, finds
  // the damage, and falls back to the placeholder and a download.
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "picture cache damaged:"));
  EXPECT_EQ(Shown(image), AsyncImageDownload::kDefaultPlaceholder);
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(server_.Requests().size(), 1u);
  EXPECT_NE(image->LoadedSprite(), nullptr);
  EXPECT_NE(Shown(image), AsyncImageDownload::kDefaultPlaceholder);
  // The new download replaces the damaged file, so the next look-up finds the whole picture.
  EXPECT_EQ(ReadAll(loader->CachePath(url)), kLoaderPng);
}

TEST_F(AsyncImageDownloadTest, NothingHappensWithoutAnAddressOrAnImage) {
  AsyncImageDownload* loader = AsyncImageDownload::Instance();
  engine::Ref<engine::Image> image = NewImage("image");
  loader->SetAsyncImage("", image, false);
  loader->SetAsyncImage(server_.Url("/pic"), nullptr, false);
  ASSERT_TRUE(PumpIdle());
  // An empty address does not even bring the placeholder: the image keeps its empty sprite path.
  EXPECT_EQ(Shown(image), "");
  EXPECT_TRUE(server_.Requests().empty());
  // A picture already shown is not replaced by the placeholder while the new one loads.
  image->SetSprite(engine::SpriteRef{"Sprite/UI/logo"});
  // The 404 means no new picture arrives, so what is shown at the end is what the call itself left
  // in place.
  loader->SetAsyncImage(server_.Url("/missing"), image, false);
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(Shown(image), "Sprite/UI/logo");
}

}  // namespace
