/*
 * Describes the machine and the app, tells whether a network is up and opens web addresses in the
 * browser. The text getters and OpenUrl first go through EnsureLoaded, which fills the fields once
 * from the manifest, the engine definition and the system. The unique id is the exception: a
 * stored one is read then, but a new one is made only when uniqueId() is called. Each launched
 * browser process is remembered until OnFrame or the destructor finds that it has ended.
 */
#include "engine/services/device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/private_files.h"
#include "engine/services/crypto.h"
#include "engine/services/web_address.h"
#include "service_paths.h"

extern char** environ;

namespace engine {
namespace {

std::string Trim(std::string s) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  // base() of the reverse iterator points just past the last non-blank character. A string of
  // blanks is already empty by now, and nothing more is erased.
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

// A file that is missing or unreadable gives an empty string, the same as a blank first line.
std::string ReadFirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  return Trim(line);
}

// Checks the shape only, 32 hex digits in either case and four dashes; the version and variant
// bits are not looked at.
bool IsUuidText(const std::string& s) {
  if (s.size() != 36) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

std::string NewUuid() {
  Bytes b = crypto::RandomBytes(16);
  // RandomBytes returns an empty buffer on failure, and the standard random device then fills in.
  if (b.size() != 16) {
    std::random_device rd;
    b.resize(16);
    for (auto& x : b) x = static_cast<uint8_t>(rd());
  }
  // Keeps the low four bits and sets the high ones, so 0xA7 becomes 0x47.
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < 16; ++i) {
    // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, where IsUuidText
    // expects them.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[b[i] >> 4];
    out += kHex[b[i] & 0x0F];
  }
  return out;
}

// Only plain web addresses go to the browser: a scheme of http or https, a host, and no blanks or
// control characters that could end the argument early in some launcher.
std::string OsDescription() {
  std::string os = "Linux";
  utsname u{};
  if (uname(&u) == 0) os = std::string(u.sysname) + " " + u.release;
  std::ifstream in("/etc/os-release");
  for (std::string line; std::getline(in, line);) {
    // rfind from position 0 is a starts-with test, and the 12 below is the length of
    // "PRETTY_NAME=".
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    std::string name = line.substr(12);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    if (!name.empty()) os += " (" + name + ")";
    break;
  }
  return os;
}

std::string ModelDescription() {
  std::string model = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
  if (!model.empty()) return model;
  utsname u{};
  return uname(&u) == 0 ? std::string("Desktop ") + u.machine : std::string("Desktop");
}

std::string HostName() {
  char buf[256] = {};
  // One byte is held back from gethostname so that a name cut short still ends in a zero.
  if (gethostname(buf, sizeof(buf) - 1) != 0 || !buf[0]) return "desktop";
  return buf;
}

}  // namespace

Device::Device() = default;

Device::~Device() { ReapBrowsers(); }

void Device::EnsureLoaded() {
  if (loaded_) return;
  // Set before the work, so loading is attempted once even if parts of it fail.
  loaded_ = true;
  if (Engine::Exists()) headless_ = Engine::Get().def().headless;
  dataPath_ = ServiceDataDir();
  // The manifest comes first so that non-empty values of the engine definition can replace its app
  // id and version. The product name comes from the manifest alone.
  LoadManifest(ServiceAssetsDir());
  if (Engine::Exists()) {
    const EngineDef& def = Engine::Get().def();
    if (!def.appId.empty()) appId_ = def.appId;
    if (!def.appVersion.empty()) versionName_ = def.appVersion;
  }
  ReadStoredId();
  deviceName_ = HostName();
  model_ = ModelDescription();
  os_ = OsDescription();
}

void Device::LoadManifest(const std::string& assetsDir) {
  const std::string path = assetsDir + "/app.json";
  std::ifstream in(path);
  if (!in) {
    Log::Error("app manifest missing:", path);
    return;
  }
  // With exceptions turned off, bad JSON yields a discarded value, which is not an object and so
  // takes the same path as a wrong top-level type.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    Log::Error("app manifest damaged:", path);
    return;
  }
  auto text = [&](const char* key) {
    auto it = doc.find(key);
    if (it != doc.end() && it->is_string()) return it->get<std::string>();
    Log::Error("app manifest field missing:", key);
    return std::string();
  };
  // A missing field is logged and stored as an empty string, whereas a missing or damaged file
  // returns earlier and leaves all three fields as they were.
  appId_ = text("appId");
  versionName_ = text("versionName");
  productName_ = text("productName");
}

void Device::ReadStoredId() {
  if (dataPath_.empty()) return;
  const std::string path = dataPath_ + "/device_id";
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::string stored = ReadFirstLine(path);
  // A damaged id leaves `uniqueId_` empty, so the next uniqueId() call makes a new one and tries
  // to write it over the file.
  if (IsUuidText(stored)) {
    uniqueId_ = stored;
    MakeFilePrivate(path);  // an older build wrote it readable by everyone
    return;
  }
  Log::Error("device id damaged:", path);
}

// A new id is made only when something asks for it: most starts never do, and the random source's
// set-up is a noticeable part of a start.
void Device::CreateUniqueId() {
  // Set before saving: if the write fails, the id still stays the same for this run, but the next
  // start will not find it.
  uniqueId_ = NewUuid();
  if (dataPath_.empty()) {
    Log::Error("device id not saved:", "no data folder");
    return;
  }
  const std::string path = dataPath_ + "/device_id";
  if (EnsurePrivateFolder(dataPath_) && !WritePrivateFile(path, uniqueId_ + "\n"))
    Log::Error("device id not saved:", path);
}

const std::string& Device::uniqueId() {
  EnsureLoaded();
  if (uniqueId_.empty()) CreateUniqueId();
  return uniqueId_;
}
const std::string& Device::deviceName() {
  EnsureLoaded();
  return deviceName_;
}
const std::string& Device::model() {
  EnsureLoaded();
  return model_;
}
const std::string& Device::operatingSystem() {
  EnsureLoaded();
  return os_;
}
const std::string& Device::appId() {
  EnsureLoaded();
  return appId_;
}
const std::string& Device::versionName() {
  EnsureLoaded();
  return versionName_;
}
const std::string& Device::productName() {
  EnsureLoaded();
  return productName_;
}
const std::string& Device::dataPath() {
  EnsureLoaded();
  return dataPath_;
}

bool Device::IsNetworkReachable() {
  if (networkOverride_) return *networkOverride_;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    // getifaddrs may list an interface without an address, so the null check comes before the
    // family is read.
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
    if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
    // An IPv4 or IPv6 address on a running interface is enough; nothing is sent to see whether a
    // remote host answers.
    up = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
  }
  freeifaddrs(list);
  return up;
}

bool Device::OpenUrl(std::string_view url) {
  EnsureLoaded();
  if (!IsSafeWebAddress(url)) {
    Log::Error("open url refused:", url.substr(0, 200));
    return false;
  }
  // Recorded before the headless return and before the launch, so the list also holds addresses
  // for which no browser was started.
  openedUrls_.emplace_back(url);
  Log::Debug("open url:", url);
  if (headless_) return true;
  // Straight to the program with the address as its only argument: no shell sees the text.
  std::string arg(url);
  char program[] = "xdg-open";
  char* argv[] = {program, arg.data(), nullptr};
  pid_t pid = 0;
  // Returns the error number itself instead of setting errno, hence strerror(rc).
  int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Error("open url failed:", std::strerror(rc));
    return false;
  }
  // The process id is kept so that the ended child can be collected; otherwise it would stay
  // behind as a zombie.
  browsers_.push_back(pid);
  return true;
}

void Device::ReapBrowsers() {
  // WNOHANG keeps this from blocking a frame or the shutdown. 0 means still running and is kept;
  // the process id (ended) or -1 (nothing to wait for) removes the entry.
  std::erase_if(browsers_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void Device::OnFrame(FramePhase phase, float dt) {
  if (phase == FramePhase::Late && !browsers_.empty()) ReapBrowsers();
}

REGISTER_SUBSYSTEM(Device, 20);

}  // namespace engine
