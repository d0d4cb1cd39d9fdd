/*
 * Drives the web helper against a loopback server: texts, pictures and sounds, downloads into the
 * data folder, posts and uploads. Most tests start their requests together, let callbacks store
 * the outcome in locals, pump the engine until it is idle and only then check. Those locals are
 * captured by reference, so they have to live until the pumping is over. The helper is a component
 * reached through Instance(), and its pending callbacks end with its node.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "economy/net/C_WebRequest.h"
#include "engine/core/log.h"
#include "engine/services/crypto.h"
#include "game/support/loopback_server.h"
#include "game/support/shell_fixture.h"

namespace {

// A 1 x 1 PNG.
const std::string kPng =
    engine::crypto::Base64Decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=")
        .text();
// The length has to be given because the text holds zero bytes: without it the string would stop
// after five bytes, at the first zero, instead of holding all 16.
const std::string kWav = std::string("RIFF\x24\0\0\0WAVEfmt ", 16);

class C_WebRequestTest : public ShellTest {
 protected:
  // The POST and PUT routes record their requests and the GET routes do not, so the count of three
  // in PostsAndUploads covers posts and uploads alone.
  void SetUp() override {
    ShellTest::SetUp();
    auto& s = server_.server();
    s.Get("/text",
          [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    s.Get("/pic",
          [](const httplib::Request&, httplib::Response& res) { res.set_content(kPng, "image/png"); });
    s.Get("/wav",
          [](const httplib::Request&, httplib::Response& res) { res.set_content(kWav, "audio/wav"); });
    s.Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
      server_.Record(req);
      // Echoes the uploaded part, so the reply itself shows whether binary content came through
      // the multipart encoding intact; "none" means that the part was missing.
      res.set_content(req.has_file("picture") ? req.get_file_value("picture").content : "none", "text/plain");
    });
    s.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
      server_.Record(req);
      res.set_content("form ok", "text/plain");
    });
    s.Put("/put", [this](const httplib::Request& req, httplib::Response& res) {
      server_.Record(req);
      res.set_content("", "text/plain");
    });
    server_.Start();
  }
  LoopbackServer server_;
};

TEST_F(C_WebRequestTest, GetsTextsPicturesAndSounds) {
  C_WebRequest* web = C_WebRequest::Instance();
  ASSERT_EQ(C_WebRequest::Instance(), web);
  WebResult text, missing;
  std::shared_ptr<engine::Sprite> picture, notPicture;
  // These flags tell a callback that ran with a null picture from one that did not run at all.
  bool pictureDone = false, notPictureDone = false, soundDone = false;
  engine::Bytes sound;
  web->Get(server_.Url("/text"), [&](const WebResult& r) { text = r; });
  web->Get(server_.Url("/missing"), [&](const WebResult& r) { missing = r; });
  web->GetTexture(server_.Url("/pic"), [&](std::shared_ptr<engine::Sprite> p) {
    picture = std::move(p);
    pictureDone = true;
  });
  // A reply that is no picture still calls back, with null, so the caller learns that the request
  // ended.
  web->GetTexture(server_.Url("/text"), [&](std::shared_ptr<engine::Sprite> p) {
    notPicture = std::move(p);
    notPictureDone = true;
  });
  web->GetAudioClip(
      server_.Url("/wav"),
      [&](const engine::Bytes& b) {
        sound = b;
        soundDone = true;
      },
      "WAV");
  // Sounds differ from pictures here: after a failed request the callback is not called, so a
  // caller gets no sign of the failure through it.
  bool calledOnError = false;
  web->GetAudioClip(
      server_.Url("/missing"), [&](const engine::Bytes&) { calledOnError = true; }, "WAV");
  ASSERT_TRUE(PumpIdle());
  EXPECT_TRUE(text.ok());
  EXPECT_EQ(text.body, "hello");
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.status, 404);
  ASSERT_TRUE(pictureDone && picture);
  EXPECT_EQ(picture->size(), (engine::Vec2{1, 1}));
  EXPECT_TRUE(engine::Sprites::Exists(server_.Url("/pic")));  // shown by a SpriteRef of its address
  EXPECT_TRUE(notPictureDone);
  EXPECT_EQ(notPicture, nullptr);
  EXPECT_TRUE(soundDone);
  EXPECT_EQ(std::string(sound.begin(), sound.end()), kWav);
  EXPECT_FALSE(calledOnError);
}

TEST_F(C_WebRequestTest, DownloadsOnlyInsideTheDataFolder) {
  C_WebRequest* web = C_WebRequest::Instance();
  // A step up, an absolute path, a climb hidden behind a folder, and an empty name. In
  // a/../../escape.txt the first step up cancels a, and the second one leaves the data folder.
  for (const std::string& bad : {std::string("../escape.txt"), std::string("/tmp/escape.txt"),
                                 std::string("a/../../escape.txt"), std::string("")}) {
    WebResult r;
    web->DownloadFile(server_.Url("/text"), bad, [&](const WebResult& res) { r = res; });
    // Checked without pumping: a refused path calls back inside DownloadFile, while r is still in
    // scope.
    EXPECT_EQ(r.error, "download path refused") << bad;
  }
  WebResult ok;
  // The test makes no cache folder of its own, so the download has to create the missing parent.
  web->DownloadFile(server_.Url("/pic"), "cache/pic.png", [&](const WebResult& r) { ok = r; });
  ASSERT_TRUE(PumpIdle());
  ASSERT_TRUE(ok.ok()) << ok.error;
  std::ifstream in(dataDir_ + "/cache/pic.png", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), kPng);
}

TEST_F(C_WebRequestTest, PostsAndUploads) {
  C_WebRequest* web = C_WebRequest::Instance();
  WebResult multipart;
  // The section without a file name is a plain field; the one with a name and a type goes as a
  // file, which is how the server looks it up.
  web->Post(server_.Url("/upload"),
            std::vector<FormSection>{{"name", "小明", "", ""}, {"picture", kPng, "head.png", "image/png"}},
            [&](const WebResult& r) { multipart = r; });
  // Success is reported as an empty error text, so a starting value other than empty is needed to
  // show that the callback ran.
  std::string ret = "unset", response;
  size_t mark = engine::Log::Count();
  web->Post(
      server_.Url("/form"), FormFields{{"a", "1"}},
      [&](const std::string& e, const std::string& b) {
        ret = e;
        response = b;
      },
      FormFields{{"token", "tok-xyz"}});
  bool uploaded = false;
  web->UploadByPut(server_.Url("/put"), engine::Bytes{1, 2, 3}, [&](bool ok) { uploaded = ok; });
  ASSERT_TRUE(PumpIdle());
  EXPECT_TRUE(multipart.ok());
  EXPECT_EQ(multipart.body, kPng);
  EXPECT_EQ(ret, "");
  EXPECT_EQ(response, "form ok");
  EXPECT_TRUE(uploaded);
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "OK key:token value:***"));
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "Post Response: form ok"));
  // The masked line shows that the field is logged; this shows that its value is in none of the
  // lines since the mark.
  for (const auto& line : engine::Log::Since(mark)) EXPECT_EQ(line.find("tok-xyz"), std::string::npos);
  auto seen = server_.Requests();
  ASSERT_EQ(seen.size(), 3u);
  bool sawPut = false;
  // Looked up by method and not by position, so the check does not depend on the order in which
  // the three requests arrive.
  for (const auto& s : seen)
    if (s.method == "PUT") {
      sawPut = true;
      EXPECT_EQ(s.body, std::string("\x01\x02\x03"));
    }
  EXPECT_TRUE(sawPut);
}

TEST_F(C_WebRequestTest, RequestsEndWithTheComponent) {
  C_WebRequest* web = C_WebRequest::Instance();
  bool called = false;
  web->Get(server_.Url("/text"), [&](const WebResult&) { called = true; });
  // The request is still pending, as no frame has run since Get. PumpIdle must still succeed
  // afterwards: a dropped request may not keep the engine busy.
  engine::DestroyImmediate(web->node());
  ASSERT_TRUE(PumpIdle());
  EXPECT_FALSE(called);
  EXPECT_NE(C_WebRequest::Instance(), nullptr);  // a new helper on first use again
}

}  // namespace
