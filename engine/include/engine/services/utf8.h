// UTF-8 text helpers: lengths and substrings count characters (code points), never bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

/// True when `text` is well-formed UTF-8 (no overlongs, surrogates or values above U+10FFFF).
bool IsValid(std::string_view text);
/// Number of characters; each byte of a malformed sequence counts as one character.
size_t Length(std::string_view text);
/// Up to `count` characters starting at character `start`; empty when `start` is past the end.
std::string Substr(std::string_view text, size_t start, size_t count = std::string_view::npos);
/// The code points of `text`; a malformed byte becomes U+FFFD.
std::u32string Decode(std::string_view text);
/// UTF-8 of the code points; surrogates and values above U+10FFFF become U+FFFD.
std::string Encode(std::u32string_view codepoints);

}  // namespace engine::utf8
