/*
 * Provides digests, HMAC, AES-128-CBC, base64 and random bytes on top of OpenSSL, reached through
 * a table of function pointers that Ssl() fills once. The public functions fetch that table when
 * they have work for it and must cope with null. The AES and decoding functions report failure as
 * text in their result, while the others log it and return an empty value. Where a library call is
 * seen to fail, OpenSSL's error queue is cleared before returning.
 */
#include "engine/services/crypto.h"

// libcrypto is loaded the first time one of these is used: a start uses none of them, and the
// library with its thousands of symbols to bind is a noticeable part of a start.
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>
#include <mutex>

#include "engine/core/log.h"
#include "shared_library.h"

namespace engine::crypto {
namespace {

// decltype only takes the type of each function, so the signatures follow OpenSSL's headers
// without creating a link-time reference to the library.
struct CryptoApi {
  decltype(&EVP_CIPHER_CTX_new) CIPHER_CTX_new = nullptr;
  decltype(&EVP_CIPHER_CTX_free) CIPHER_CTX_free = nullptr;
  decltype(&EVP_EncryptInit_ex) EncryptInit_ex = nullptr;
  decltype(&EVP_DecryptInit_ex) DecryptInit_ex = nullptr;
  decltype(&EVP_EncryptUpdate) EncryptUpdate = nullptr;
  decltype(&EVP_DecryptUpdate) DecryptUpdate = nullptr;
  decltype(&EVP_EncryptFinal_ex) EncryptFinal_ex = nullptr;
  decltype(&EVP_DecryptFinal_ex) DecryptFinal_ex = nullptr;
  decltype(&EVP_aes_128_cbc) aes_128_cbc = nullptr;
  decltype(&EVP_Digest) Digest = nullptr;
  decltype(&EVP_md5) md5 = nullptr;
  decltype(&EVP_sha256) sha256 = nullptr;
  decltype(&EVP_EncodeBlock) EncodeBlock = nullptr;
  decltype(&EVP_DecodeBlock) DecodeBlock = nullptr;
  decltype(&HMAC) Hmac = nullptr;
  decltype(&RAND_bytes) RandBytes = nullptr;
  decltype(&ERR_clear_error) ClearError = nullptr;
};

// The library's functions, or null (logged once) when it cannot be loaded.
const CryptoApi* Ssl() {
  static const CryptoApi* api = nullptr;
  static std::once_flag once;
  // Concurrent first callers wait here until the table is ready. A failed load also counts as
  // done: it is not tried again, and later calls get null without another log line.
  std::call_once(once, [] {
    SharedLibrary lib("libcrypto.so.3");
    if (!lib.opened()) {
      Log::Error("crypto library unavailable:", lib.error());
      return;
    }
    // Static because its address is handed out for the rest of the run. The pointers also outlive
    // `lib`, so they depend on the library staying mapped after that object is gone.
    static CryptoApi c;
    lib.Bind(c.CIPHER_CTX_new, "EVP_CIPHER_CTX_new");
    lib.Bind(c.CIPHER_CTX_free, "EVP_CIPHER_CTX_free");
    lib.Bind(c.EncryptInit_ex, "EVP_EncryptInit_ex");
    lib.Bind(c.DecryptInit_ex, "EVP_DecryptInit_ex");
    lib.Bind(c.EncryptUpdate, "EVP_EncryptUpdate");
    lib.Bind(c.DecryptUpdate, "EVP_DecryptUpdate");
    lib.Bind(c.EncryptFinal_ex, "EVP_EncryptFinal_ex");
    lib.Bind(c.DecryptFinal_ex, "EVP_DecryptFinal_ex");
    lib.Bind(c.aes_128_cbc, "EVP_aes_128_cbc");
    lib.Bind(c.Digest, "EVP_Digest");
    lib.Bind(c.md5, "EVP_md5");
    lib.Bind(c.sha256, "EVP_sha256");
    lib.Bind(c.EncodeBlock, "EVP_EncodeBlock");
    lib.Bind(c.DecodeBlock, "EVP_DecodeBlock");
    lib.Bind(c.Hmac, "HMAC");
    lib.Bind(c.RandBytes, "RAND_bytes");
    lib.Bind(c.ClearError, "ERR_clear_error");
    // The table is published only when complete, so callers check the table pointer and never the
    // single entries.
    if (!lib.complete()) {
      Log::Error("crypto library unusable:", "libcrypto.so.3");
      return;
    }
    api = &c;
  });
  return api;
}

// Uses Ssl() unchecked: a non-null context can only have come from a loaded table, and unique_ptr
// does not call the deleter for null.
struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { Ssl()->CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

std::string ToHex(const unsigned char* data, size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(n * 2, '0');
  for (size_t i = 0; i < n; ++i) {
    // High nibble first: 0xa5 becomes "a5".
    out[2 * i] = kDigits[data[i] >> 4];
    out[2 * i + 1] = kDigits[data[i] & 0x0F];
  }
  return out;
}

// Runs one whole-buffer CBC pass. OpenSSL's error queue is cleared so a failure here never leaks into
// an unrelated later call.
BytesResult AesCbc(bool encrypt, std::span<const uint8_t> in, std::span<const uint8_t> key,
                   std::span<const uint8_t> iv) {
  BytesResult r;
  if (key.size() != kAesKeySize) {
    r.error = "aes key must be 16 bytes";
    return r;
  }
  if (iv.size() != kAesIvSize) {
    r.error = "aes iv must be 16 bytes";
    return r;
  }
  // Padding makes even an empty plaintext one full block, so an empty cipher text cannot be valid.
  // Encryption takes input of any length.
  if (!encrypt && (in.empty() || in.size() % 16 != 0)) {
    r.error = "aes cipher length is not a whole number of blocks";
    return r;
  }
  const CryptoApi* ssl = Ssl();
  if (!ssl) {
    r.error = "aes unavailable: no crypto library";
    return r;
  }
  CipherCtx ctx(ssl->CIPHER_CTX_new());
  if (!ctx) {
    r.error = "aes context unavailable";
    return r;
  }
  int ok = encrypt ? ssl->EncryptInit_ex(ctx.get(), ssl->aes_128_cbc(), nullptr, key.data(), iv.data())
                   : ssl->DecryptInit_ex(ctx.get(), ssl->aes_128_cbc(), nullptr, key.data(), iv.data());
  // Padding adds 1 to 16 bytes when encrypting: 20 bytes become 32, and 16 also become 32.
  // Decryption gets the same spare block, as OpenSSL asks for.
  Bytes out(in.size() + 16);
  int n1 = 0, n2 = 0;
  if (ok == 1) {
    ok = encrypt ? ssl->EncryptUpdate(ctx.get(), out.data(), &n1, in.data(), static_cast<int>(in.size()))
                 : ssl->DecryptUpdate(ctx.get(), out.data(), &n1, in.data(), static_cast<int>(in.size()));
  }
  if (ok == 1) {
    // The final call continues where the update stopped. Encrypting 20 bytes gives n1 = 16 and n2
    // = 16; decrypting those 32 gives 16 and then 4, once the padding has been checked and
    // removed.
    ok = encrypt ? ssl->EncryptFinal_ex(ctx.get(), out.data() + n1, &n2)
                 : ssl->DecryptFinal_ex(ctx.get(), out.data() + n1, &n2);
  }
  ssl->ClearError();
  if (ok != 1) {
    r.error = encrypt ? "aes encryption failed" : "aes decryption failed: bad key, vector or padding";
    return r;
  }
  out.resize(static_cast<size_t>(n1 + n2));
  r.bytes = std::move(out);
  return r;
}

// Only the sign of the result is used here. '=' gives -1 as well, which is how padding in the
// wrong place gets refused.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string Md5Hex(std::string_view data) { return Md5Hex(AsBytes(data)); }

// The hex text is 32 characters long; an empty string means the digest failed.
std::string Md5Hex(std::span<const uint8_t> data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  const CryptoApi* ssl = Ssl();
  if (!ssl || ssl->Digest(data.data(), data.size(), digest, &len, ssl->md5(), nullptr) != 1) {
    if (ssl) ssl->ClearError();
    Log::Error("md5 failed:", "digest unavailable");
    return {};
  }
  return ToHex(digest, len);
}

// Works like Md5Hex but gives 64 characters, and likewise an empty string on failure.
std::string Sha256Hex(std::span<const uint8_t> data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  const CryptoApi* ssl = Ssl();
  if (!ssl || ssl->Digest(data.data(), data.size(), digest, &len, ssl->sha256(), nullptr) != 1) {
    if (ssl) ssl->ClearError();
    Log::Error("sha256 failed:", "digest unavailable");
    return {};
  }
  return ToHex(digest, len);
}

std::string HmacSha256Hex(std::span<const uint8_t> key, std::string_view data) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  const CryptoApi* ssl = Ssl();
  // HMAC returns a pointer to the code, or null on failure, so it is tested as a pointer and not
  // compared with 1 like EVP_Digest.
  if (!ssl || !ssl->Hmac(ssl->sha256(), key.data(), static_cast<int>(key.size()),
                         reinterpret_cast<const unsigned char*>(data.data()), data.size(), mac, &len)) {
    if (ssl) ssl->ClearError();
    Log::Error("hmac failed:", "digest unavailable");
    return {};
  }
  return ToHex(mac, len);
}

BytesResult AesCbcEncrypt(std::span<const uint8_t> plain, std::span<const uint8_t> key,
                          std::span<const uint8_t> iv) {
  return AesCbc(true, plain, key, iv);
}

BytesResult AesCbcDecrypt(std::span<const uint8_t> cipher, std::span<const uint8_t> key,
                          std::span<const uint8_t> iv) {
  return AesCbc(false, cipher, key, iv);
}

std::string Base64Encode(std::span<const uint8_t> data) {
  // Empty input is answered without loading the library.
  if (data.empty()) return {};
  const CryptoApi* ssl = Ssl();
  if (!ssl) {
    Log::Error("base64 failed:", "no crypto library");
    return {};
  }
  // Four characters for each started group of three bytes, plus one for the terminating zero that
  // EVP_EncodeBlock writes. Five bytes need 4 * 2 + 1 = 9; the call returns 8, and the resize
  // drops the zero.
  std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
  int n = ssl->EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                           static_cast<int>(data.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string Base64Encode(std::string_view data) { return Base64Encode(AsBytes(data)); }

BytesResult Base64Decode(std::string_view text) {
  BytesResult r;
  if (text.size() % 4 != 0) {
    r.error = "base64 length is not a multiple of 4";
    return r;
  }
  // EVP_DecodeBlock skips blanks and keeps padding bytes, so the alphabet and padding are checked here.
  size_t pad = 0;
  // At most two trailing '=' count as padding. A third stays in the range checked below and is
  // reported as an invalid character.
  if (!text.empty() && text.back() == '=') pad = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  for (size_t i = 0; i < text.size() - pad; ++i) {
    if (Base64Value(text[i]) < 0) {
      r.error = "base64 has an invalid character at " + std::to_string(i);
      return r;
    }
  }
  // Empty text is a success with no bytes, and needs no library.
  if (text.empty()) return r;
  const CryptoApi* ssl = Ssl();
  if (!ssl) {
    r.error = "base64 could not be decoded: no crypto library";
    return r;
  }
  Bytes out(text.size() / 4 * 3);
  int n = ssl->DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                           static_cast<int>(text.size()));
  if (n < 0) {
    ssl->ClearError();
    r.error = "base64 could not be decoded";
    return r;
  }
  // EVP_DecodeBlock counts padding as zero bytes: "TQ==" returns 3, and taking off pad = 2 leaves
  // the single byte 'M'.
  out.resize(static_cast<size_t>(n) - pad);
  r.bytes = std::move(out);
  return r;
}

// Failure returns an empty buffer, never a partly filled one, so callers have to compare the size
// with what they asked for. A count of zero succeeds without loading the library.
Bytes RandomBytes(size_t count) {
  Bytes out(count);
  const CryptoApi* ssl = count > 0 ? Ssl() : nullptr;
  if (count > 0 && (!ssl || ssl->RandBytes(out.data(), static_cast<int>(count)) != 1)) {
    if (ssl) ssl->ClearError();
    Log::Error("random bytes failed:", std::to_string(count));
    return {};
  }
  return out;
}

}  // namespace engine::crypto
