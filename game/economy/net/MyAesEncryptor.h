// AES-128-CBC with PKCS#7 padding under a key text the creator supplies (the game builds none in):
// byte arrays, UTF-8 texts and plain values, the ciphertext carried as Base64 text. Encrypt draws a
// fresh random vector and puts it in front of the ciphertext (the self-describing block); the IV
// forms leave the vector to the caller. Failures (short key, wrong key or vector, damaged block or
// Base64, too few plain bytes for a value) come back as an error text and no result. One thread at
// a time per instance.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/services/crypto.h"

/// A deciphered text or value, or the error that prevented it.
template <class T>
struct CipherResult {
  T value{};          ///< the result; default when `error` is set
  std::string error;  ///< empty on success
  /// True on success.
  bool ok() const { return error.empty(); }
};

class MyAesEncryptor {
 public:
  /// Key bytes taken from the key text.
  static constexpr int keySize = 16;
  /// Length of the initialisation vector in bytes.
  static constexpr int IvLength = 16;

  /// Keys the cipher with the first 16 UTF-8 bytes of `key`. A shorter key logs an error and leaves
  /// an instance whose every operation fails with that error (see ok()).
  explicit MyAesEncryptor(std::string_view key);
  /// A cipher keyed by the text of configuration member `configKey` (fails like a short key when
  /// the member is missing).
  static MyAesEncryptor FromConfig(std::string_view configKey);

  /// False when the key text was too short.
  bool ok() const { return error_.empty(); }
  /// Why the instance is unusable, or empty.
  const std::string& error() const { return error_; }

  // Bytes.
  /// Draws a fresh random 16-byte vector, keeps it as the current vector and returns it.
  engine::Bytes GenerateIV();
  /// Vector (freshly drawn) followed by the ciphertext of `buffer`: 16 + a whole number of blocks.
  engine::BytesResult Encrypt(std::span<const uint8_t> buffer);
  /// The plain bytes of a self-describing block (vector, then ciphertext).
  engine::BytesResult Decrypt(std::span<const uint8_t> buffer) const;
  /// The bare ciphertext of `buffer` under the instance key and vector `IV`.
  engine::BytesResult EncryptIV(std::span<const uint8_t> buffer, std::span<const uint8_t> IV) const;
  /// The plain bytes of a bare ciphertext under the instance key and vector `IV`.
  engine::BytesResult DecryptIV(std::span<const uint8_t> buffer, std::span<const uint8_t> IV) const;
  /// The bare ciphertext of `buffer` under a 16-byte `key` and vector `IV`.
  static engine::BytesResult EncryptKeyIV(std::span<const uint8_t> buffer, std::span<const uint8_t> key,
                                          std::span<const uint8_t> IV);
  /// The plain bytes of a bare ciphertext under a 16-byte `key` and vector `IV`.
  static engine::BytesResult DecryptKeyIV(std::span<const uint8_t> buffer, std::span<const uint8_t> key,
                                          std::span<const uint8_t> IV);

  // Texts (UTF-8 in, Base64 out).
  /// Base64 of the self-describing block of the text's bytes.
  CipherResult<std::string> Encrypt(std::string_view unencrypted);
  /// The same for a literal (which would otherwise pick the bool form).
  CipherResult<std::string> Encrypt(const char* unencrypted) {
    return Encrypt(std::string_view(unencrypted));
  }
  /// The same as DecryptString of the text.
  CipherResult<std::string> Decrypt(std::string_view encrypted) const { return DecryptString(encrypted); }
  /// The text deciphered from a Base64 self-describing block.
  CipherResult<std::string> DecryptString(std::string_view encrypted) const;
  /// The text deciphered from a raw self-describing block.
  CipherResult<std::string> DecryptString(std::span<const uint8_t> encrypted) const;
  /// Base64 of the bare ciphertext of the text under the instance key and `vector`.
  CipherResult<std::string> EncryptIV(std::string_view unencrypted, std::span<const uint8_t> vector) const;
  /// The text deciphered from a Base64 bare ciphertext under the instance key and `vector`.
  CipherResult<std::string> DecryptIV(std::string_view encrypted, std::span<const uint8_t> vector) const;

  // Plain values, enciphered as their little-endian bytes; the result is Base64 text.
  CipherResult<std::string> Encrypt(bool unencrypted);      ///< 1 byte, 1 or 0
  CipherResult<std::string> Encrypt(char16_t unencrypted);  ///< 2 bytes, the UTF-16 code unit
  CipherResult<std::string> Encrypt(int16_t unencrypted);   ///< 2 bytes
  CipherResult<std::string> Encrypt(uint16_t unencrypted);  ///< 2 bytes
  CipherResult<std::string> Encrypt(int32_t unencrypted);   ///< 4 bytes
  CipherResult<std::string> Encrypt(uint32_t unencrypted);  ///< 4 bytes
  CipherResult<std::string> Encrypt(int64_t unencrypted);   ///< 8 bytes
  CipherResult<std::string> Encrypt(uint64_t unencrypted);  ///< 8 bytes
  CipherResult<std::string> Encrypt(float unencrypted);     ///< 4 bytes, IEEE 754 single
  CipherResult<std::string> Encrypt(double unencrypted);    ///< 8 bytes, IEEE 754 double
  /// Any other arithmetic type (char, long long, ...) must be converted first, so that the width
  /// enciphered is always the one the reader expects.
  template <class T>
  requires std::is_arithmetic_v<T> CipherResult<std::string> Encrypt(T)
  = delete;

  // Values from a Base64 text or a raw self-describing block; the value is read from the first
  // plain bytes, and fewer bytes than it needs is an error.
  CipherResult<bool> DecryptBool(std::string_view encrypted) const;               ///< a non-zero byte is true
  CipherResult<bool> DecryptBool(std::span<const uint8_t> encrypted) const;       ///< a non-zero byte is true
  CipherResult<char16_t> DecryptChar(std::string_view encrypted) const;           ///< a UTF-16 code unit
  CipherResult<char16_t> DecryptChar(std::span<const uint8_t> encrypted) const;   ///< a UTF-16 code unit
  CipherResult<double> DecryptDouble(std::string_view encrypted) const;           ///< a double
  CipherResult<double> DecryptDouble(std::span<const uint8_t> encrypted) const;   ///< a double
  CipherResult<float> DecryptFloat(std::string_view encrypted) const;             ///< a float
  CipherResult<float> DecryptFloat(std::span<const uint8_t> encrypted) const;     ///< a float
  CipherResult<int32_t> DecryptInt(std::string_view encrypted) const;             ///< an int
  CipherResult<int32_t> DecryptInt(std::span<const uint8_t> encrypted) const;     ///< an int
  CipherResult<int64_t> DecryptLong(std::string_view encrypted) const;            ///< a long
  CipherResult<int64_t> DecryptLong(std::span<const uint8_t> encrypted) const;    ///< a long
  CipherResult<int16_t> DecryptShort(std::string_view encrypted) const;           ///< a short
  CipherResult<int16_t> DecryptShort(std::span<const uint8_t> encrypted) const;   ///< a short
  CipherResult<uint32_t> DecryptUInt(std::string_view encrypted) const;           ///< a uint
  CipherResult<uint32_t> DecryptUInt(std::span<const uint8_t> encrypted) const;   ///< a uint
  CipherResult<uint64_t> DecryptULong(std::string_view encrypted) const;          ///< a ulong
  CipherResult<uint64_t> DecryptULong(std::span<const uint8_t> encrypted) const;  ///< a ulong
  CipherResult<uint16_t> DecryptUShort(std::string_view encrypted) const;         ///< a ushort
  CipherResult<uint16_t> DecryptUShort(std::span<const uint8_t> encrypted) const;  ///< a ushort

 private:
  template <class T>
  CipherResult<std::string> EncryptValue(T value);
  template <class T>
  CipherResult<T> DecryptValue(std::span<const uint8_t> block) const;
  template <class T>
  CipherResult<T> DecryptValue(std::string_view base64) const;

  std::string keyString_;  // the key text as given (a secret: never logged)
  engine::Bytes key_;      // its first 16 bytes
  engine::Bytes iv_;       // the current vector, set by GenerateIV and Encrypt
  std::string error_;
};
