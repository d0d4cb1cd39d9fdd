// Digests, the payload cipher, Base64 and secure random bytes, all on OpenSSL's EVP layer. Bad input
// is reported through the result's error text, never thrown.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Raw bytes.
using Bytes = std::vector<uint8_t>;

/// Bytes produced by an operation that can fail on bad input.
struct BytesResult {
  Bytes bytes;        ///< the output; empty when `error` is set
  std::string error;  ///< empty on success, else what was wrong with the input
  /// True on success.
  bool ok() const { return error.empty(); }
  /// The output as a byte string (for text payloads).
  std::string text() const { return {bytes.begin(), bytes.end()}; }
};

namespace crypto {

/// AES-128 key and block length in bytes.
constexpr size_t kAesKeySize = 16;
/// CBC initialisation vector length in bytes.
constexpr size_t kAesIvSize = 16;

/// MD5 of `data` as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view data);
/// MD5 of raw bytes as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::span<const uint8_t> data);

/// SHA-256 of raw bytes as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::span<const uint8_t> data);
/// HMAC-SHA-256 of `data` under `key` as 64 lower-case hexadecimal digits.
std::string HmacSha256Hex(std::span<const uint8_t> key, std::string_view data);

/// AES-128-CBC with PKCS#7 padding; `key` and `iv` must be 16 bytes each. The output is a whole number
/// of blocks (an empty input gives one block).
BytesResult AesCbcEncrypt(std::span<const uint8_t> plain, std::span<const uint8_t> key,
                          std::span<const uint8_t> iv);
/// Inverse of AesCbcEncrypt; a wrong key, vector, length or padding gives an error and no bytes.
BytesResult AesCbcDecrypt(std::span<const uint8_t> cipher, std::span<const uint8_t> key,
                          std::span<const uint8_t> iv);

/// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string Base64Encode(std::span<const uint8_t> data);
/// Base64 of the bytes of a text.
std::string Base64Encode(std::string_view data);
/// Decodes standard padded Base64; any character outside the alphabet, a bad length or misplaced
/// padding gives an error.
BytesResult Base64Decode(std::string_view text);

/// `count` bytes from the system's secure generator; empty (with an error log line) if it fails.
Bytes RandomBytes(size_t count);

/// A view of a text's bytes, for the byte-oriented functions above.
inline std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace crypto
}  // namespace engine
