// Request signing shared with the game: sorted fields, salted double MD5.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace opserver {

/// MD5 of the bytes as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view text);

/// SHA-256 of the bytes as 64 lower-case hexadecimal digits (tokens are kept only as this).
std::string Sha256Hex(std::string_view text);

/// Signature over form fields: "name=value" of every non-empty field in name order joined by "&",
/// then md5(md5(text + salt) + salt). Empty when no field has a value.
std::string SignFields(const std::map<std::string, std::string>& fields, std::string_view salt);

/// Compares two texts in time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

/// A fresh session token: 32 random bytes as 64 hexadecimal digits, empty if the generator fails.
std::string NewToken();

}  // namespace opserver
