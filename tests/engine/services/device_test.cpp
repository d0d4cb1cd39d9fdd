#include "engine/services/device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/bt-device-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { fs::remove_all(dir_); }
  EngineDef Def() {
    EngineDef def;
    def.dataDir = dir_;
    return def;
  }
  static bool LooksLikeUuid(const std::string& s) {
    if (s.size() != 36 || s[14] != '4') return false;
    for (size_t i = 0; i < s.size(); ++i) {
      bool dash = i == 8 || i == 13 || i == 18 || i == 23;
      if (dash != (s[i] == '-')) return false;
    }
    return true;
  }
  std::string dir_;
};

TEST_F(DeviceTest, UniqueIdSurvivesRestartsAndDiffersPerDataFolder) {
  std::string first;
  {
    Engine engine(Def());
    first = engine.Get<Device>().uniqueId();
  }
  EXPECT_TRUE(LooksLikeUuid(first)) << first;
  {
    Engine engine(Def());
    EXPECT_EQ(engine.Get<Device>().uniqueId(), first);
  }
  Engine other;  // a fresh temporary data folder
  EXPECT_NE(other.Get<Device>().uniqueId(), first);
}

TEST_F(DeviceTest, DamagedIdFileIsReplacedWithALogLine) {
  std::ofstream(dir_ + "/device_id") << "not-an-id";
  size_t mark = Log::Count();
  std::string id;
  {
    Engine engine(Def());
    id = engine.Get<Device>().uniqueId();
  }
  EXPECT_TRUE(Log::ContainsSince(mark, "device id damaged:"));
  EXPECT_TRUE(LooksLikeUuid(id));
  Engine engine(Def());
  EXPECT_EQ(engine.Get<Device>().uniqueId(), id);
}

TEST_F(DeviceTest, IdentityComesFromTheManifestUnlessOverridden) {
  {
    Engine engine(Def());
    Device& d = engine.Get<Device>();
    EXPECT_EQ(d.appId(), "com.lorvane.brainteaser");
    EXPECT_EQ(d.versionName(), "1.0.0");
    EXPECT_EQ(d.productName(), "脑洞大挑战");
    EXPECT_EQ(d.platform(), PlatformKind::DesktopPlayer);
    EXPECT_EQ(d.screenSize(), (Vec2{720, 1280}));
    EXPECT_EQ(d.dataPath(), dir_);
    EXPECT_FALSE(d.model().empty());
    EXPECT_FALSE(d.operatingSystem().empty());
    EXPECT_FALSE(d.deviceName().empty());
  }
  EngineDef def = Def();
  def.appId = "com.tarnwick.idiom.lorvane";
  def.appVersion = "2.3.4";
  Engine engine(def);
  Device& d = engine.Get<Device>();
  EXPECT_EQ(d.appId(), "com.tarnwick.idiom.lorvane");
  EXPECT_EQ(d.versionName(), "2.3.4");
  EXPECT_EQ(d.productName(), "脑洞大挑战");
}

TEST_F(DeviceTest, DamagedManifestIsLoggedAndLeavesTheOverrides) {
  fs::create_directories(dir_ + "/assets");
  std::ofstream(dir_ + "/assets/app.json") << "{\"appId\": ";
  EngineDef def = Def();
  def.assetsDir = dir_ + "/assets";
  def.appVersion = "9.9";
  size_t mark = Log::Count();
  Engine engine(def);
  Device& d = engine.Get<Device>();
  EXPECT_EQ(d.versionName(), "9.9");
  EXPECT_EQ(d.appId(), "");
  EXPECT_TRUE(Log::ContainsSince(mark, "app manifest damaged:"));
}

TEST_F(DeviceTest, OpenUrlAcceptsOnlyWebAddresses) {
  Engine engine(Def());
  Device& d = engine.Get<Device>();
  const struct {
    const char* url;
    bool accepted;
  } cases[] = {
      {"https://example.com/doc/privacy.html?t=20220110", true},
      {"HTTP://example.com", true},
      {"http://", false},
      {"https:///path", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"example.com", false},
      {"", false},
      {"http://example.com/a b", false},
      {"https://example.com/\n--option", false},
      {"https://user:pass@example.com/", false},
      {"https://example.com@evil.example/", false},
      {"https://evil.example\\@example.com/", false},
      {"https://:443/", false},
      {"/doc/privacy.html", false},
      {"https://example.com/\x7F", false},
      {"https://example.com/page?mail=a@b.example", true},
  };
  for (const auto& c : cases) {
    size_t mark = Log::Count();
    EXPECT_EQ(d.OpenUrl(c.url), c.accepted) << c.url;
    EXPECT_EQ(Log::ContainsSince(mark, "open url refused:"), !c.accepted) << c.url;
  }
  EXPECT_EQ(d.openedUrls(),
            (std::vector<std::string>{"https://example.com/doc/privacy.html?t=20220110", "HTTP://example.com",
                                      "https://example.com/page?mail=a@b.example"}));
}

// In a window the address goes to xdg-open as one argument, with no shell to interpret it.
TEST_F(DeviceTest, WindowedOpenUrlLaunchesTheBrowserWithoutAShell) {
  const std::string bin = dir_ + "/bin", out = dir_ + "/args.txt";
  fs::create_directories(bin);
  std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > " << out << ".tmp && mv "
                                   << out << ".tmp " << out << "\n";
  fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (bin + ":" + oldPath).c_str(), 1);

  EngineDef def = Def();
  def.headless = false;
  Engine engine(def);
  const std::string url = "https://example.com/?q=$(touch%20x)&y=`id`;echo";
  EXPECT_TRUE(engine.Get<Device>().OpenUrl(url));
  setenv("PATH", oldPath.c_str(), 1);
  for (int i = 0; i < 500 && !fs::exists(out); ++i) usleep(10000);
  std::ifstream in(out);
  std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(args, "1|" + url + "|");
  engine.StepFrames(1);  // reaps the finished launcher
}

TEST_F(DeviceTest, NetworkOverrideAndVibration) {
  Engine engine(Def());
  Device& d = engine.Get<Device>();
  d.SetNetworkReachableOverride(false);
  EXPECT_FALSE(d.IsNetworkReachable());
  d.SetNetworkReachableOverride(true);
  EXPECT_TRUE(d.IsNetworkReachable());
  d.SetNetworkReachableOverride(std::nullopt);
  (void)d.IsNetworkReachable();  // asks the system; either answer is fine here
  EXPECT_EQ(d.vibrateCount(), 0);
  d.Vibrate();
  d.Vibrate();
  EXPECT_EQ(d.vibrateCount(), 2);
}

}  // namespace
}  // namespace engine
