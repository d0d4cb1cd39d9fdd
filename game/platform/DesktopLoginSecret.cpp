/*
 * Derives a stable login code from a secret file in the data folder, and an open id from a login
 * key. LoginCode reads the file on every call, accepts only 64 lowercase hexadecimal digits, and
 * otherwise writes a new secret before deriving the code.
 */
#include "platform/DesktopLoginSecret.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/private_files.h"
#include "engine/services/crypto.h"

namespace {

constexpr size_t kSecretBytes = 32;

bool IsLowerHex(const std::string& text, size_t length) {
  return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string ReadSecretFile(const std::string& path) {
  // O_NOFOLLOW makes the open fail when the path is a symbolic link, which then reads as no
  // secret.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return {};
  // 66 bytes: 64 digits and a line end of up to two characters. A longer run of digits fills the
  // buffer and fails the length check.
  char buffer[2 * kSecretBytes + 2] = {};
  ssize_t n = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  engine::MakeFilePrivate(path);
  if (n <= 0) return {};
  std::string text(buffer, static_cast<size_t>(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// A new secret, written owner-only; an existing unreadable one is replaced.
std::string MakeSecretFile(const std::string& path) {
  engine::Bytes bytes = engine::crypto::RandomBytes(kSecretBytes);
  if (bytes.size() != kSecretBytes) return {};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : bytes) {
    // High half first: byte 0x3f becomes "3f".
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  // The secret is returned only once stored; otherwise the next call would derive a different
  // account.
  return engine::WritePrivateFile(path, hex + "\n") ? hex : std::string();
}

}  // namespace

std::string DesktopLoginSecret::LoginCode(const std::string& dataDir) {
  if (dataDir.empty() || !engine::EnsurePrivateFolder(dataDir)) return {};
  const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
  std::string secret = ReadSecretFile(path);
  if (!IsLowerHex(secret, 2 * kSecretBytes)) {
    if (!secret.empty()) engine::Log::Error("host secret unreadable, made anew:", kFileName);
    secret = MakeSecretFile(path);
    if (secret.empty()) {
      engine::Log::Error("host secret not stored:", kFileName);
      return {};
    }
  }
  // The HMAC key is the hexadecimal text, not the 32 raw bytes. Changing that or the label would
  // change every existing login code.
  std::string key = engine::crypto::HmacSha256Hex(engine::crypto::AsBytes(secret), "wechat-login");
  if (key.empty()) return {};
  return kLoginCodePrefix + key;
}

std::string DesktopLoginSecret::OpenIdFor(const std::string& loginKey) {
  return engine::crypto::Sha256Hex(engine::crypto::AsBytes(loginKey)).substr(0, 32);
}
