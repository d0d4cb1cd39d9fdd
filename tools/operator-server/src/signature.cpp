/*
 * Wraps OpenSSL's digests and random generator, giving results as lower-case hexadecimal text. A
 * failed library call comes back as an empty string, not as an exception.
 */
#include "signature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace opserver {
namespace {

std::string Hex(const unsigned char* bytes, unsigned int size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out(size * 2, '0');
  for (unsigned int i = 0; i < size; ++i) {
    // High half first: the byte 0xa7 becomes "a7".
    out[i * 2] = kDigits[bytes[i] >> 4];
    out[i * 2 + 1] = kDigits[bytes[i] & 0x0f];
  }
  return out;
}

std::string Digest(const EVP_MD* md, std::string_view text) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), out, &size, md, nullptr) != 1) return {};
  return Hex(out, size);
}

}  // namespace

std::string Md5Hex(std::string_view text) { return Digest(EVP_md5(), text); }

std::string Sha256Hex(std::string_view text) { return Digest(EVP_sha256(), text); }

// The map supplies the name order both sides must share. For a=1, b empty and c=3 the text is
// "a=1&c=3", with the last "&" removed before the salt goes on.
std::string SignFields(const std::map<std::string, std::string>& fields, std::string_view salt) {
  std::string text;
  for (const auto& [name, value] : fields) {
    if (value.empty()) continue;
    text.append(name).append("=").append(value).append("&");
  }
  if (text.empty()) return {};
  text.pop_back();
  text.append(salt);
  std::string inner = Md5Hex(text);
  // The second round hashes the 32 hexadecimal digits plus the salt, not the raw digest bytes.
  inner.append(salt);
  return Md5Hex(inner);
}

bool SameSecret(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp takes one length for both sides, so unequal sizes must be settled first.
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string NewToken() {
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
  return Hex(bytes, sizeof bytes);
}

}  // namespace opserver
