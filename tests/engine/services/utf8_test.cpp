/*
 * Checks UTF-8 helpers that measure, cut, validate and convert text by code point, not by byte,
 * including what they do with malformed input.
 */
#include "engine/services/utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8, LengthCountsCharacters) {
  EXPECT_EQ(utf8::Length(""), 0u);
  EXPECT_EQ(utf8::Length("abc"), 3u);
  EXPECT_EQ(utf8::Length("脑洞大挑战"), 5u);
  EXPECT_EQ(utf8::Length("a😀b"), 3u);
  EXPECT_EQ(utf8::Length("\xE8\x84"), 2u);  // a truncated character counts byte by byte
}

TEST(Utf8, SubstrByCharacters) {
  // The text has five characters of three bytes each. A count past the end is cut short, and a
  // start at or past the end gives an empty string.
  const struct {
    size_t start, count;
    const char* expected;
  } cases[] = {
      {0, 2, "脑洞"}, {1, 2, "洞大"}, {3, std::string::npos, "挑战"}, {4, 10, "战"}, {5, 1, ""},
      {9, 1, ""},     {2, 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8::Substr("脑洞大挑战", c.start, c.count), c.expected) << c.start;
  EXPECT_EQ(utf8::Substr("a😀b", 1, 1), "😀");
}

TEST(Utf8, Validity) {
  // The last entry is U+10FFFF, the highest code point there is.
  for (const char* good : {"", "plain", "脑洞大挑战", "😀", "\xF4\x8F\xBF\xBF"})
    EXPECT_TRUE(utf8::IsValid(good)) << good;
  const char* bad[] = {
      "\x80",              // lone continuation byte
      "\xC0\x80",          // overlong NUL
      "\xE0\x80\xAF",      // overlong '/'
      "\xED\xA0\x80",      // surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xE8\x84",          // truncated
      "ab\xFF",            // never valid in UTF-8
  };
  for (const char* b : bad) EXPECT_FALSE(utf8::IsValid(b)) << b;
}

TEST(Utf8, DecodeEncodeRoundTrip) {
  const std::string text = "Level 3：脑洞😀";
  std::u32string cps = utf8::Decode(text);
  EXPECT_EQ(cps.size(), utf8::Length(text));
  EXPECT_EQ(utf8::Encode(cps), text);
  // A byte that can't be decoded becomes U+FFFD. Encoding a lone surrogate yields the same
  // character, whose bytes are EF BF BD.
  EXPECT_EQ(utf8::Decode("a\xFF"), (std::u32string{U'a', 0xFFFD}));
  EXPECT_EQ(utf8::Encode(std::u32string{0xD800}), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine
