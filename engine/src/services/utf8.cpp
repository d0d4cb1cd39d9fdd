/*
 * Converts between UTF-8 bytes and code points, and measures or cuts text by characters instead of
 * bytes. The reading functions all step through DecodeAt, so they agree on where a character ends
 * and count each malformed byte as one character. Encode goes the other way and replaces values
 * that UTF-8 cannot carry.
 */
#include "engine/services/utf8.h"

#include <cstdint>

namespace engine::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Step {
  char32_t cp;  // decoded value, kReplacement when malformed
  size_t size;  // bytes consumed (1 for a malformed byte)
  bool valid;
};

// Decodes one character at `i`; a malformed sequence consumes a single byte so the caller resyncs.
Step DecodeAt(std::string_view s, size_t i) {
  // Needs i < s.size(); the callers' loop conditions ensure it.
  const auto b0 = static_cast<uint8_t>(s[i]);
  if (b0 < 0x80) return {b0, 1, true};
  size_t need;
  char32_t cp;
  // Smallest value that needs this many bytes, used below to refuse overlong forms.
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    need = 1, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    need = 2, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    need = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    return {kReplacement, 1, false};
  }
  // The last continuation byte sits at i + need, so a sequence cut off by the end of the text is
  // malformed.
  if (i + need >= s.size()) return {kReplacement, 1, false};
  for (size_t k = 1; k <= need; ++k) {
    const auto b = static_cast<uint8_t>(s[i + k]);
    if ((b & 0xC0) != 0x80) return {kReplacement, 1, false};
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Refuses overlong forms (C0 80 would decode to 0), values past the Unicode range and surrogate
  // halves.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {kReplacement, 1, false};
  return {cp, need + 1, true};
}

}  // namespace

bool IsValid(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    Step st = DecodeAt(text, i);
    if (!st.valid) return false;
    i += st.size;
  }
  return true;
}

size_t Length(std::string_view text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++n) i += DecodeAt(text, i).size;
  return n;
}

// Copies the original bytes, malformed ones included. A start past the end gives an empty string,
// and a count that is too large stops at the end.
std::string Substr(std::string_view text, size_t start, size_t count) {
  size_t i = 0;
  for (size_t c = 0; c < start && i < text.size(); ++c) i += DecodeAt(text, i).size;
  size_t end = i;
  for (size_t c = 0; c < count && end < text.size(); ++c) end += DecodeAt(text, end).size;
  return std::string(text.substr(i, end - i));
}

std::u32string Decode(std::string_view text) {
  std::u32string out;
  // Enough for any input, since each code point uses up at least one byte.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    Step st = DecodeAt(text, i);
    out.push_back(st.cp);
    i += st.size;
  }
  return out;
}

std::string Encode(std::u32string_view codepoints) {
  std::string out;
  out.reserve(codepoints.size());
  for (char32_t cp : codepoints) {
    // Must come before the size choice, so that the replacement is itself written, as three bytes.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace engine::utf8
