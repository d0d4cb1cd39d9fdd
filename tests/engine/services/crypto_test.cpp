#include "engine/services/crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

TEST(CryptoMd5, Rfc1321Vectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (auto [input, digest] : cases) EXPECT_EQ(crypto::Md5Hex(std::string_view(input)), digest) << input;
}

TEST(CryptoMd5, TextAndBytesAgree) {
  const std::string text = "脑洞大挑战";
  EXPECT_EQ(crypto::Md5Hex(text), crypto::Md5Hex(crypto::AsBytes(text)));
}

// NIST SP 800-38A, F.2.1 (CBC-AES128); PKCS#7 adds one whole padding block to the 64-byte message.
TEST(CryptoSha256, FipsAndRfc4231Vectors) {
  EXPECT_EQ(crypto::Sha256Hex(crypto::AsBytes("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(crypto::Sha256Hex(crypto::AsBytes("")),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(crypto::HmacSha256Hex(crypto::AsBytes("Jefe"), "what do ya want for nothing?"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(CryptoAes, NistCbcVectorAndRoundTrip) {
  const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
  const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
  const Bytes plain = FromHex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  const Bytes expected = FromHex(
      "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
      "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
  BytesResult enc = crypto::AesCbcEncrypt(plain, key, iv);
  ASSERT_TRUE(enc.ok()) << enc.error;
  ASSERT_EQ(enc.bytes.size(), 80u);
  EXPECT_EQ(Bytes(enc.bytes.begin(), enc.bytes.begin() + 64), expected);
  BytesResult dec = crypto::AesCbcDecrypt(enc.bytes, key, iv);
  ASSERT_TRUE(dec.ok()) << dec.error;
  EXPECT_EQ(dec.bytes, plain);
}

TEST(CryptoAes, PaddedLengths) {
  const Bytes key(16, 7), iv(16, 9);
  for (auto [in, out] : {std::pair{0, 16}, {15, 16}, {16, 32}, {17, 32}}) {
    Bytes plain(in, 0xAB);
    BytesResult enc = crypto::AesCbcEncrypt(plain, key, iv);
    ASSERT_TRUE(enc.ok());
    EXPECT_EQ(enc.bytes.size(), static_cast<size_t>(out)) << in;
    EXPECT_EQ(crypto::AesCbcDecrypt(enc.bytes, key, iv).bytes, plain) << in;
  }
}

TEST(CryptoAes, BadInputIsReportedNotThrown) {
  const Bytes key(16, 1), iv(16, 2);
  BytesResult enc = crypto::AesCbcEncrypt(crypto::AsBytes("some secret payload"), key, iv);
  ASSERT_TRUE(enc.ok());

  Bytes wrongKey(16, 3);
  Bytes truncated(enc.bytes.begin(), enc.bytes.end() - 1);
  const struct {
    const char* name;
    BytesResult result;
  } cases[] = {
      {"wrong key", crypto::AesCbcDecrypt(enc.bytes, wrongKey, iv)},
      {"partial block", crypto::AesCbcDecrypt(truncated, key, iv)},
      {"empty cipher", crypto::AesCbcDecrypt({}, key, iv)},
      {"short key", crypto::AesCbcEncrypt(enc.bytes, Bytes(15, 1), iv)},
      {"long iv", crypto::AesCbcDecrypt(enc.bytes, key, Bytes(17, 2))},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.result.ok()) << c.name;
    EXPECT_TRUE(c.result.bytes.empty()) << c.name;
  }
}

TEST(CryptoBase64, Rfc4648Vectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, encoded] : cases) {
    EXPECT_EQ(crypto::Base64Encode(std::string_view(plain)), encoded);
    BytesResult dec = crypto::Base64Decode(encoded);
    ASSERT_TRUE(dec.ok()) << encoded << ": " << dec.error;
    EXPECT_EQ(dec.text(), plain);
  }
}

TEST(CryptoBase64, EveryByteValueRoundTrips) {
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
  EXPECT_EQ(crypto::Base64Decode(crypto::Base64Encode(all)).bytes, all);
}

TEST(CryptoBase64, DamagedInputIsReported) {
  for (const char* bad : {"Zm9", "Zm9v!A==", "Zg=a", "Z===", "=Zm9", "Zm9v====", "Zm 9", "Zm9v\n"}) {
    BytesResult r = crypto::Base64Decode(bad);
    EXPECT_FALSE(r.ok()) << bad;
    EXPECT_TRUE(r.bytes.empty()) << bad;
  }
}

TEST(CryptoRandom, BytesHaveTheLengthAndDiffer) {
  Bytes a = crypto::RandomBytes(32), b = crypto::RandomBytes(32);
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(crypto::RandomBytes(0).empty());
}

}  // namespace
}  // namespace engine
