/*
 * Checks an AES-128 cipher in CBC mode with padding, on raw bytes, Base64 texts and single values.
 * Encrypt draws a fresh vector and puts it in front of the ciphertext, so Decrypt needs nothing
 * but the key; the IV forms take the vector from the caller and leave it out. Failures come back
 * in the result with an empty or zero value, so callers have to look at ok() first. Fixed keys and
 * vectors are used wherever an exact outcome is compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "economy/net/MyAesEncryptor.h"
#include "engine/core/log.h"
#include "shell/Config.h"

namespace {

using engine::Bytes;
namespace crypto = engine::crypto;

// Sixteen one-byte characters, exactly the key length of AES-128.
constexpr const char* kKey = "0123456789abcdef";

// Reads two digits per byte, and an odd last digit is dropped: "abc" gives the single byte ab.
// Other characters than hex digits are not expected, as stoi may throw on them.
Bytes Hex(const std::string& hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Counts up from start and wraps after 255: with start 7, index 249 holds 256 cut to 0.
// Sequence(16) therefore is the vector 00 to 0f.
Bytes Sequence(size_t n, uint8_t start = 0) {
  Bytes out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(start + i);
  return out;
}

TEST(MyAesEncryptor, BlocksCarryTheirVectorAndRoundTripEveryLength) {
  MyAesEncryptor aes(kKey);
  ASSERT_TRUE(aes.ok());
  struct Case {
    size_t plain, block;
  };
  // The block is 16 bytes of vector plus the text padded to the next multiple of 16, where a text
  // that already fits gets a whole extra block. So 15 bytes give 16 + 16 = 32, 16 bytes give 16 +
  // 32 = 48, and 1000 bytes give 16 + 1008 = 1024.
  for (Case c : {Case{0, 32}, Case{15, 32}, Case{16, 48}, Case{17, 48}, Case{1000, 1024}}) {
    Bytes plain = Sequence(c.plain, 7);
    engine::BytesResult block = aes.Encrypt(plain);
    ASSERT_TRUE(block.ok()) << block.error;
    EXPECT_EQ(block.bytes.size(), c.block) << c.plain;
    engine::BytesResult back = aes.Decrypt(block.bytes);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.bytes, plain) << c.plain;

    // The bare form is the same ciphertext without the vector in front.
    Bytes iv(block.bytes.begin(), block.bytes.begin() + 16);
    // CBC gives the same result for the same key, vector and text, so reusing the vector drawn by
    // Encrypt must reproduce its ciphertext.
    engine::BytesResult bare = aes.EncryptIV(plain, iv);
    ASSERT_TRUE(bare.ok());
    EXPECT_EQ(bare.bytes, Bytes(block.bytes.begin() + 16, block.bytes.end())) << c.plain;
  }
}

// Vectors computed outside the game: NIST SP 800-38A F.2.1 and `openssl enc -aes-128-cbc`.
TEST(MyAesEncryptor, MatchesKnownVectors) {
  engine::BytesResult nist = MyAesEncryptor::EncryptKeyIV(
      Hex("6bc1bee22e409f96e93d7e117393172a"), Hex("2b7e151628aed2a6abf7158809cf4f3c"), Sequence(16));
  ASSERT_TRUE(nist.ok());
  // The first 16 bytes are the published block. The other 16 are the enciphered padding block,
  // which a text of exactly one block gets in addition.
  EXPECT_EQ(nist.bytes, Hex("7649abac8119b246cee98e9b12e9197d8964e0b149c10b7b682e6e39aaeb731c"));
  engine::BytesResult plain =
      MyAesEncryptor::DecryptKeyIV(nist.bytes, Hex("2b7e151628aed2a6abf7158809cf4f3c"), Sequence(16));
  EXPECT_EQ(plain.bytes, Hex("6bc1bee22e409f96e93d7e117393172a"));

  MyAesEncryptor aes(kKey);
  EXPECT_EQ(aes.EncryptIV(std::string_view("hello"), Sequence(16)).value, "fpIXPiB2nNVsO6qSnlxoHA==");
  EXPECT_EQ(aes.DecryptIV("fpIXPiB2nNVsO6qSnlxoHA==", Sequence(16)).value, "hello");
  Bytes reversed = Hex("0f0e0d0c0b0a09080706050403020100");
  EXPECT_EQ(aes.EncryptIV(std::string_view("小明 ok"), reversed).value, "jtlG0bB+Wk50QVAoeW/rOg==");
  EXPECT_EQ(aes.DecryptIV("jtlG0bB+Wk50QVAoeW/rOg==", reversed).value, "小明 ok");
  // An empty text still yields one block, made of padding alone.
  EXPECT_EQ(aes.EncryptIV(Bytes{}, Sequence(16)).bytes, Hex("cada65093bdfede24f6df5db60ae4e18"));

  // Self-describing blocks made outside: vector 00..0f, then the ciphertext of 01 00 00 00 / of fe.
  EXPECT_EQ(aes.DecryptInt("AAECAwQFBgcICQoLDA0ODw6JUd17t0L5Okdi0NN73I4=").value, 1);
  // The enciphered byte is fe and not 01: a non-zero byte other than 1 also reads as true.
  EXPECT_TRUE(aes.DecryptBool("AAECAwQFBgcICQoLDA0ODwUbr3ihEM4/9itlzoJZFus=").value);
}

TEST(MyAesEncryptor, TextsRoundTripWithAFreshVectorEachTime) {
  MyAesEncryptor aes(kKey);
  // Covers the empty text, a short one, multi-byte characters, and a text of exactly 16 bytes that
  // needs a whole padding block.
  for (const char* text : {"", "a", "闯关成功，获得500积分", "exactly sixteen!"}) {
    // Passes a const char* here and a std::string below. The pointer form needs an overload of its
    // own: a pointer converts to bool more readily than to a string class, and would be enciphered
    // as true.
    CipherResult<std::string> first = aes.Encrypt(text);
    CipherResult<std::string> second = aes.Encrypt(std::string(text));
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_NE(first.value, second.value) << text;
    Bytes a = crypto::Base64Decode(first.value).bytes, b = crypto::Base64Decode(second.value).bytes;
    EXPECT_NE(Bytes(a.begin(), a.begin() + 16), Bytes(b.begin(), b.begin() + 16)) << text;
    EXPECT_EQ(aes.Decrypt(first.value).value, text);
    EXPECT_EQ(aes.DecryptString(second.value).value, text);
    EXPECT_EQ(aes.DecryptString(std::span<const uint8_t>(b)).value, text);
    // Base64 padding and no line breaks, even for long texts.
    EXPECT_EQ(first.value.size() % 4, 0u);
    EXPECT_EQ(first.value.find('\n'), std::string::npos);
  }
  // The vector form is 16 bytes shorter than the self-describing one.
  Bytes iv = aes.GenerateIV();
  EXPECT_EQ(iv.size(), 16u);
  // Compared after decoding, since Base64 stretches the difference: 16 and 32 bytes become 24 and
  // 44 characters.
  EXPECT_EQ(crypto::Base64Decode(aes.EncryptIV(std::string_view("abc"), iv).value).bytes.size() + 16,
            crypto::Base64Decode(aes.Encrypt("abc").value).bytes.size());
}

// Enciphers each value once and reads it back both from the Base64 text and from the raw bytes. T
// is named by the caller, because it cannot be deduced from the braced lists passed as values.
template <class T, class Decrypt>
void ExpectRoundTrips(MyAesEncryptor& aes, const std::vector<T>& values, Decrypt decrypt, const char* type) {
  // Copies the element on purpose: a vector of bool hands out proxies, and the memcmp below needs
  // the address of a real T.
  for (T v : values) {
    CipherResult<std::string> text = aes.Encrypt(v);
    ASSERT_TRUE(text.ok()) << type;
    CipherResult<T> fromText = (aes.*decrypt.text)(text.value);
    Bytes raw = crypto::Base64Decode(text.value).bytes;
    CipherResult<T> fromBytes = (aes.*decrypt.bytes)(std::span<const uint8_t>(raw));
    ASSERT_TRUE(fromText.ok() && fromBytes.ok()) << type << " " << fromText.error;
    // Compared bit for bit, so -0.0 and NaN count too.
    EXPECT_EQ(std::memcmp(&fromText.value, &v, sizeof(T)), 0) << type;
    EXPECT_EQ(std::memcmp(&fromBytes.value, &v, sizeof(T)), 0) << type;
    // The plain bytes are the value's little-endian bytes and nothing more.
    EXPECT_EQ(aes.Decrypt(raw).bytes.size(), sizeof(T)) << type;
  }
}

// Holds the text and the bytes overload of one Decrypt method. Both have the same name, and the
// exact type of each member is what selects the right overload when the struct is filled.
template <class T>
struct Members {
  CipherResult<T> (MyAesEncryptor::*text)(std::string_view) const;
  CipherResult<T> (MyAesEncryptor::*bytes)(std::span<const uint8_t>) const;
};

// Meant for integers. For unsigned types T(-1) wraps to the maximum and just repeats it. For
// floating types min() is the smallest positive normal value, so their lists are written out with
// lowest() instead.
template <class T>
std::vector<T> Extremes() {
  return {std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), T(0), T(1), T(-1)};
}

TEST(MyAesEncryptor, EveryValueTypeRoundTripsAtItsExtremes) {
  MyAesEncryptor aes(kKey);
  using L = std::numeric_limits<double>;
  using F = std::numeric_limits<float>;
  ExpectRoundTrips<bool>(aes, {true, false},
                         Members<bool>{&MyAesEncryptor::DecryptBool, &MyAesEncryptor::DecryptBool}, "bool");
  // 0xD800 is half of a surrogate pair and 0xFFFF is not a character, so neither would survive a
  // detour through text encoding; they pass because the two bytes are enciphered as they are.
  ExpectRoundTrips<char16_t>(aes, {u'\0', u'a', u'中', char16_t(0xFFFF), char16_t(0xD800)},
                             Members<char16_t>{&MyAesEncryptor::DecryptChar, &MyAesEncryptor::DecryptChar},
                             "char");
  ExpectRoundTrips<int16_t>(aes, Extremes<int16_t>(),
                            Members<int16_t>{&MyAesEncryptor::DecryptShort, &MyAesEncryptor::DecryptShort},
                            "short");
  ExpectRoundTrips<uint16_t>(
      aes, Extremes<uint16_t>(),
      Members<uint16_t>{&MyAesEncryptor::DecryptUShort, &MyAesEncryptor::DecryptUShort}, "ushort");
  ExpectRoundTrips<int32_t>(aes, Extremes<int32_t>(),
                            Members<int32_t>{&MyAesEncryptor::DecryptInt, &MyAesEncryptor::DecryptInt},
                            "int");
  ExpectRoundTrips<uint32_t>(aes, Extremes<uint32_t>(),
                             Members<uint32_t>{&MyAesEncryptor::DecryptUInt, &MyAesEncryptor::DecryptUInt},
                             "uint");
  ExpectRoundTrips<int64_t>(aes, Extremes<int64_t>(),
                            Members<int64_t>{&MyAesEncryptor::DecryptLong, &MyAesEncryptor::DecryptLong},
                            "long");
  ExpectRoundTrips<uint64_t>(aes, Extremes<uint64_t>(),
                             Members<uint64_t>{&MyAesEncryptor::DecryptULong, &MyAesEncryptor::DecryptULong},
                             "ulong");
  ExpectRoundTrips<float>(aes,
                          {0.0f, -0.0f, F::infinity(), -F::infinity(), F::quiet_NaN(), F::max(), F::lowest(),
                           F::denorm_min(), 1.5f},
                          Members<float>{&MyAesEncryptor::DecryptFloat, &MyAesEncryptor::DecryptFloat},
                          "float");
  ExpectRoundTrips<double>(aes,
                           {0.0, -0.0, L::infinity(), -L::infinity(), L::quiet_NaN(), L::max(), L::lowest(),
                            L::denorm_min(), -2.25},
                           Members<double>{&MyAesEncryptor::DecryptDouble, &MyAesEncryptor::DecryptDouble},
                           "double");

  // Byte order: an int is enciphered as its little-endian bytes.
  Bytes plain = aes.Decrypt(crypto::Base64Decode(aes.Encrypt(int32_t(0x01020304)).value).bytes).bytes;
  EXPECT_EQ(plain, (Bytes{4, 3, 2, 1}));
  // Looks at the sign bit because -0.0 compares equal to 0.0, so a plain comparison would miss a
  // lost sign.
  EXPECT_TRUE(std::signbit(aes.DecryptDouble(aes.Encrypt(-0.0).value).value));
  EXPECT_TRUE(std::isnan(aes.DecryptFloat(aes.Encrypt(F::quiet_NaN()).value).value));
}

TEST(MyAesEncryptor, OnlyTheFirstSixteenKeyBytesCount) {
  MyAesEncryptor exact(kKey);
  // The four characters after the sixteenth are ignored, so both objects work with the same key
  // and can read each other's output.
  MyAesEncryptor longer("0123456789abcdefWXYZ");
  Bytes iv = Sequence(16, 3);
  EXPECT_EQ(longer.EncryptIV(std::string_view("same"), iv).value,
            exact.EncryptIV(std::string_view("same"), iv).value);
  EXPECT_EQ(exact.Decrypt(longer.Encrypt("both ways").value).value, "both ways");
  EXPECT_EQ(longer.DecryptLong(exact.Encrypt(int64_t(-42)).value).value, -42);
  // A key text is measured in UTF-8 bytes: six Chinese characters are 18 bytes, enough.
  EXPECT_TRUE(MyAesEncryptor("密钥密钥密钥").ok());
}

TEST(MyAesEncryptor, ErrorsReachTheCallerWithoutAResult) {
  // Too short a key: an error at construction, and every operation refuses.
  for (const char* shortKey : {"", "0123456789abcde", "密钥密钥密"}) {
    size_t mark = engine::Log::Count();
    // The keys tried are 0, 15 and again 15 bytes long, as five Chinese characters take three
    // bytes each. That is one byte short, although construction itself still returns an object.
    MyAesEncryptor aes(shortKey);
    EXPECT_FALSE(aes.ok()) << shortKey;
    EXPECT_TRUE(engine::Log::ContainsSince(mark, "aes key error:"));
    EXPECT_FALSE(aes.Encrypt("x").ok());
    EXPECT_FALSE(aes.Encrypt(int32_t(5)).ok());
    EXPECT_TRUE(aes.Encrypt(Bytes{1, 2}).bytes.empty());
    EXPECT_FALSE(aes.DecryptIV("fpIXPiB2nNVsO6qSnlxoHA==", Sequence(16)).ok());
  }
  // The key text is a secret: the error line does not hold it.
  size_t mark = engine::Log::Count();
  // At 12 bytes this key is too short, so the error line is really written and there is something
  // to search.
  MyAesEncryptor secret("short-secret");
  for (const auto& line : engine::Log::Since(mark)) EXPECT_EQ(line.find("short-secret"), std::string::npos);

  MyAesEncryptor aes(kKey);
  MyAesEncryptor other("fedcba9876543210");
  Bytes block = Sequence(16);  // a fixed vector, so the outcome below never depends on chance
  Bytes cipher = aes.EncryptIV(crypto::AsBytes("a secret message"), block).bytes;
  // Builds the self-describing form by hand: the 16-byte vector, then 32 bytes of ciphertext, as
  // the 16-byte message brings a padding block.
  block.insert(block.end(), cipher.begin(), cipher.end());

  ASSERT_TRUE(aes.Decrypt(block).ok());
  engine::BytesResult wrongKey = other.Decrypt(block);
  EXPECT_FALSE(wrongKey.ok());
  EXPECT_TRUE(wrongKey.bytes.empty());
  EXPECT_FALSE(other.DecryptString(crypto::Base64Encode(block)).ok());
  // A wrong vector spoils the first block only (CBC): caught by the padding check when the message
  // fits in one block, silently garbled in front otherwise.
  Bytes shortCipher = aes.EncryptIV(crypto::AsBytes("hi"), Sequence(16)).bytes;
  // A wrong vector changes the first block by the XOR of the two vectors. "hi" is padded with
  // fourteen bytes 0e; in the last one 0e ^ 0f ^ 18 gives 19, which is 25 and too large for
  // padding, so the error is noticed.
  EXPECT_FALSE(aes.DecryptIV(shortCipher, Sequence(16, 9)).ok());
  // Here the padding sits in the second block, which is combined with the first ciphertext block
  // and not with the vector. It stays valid, so ok() alone does not prove that the text is right.
  engine::BytesResult garbled = aes.DecryptIV(cipher, Sequence(16, 9));
  ASSERT_TRUE(garbled.ok());
  EXPECT_NE(garbled.text(), "a secret message");
  // The static form takes the key as given: 24 bytes are refused and not cut to 16 as the
  // constructor does with a long key text.
  EXPECT_FALSE(MyAesEncryptor::EncryptKeyIV(Bytes{1}, Sequence(24), Sequence(16)).ok());
  EXPECT_FALSE(MyAesEncryptor::EncryptKeyIV(Bytes{1}, Sequence(16), Sequence(15)).ok());

  struct Case {
    const char* what;
    std::string text;
  };
  // 48 bytes make 64 Base64 characters without padding. The damaged variants below are cut from
  // this text, so apart from the one change they would be accepted.
  std::string good = crypto::Base64Encode(block);
  // The blank and the misplaced padding replace characters, so the length stays 64 and only the
  // content is wrong. A lone vector is refused because even an empty text has one block behind it,
  // and 16 + 20 bytes leave 20 after the vector, which is not a multiple of 16.
  for (const Case& c :
       {Case{"not base64", "@@@@"}, Case{"bad length", good.substr(0, good.size() - 1)},
        Case{"misplaced padding", "AA=A" + good.substr(4)},
        Case{"blank inside", good.substr(0, 4) + " " + good.substr(5)},
        Case{"vector only", crypto::Base64Encode(Sequence(16))},
        Case{"shorter than a vector", crypto::Base64Encode(Sequence(5))},
        Case{"not whole blocks", crypto::Base64Encode(Sequence(16 + 20))}, Case{"empty", ""}}) {
    CipherResult<std::string> text = aes.DecryptString(c.text);
    EXPECT_FALSE(text.ok()) << c.what;
    EXPECT_TRUE(text.value.empty()) << c.what;
    EXPECT_FALSE(aes.DecryptInt(c.text).ok()) << c.what;
  }

  // Fewer plain bytes than the value needs.
  std::string oneByte = aes.Encrypt(true).value;
  EXPECT_TRUE(aes.DecryptBool(oneByte).ok());
  // Deciphering works here, but one byte is too few for the four of an int, so the result is an
  // error with the value 0.
  CipherResult<int32_t> tooShort = aes.DecryptInt(oneByte);
  EXPECT_FALSE(tooShort.ok());
  EXPECT_EQ(tooShort.value, 0);
  EXPECT_FALSE(aes.DecryptDouble(aes.Encrypt(1.0f).value).ok());
  // Spare bytes are not an error: 0x7fff0102 is stored as 02 01 ff 7f, and the short takes the
  // first two, giving 0x0102.
  EXPECT_EQ(aes.DecryptShort(aes.Encrypt(int32_t(0x7fff0102)).value).value, 0x0102);  // reads the first bytes
}

TEST(MyAesEncryptor, KeyCanComeFromTheConfiguration) {
  ASSERT_TRUE(Config::Load(std::string(R"({"payloadKey":")") + kKey + "\"}"));
  MyAesEncryptor fromConfig = MyAesEncryptor::FromConfig("payloadKey");
  // A cipher made directly from the same key text reads the message, which shows that the
  // configured text is used as the key unchanged.
  EXPECT_EQ(MyAesEncryptor(kKey).Decrypt(fromConfig.Encrypt("cfg").value).value, "cfg");
  // A name that is not in the configuration gives an object that is not ok(), the same outcome as
  // a key that is too short.
  EXPECT_FALSE(MyAesEncryptor::FromConfig("noSuchKey").ok());
  // The configuration is shared by the whole process, so it is emptied to keep this key from
  // reaching later tests.
  Config::Clear();
}

}  // namespace
