/*
 * Encrypts and decrypts byte arrays, texts and plain values with a key fixed at construction. The
 * typed and text forms are thin layers: a value becomes little-endian bytes, passes through the
 * byte form, and the result is wrapped in Base64; reading runs the same path backwards. Each step
 * returns early with the error of the step below, so the first failure is what the caller sees. A
 * block made by the byte form starts with its own vector, which is how the reading side finds it
 * without shared state.
 */
#include "economy/net/MyAesEncryptor.h"

#include <bit>
#include <cstring>

#include "engine/core/log.h"
#include "shell/Config.h"

namespace {

namespace crypto = engine::crypto;

// The value keeps its default, so a caller that skips ok() sees zero, false or an empty text
// rather than partial data.
template <class T>
CipherResult<T> Failed(std::string error) {
  CipherResult<T> r;
  r.error = std::move(error);
  return r;
}

engine::BytesResult FailedBytes(std::string error) {
  engine::BytesResult r;
  r.error = std::move(error);
  return r;
}

// The unsigned integer of the same width, for the byte order conversions.
template <class T>
using Bits = std::conditional_t<
    sizeof(T) == 1, uint8_t,
    std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

// Lowest byte first, whatever the byte order of the machine: the int32_t 258 (0x00000102) becomes
// 02 01 00 00, and the int16_t -2 (0xFFFE) becomes FE FF.
template <class T>
engine::Bytes LittleEndian(T value) {
  Bits<T> bits;
  // A bool is written out as exactly 1 or 0 instead of copying its memory representation.
  if constexpr (std::is_same_v<T, bool>)
    bits = value ? 1 : 0;
  else
    bits = std::bit_cast<Bits<T>>(value);
  engine::Bytes out(sizeof(T));
  for (size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
  return out;
}

// Needs at least sizeof(T) bytes, since it indexes without a check; DecryptValue tests the size
// first. Bytes beyond that are ignored.
template <class T>
T FromLittleEndian(std::span<const uint8_t> bytes) {
  Bits<T> bits = 0;
  // The inner cast widens the byte before the shift, because a 64-bit value shifts by up to 56,
  // more than an int can hold. The outer cast narrows again after integer promotion of the small
  // types. 02 01 00 00 gives 2 | (1 << 8) = 258.
  for (size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<Bits<T>>(Bits<T>(bytes[i]) << (8 * i));
  if constexpr (std::is_same_v<T, bool>)
    return bits != 0;
  else
    return std::bit_cast<T>(bits);
}

}  // namespace

// On a short key, key_ stays empty and error_ is set, which is what makes the instance methods
// refuse to work. Bytes after the sixteenth do not affect the cipher.
MyAesEncryptor::MyAesEncryptor(std::string_view key) : keyString_(key) {
  if (key.size() < static_cast<size_t>(keySize)) {
    error_ = "aes key text shorter than 16 bytes";
    engine::Log::Error("aes key error:", error_);
    return;
  }
  key_.assign(key.begin(), key.begin() + keySize);
}

MyAesEncryptor MyAesEncryptor::FromConfig(std::string_view configKey) {
  return MyAesEncryptor(Config::GetConfig(configKey, ""));
}

// The vector kept here lasts only until the next call or the next Encrypt, which draws its own. To
// encrypt under the returned vector, pass it to EncryptIV.
engine::Bytes MyAesEncryptor::GenerateIV() {
  iv_ = crypto::RandomBytes(IvLength);
  return iv_;
}

// With PKCS#7, padding is added even to a full block: 5 plain bytes give 16 + 16 = 32 bytes, 16
// plain bytes give 16 + 32 = 48, and empty input still gives 32. It replaces iv_, so unlike the
// decrypting methods it is not const.
engine::BytesResult MyAesEncryptor::Encrypt(std::span<const uint8_t> buffer) {
  if (!ok()) return FailedBytes(error_);
  GenerateIV();
  // Stops before any encryption when the random source did not deliver a full vector; Decrypt
  // relies on exactly 16 bytes in front.
  if (iv_.size() != static_cast<size_t>(IvLength)) return FailedBytes("aes vector unavailable");
  engine::BytesResult cipher = crypto::AesCbcEncrypt(buffer, key_, iv_);
  if (!cipher.ok()) return cipher;
  engine::BytesResult out;
  // The vector must come first and unencrypted, because Decrypt cuts the block at IvLength to
  // recover it.
  out.bytes.reserve(iv_.size() + cipher.bytes.size());
  out.bytes.insert(out.bytes.end(), iv_.begin(), iv_.end());
  out.bytes.insert(out.bytes.end(), cipher.bytes.begin(), cipher.bytes.end());
  return out;
}

engine::BytesResult MyAesEncryptor::Decrypt(std::span<const uint8_t> buffer) const {
  if (!ok()) return FailedBytes(error_);
  // This must precede subspan and first, whose behaviour is undefined when the span is shorter
  // than the cut. A block of exactly 16 bytes passes and hands an empty ciphertext to the cipher.
  if (buffer.size() < static_cast<size_t>(IvLength)) return FailedBytes("aes block shorter than its vector");
  return crypto::AesCbcDecrypt(buffer.subspan(IvLength), key_, buffer.first(IvLength));
}

// The result does not contain the vector, so the caller has to keep it for DecryptIV; Decrypt
// would mistake the first ciphertext block for it. iv_ is neither read nor changed.
engine::BytesResult MyAesEncryptor::EncryptIV(std::span<const uint8_t> buffer,
                                              std::span<const uint8_t> IV) const {
  if (!ok()) return FailedBytes(error_);
  return EncryptKeyIV(buffer, key_, IV);
}

engine::BytesResult MyAesEncryptor::DecryptIV(std::span<const uint8_t> buffer,
                                              std::span<const uint8_t> IV) const {
  if (!ok()) return FailedBytes(error_);
  return DecryptKeyIV(buffer, key_, IV);
}

// Static, so neither the instance key nor its error state plays a part; the instance forms check
// ok() before coming here.
engine::BytesResult MyAesEncryptor::EncryptKeyIV(std::span<const uint8_t> buffer,
                                                 std::span<const uint8_t> key, std::span<const uint8_t> IV) {
  return crypto::AesCbcEncrypt(buffer, key, IV);
}

engine::BytesResult MyAesEncryptor::DecryptKeyIV(std::span<const uint8_t> buffer,
                                                 std::span<const uint8_t> key, std::span<const uint8_t> IV) {
  return crypto::AesCbcDecrypt(buffer, key, IV);
}

CipherResult<std::string> MyAesEncryptor::Encrypt(std::string_view unencrypted) {
  engine::BytesResult block = Encrypt(crypto::AsBytes(unencrypted));
  if (!block.ok()) return Failed<std::string>(block.error);
  return {crypto::Base64Encode(block.bytes), ""};
}

// Two kinds of failure can surface here: text that is not Base64, reported before the key is used,
// and a block that does not decipher.
CipherResult<std::string> MyAesEncryptor::DecryptString(std::string_view encrypted) const {
  engine::BytesResult raw = crypto::Base64Decode(encrypted);
  if (!raw.ok()) return Failed<std::string>(raw.error);
  return DecryptString(raw.bytes);
}

CipherResult<std::string> MyAesEncryptor::DecryptString(std::span<const uint8_t> encrypted) const {
  engine::BytesResult plain = Decrypt(encrypted);
  if (!plain.ok()) return Failed<std::string>(plain.error);
  return {plain.text(), ""};
}

CipherResult<std::string> MyAesEncryptor::EncryptIV(std::string_view unencrypted,
                                                    std::span<const uint8_t> vector) const {
  engine::BytesResult cipher = EncryptIV(crypto::AsBytes(unencrypted), vector);
  if (!cipher.ok()) return Failed<std::string>(cipher.error);
  return {crypto::Base64Encode(cipher.bytes), ""};
}

// The counterpart of the text form of EncryptIV: the decoded bytes are all ciphertext, with no
// vector to cut off.
CipherResult<std::string> MyAesEncryptor::DecryptIV(std::string_view encrypted,
                                                    std::span<const uint8_t> vector) const {
  engine::BytesResult raw = crypto::Base64Decode(encrypted);
  if (!raw.ok()) return Failed<std::string>(raw.error);
  engine::BytesResult plain = DecryptIV(raw.bytes, vector);
  if (!plain.ok()) return Failed<std::string>(plain.error);
  return {plain.text(), ""};
}

// The 1 to 8 bytes of a value fit in one padded block, so each supported type yields 32 bytes
// before Base64, and the length does not tell which type was written.
template <class T>
CipherResult<std::string> MyAesEncryptor::EncryptValue(T value) {
  engine::BytesResult block = Encrypt(LittleEndian(value));
  if (!block.ok()) return Failed<std::string>(block.error);
  return {crypto::Base64Encode(block.bytes), ""};
}

template <class T>
CipherResult<T> MyAesEncryptor::DecryptValue(std::span<const uint8_t> block) const {
  engine::BytesResult plain = Decrypt(block);
  if (!plain.ok()) return Failed<T>(plain.error);
  // Only too few bytes are refused; the type itself is not recorded. An int32_t 70000 (70 11 01
  // 00) read as int16_t gives 4464 (70 11) without an error, while reading it as int64_t fails
  // with "needs 8 bytes, got 4".
  if (plain.bytes.size() < sizeof(T))
    return Failed<T>("aes value needs " + std::to_string(sizeof(T)) + " bytes, got " +
                     std::to_string(plain.bytes.size()));
  return {FromLittleEndian<T>(plain.bytes), ""};
}

template <class T>
CipherResult<T> MyAesEncryptor::DecryptValue(std::string_view base64) const {
  engine::BytesResult raw = crypto::Base64Decode(base64);
  if (!raw.ok()) return Failed<T>(raw.error);
  // The explicit span selects the raw block overload, so both forms share the same size check and
  // conversion.
  return DecryptValue<T>(std::span<const uint8_t>(raw.bytes));
}

// The parameter type alone fixes the width written, so the reader must call the method of the same
// type.
CipherResult<std::string> MyAesEncryptor::Encrypt(bool v) { return EncryptValue(v); }
// One UTF-16 code unit per call; a character outside the basic plane takes two.
CipherResult<std::string> MyAesEncryptor::Encrypt(char16_t v) { return EncryptValue(v); }
CipherResult<std::string> MyAesEncryptor::Encrypt(int16_t v) { return EncryptValue(v); }
CipherResult<std::string> MyAesEncryptor::Encrypt(uint16_t v) { return EncryptValue(v); }
CipherResult<std::string> MyAesEncryptor::Encrypt(int32_t v) { return EncryptValue(v); }
CipherResult<std::string> MyAesEncryptor::Encrypt(uint32_t v) { return EncryptValue(v); }
CipherResult<std::string> MyAesEncryptor::Encrypt(int64_t v) { return EncryptValue(v); }
CipherResult<std::string> MyAesEncryptor::Encrypt(uint64_t v) { return EncryptValue(v); }
// Floating values travel as their bit pattern, without rounding: 1.5f is 0x3FC00000 and is
// enciphered as 00 00 C0 3F.
CipherResult<std::string> MyAesEncryptor::Encrypt(float v) { return EncryptValue(v); }
CipherResult<std::string> MyAesEncryptor::Encrypt(double v) { return EncryptValue(v); }

// clang-format off
CipherResult<bool> MyAesEncryptor::DecryptBool(std::string_view e) const { return DecryptValue<bool>(e); }
CipherResult<bool> MyAesEncryptor::DecryptBool(std::span<const uint8_t> e) const { return DecryptValue<bool>(e); }
CipherResult<char16_t> MyAesEncryptor::DecryptChar(std::string_view e) const { return DecryptValue<char16_t>(e); }
CipherResult<char16_t> MyAesEncryptor::DecryptChar(std::span<const uint8_t> e) const { return DecryptValue<char16_t>(e); }
CipherResult<double> MyAesEncryptor::DecryptDouble(std::string_view e) const { return DecryptValue<double>(e); }
CipherResult<double> MyAesEncryptor::DecryptDouble(std::span<const uint8_t> e) const { return DecryptValue<double>(e); }
CipherResult<float> MyAesEncryptor::DecryptFloat(std::string_view e) const { return DecryptValue<float>(e); }
CipherResult<float> MyAesEncryptor::DecryptFloat(std::span<const uint8_t> e) const { return DecryptValue<float>(e); }
CipherResult<int32_t> MyAesEncryptor::DecryptInt(std::string_view e) const { return DecryptValue<int32_t>(e); }
CipherResult<int32_t> MyAesEncryptor::DecryptInt(std::span<const uint8_t> e) const { return DecryptValue<int32_t>(e); }
CipherResult<int64_t> MyAesEncryptor::DecryptLong(std::string_view e) const { return DecryptValue<int64_t>(e); }
CipherResult<int64_t> MyAesEncryptor::DecryptLong(std::span<const uint8_t> e) const { return DecryptValue<int64_t>(e); }
CipherResult<int16_t> MyAesEncryptor::DecryptShort(std::string_view e) const { return DecryptValue<int16_t>(e); }
CipherResult<int16_t> MyAesEncryptor::DecryptShort(std::span<const uint8_t> e) const { return DecryptValue<int16_t>(e); }
// Signed and unsigned forms of one width read the same bits: an int32_t -1 read here gives
// 4294967295.
CipherResult<uint32_t> MyAesEncryptor::DecryptUInt(std::string_view e) const { return DecryptValue<uint32_t>(e); }
CipherResult<uint32_t> MyAesEncryptor::DecryptUInt(std::span<const uint8_t> e) const { return DecryptValue<uint32_t>(e); }
CipherResult<uint64_t> MyAesEncryptor::DecryptULong(std::string_view e) const { return DecryptValue<uint64_t>(e); }
CipherResult<uint64_t> MyAesEncryptor::DecryptULong(std::span<const uint8_t> e) const { return DecryptValue<uint64_t>(e); }
CipherResult<uint16_t> MyAesEncryptor::DecryptUShort(std::string_view e) const { return DecryptValue<uint16_t>(e); }
CipherResult<uint16_t> MyAesEncryptor::DecryptUShort(std::span<const uint8_t> e) const { return DecryptValue<uint16_t>(e); }
// clang-format on
