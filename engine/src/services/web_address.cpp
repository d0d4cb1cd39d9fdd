/*
 * Accepts a web address only if it begins with http or https, holds no blanks or control
 * characters, and names a host without a user part.
 */
#include "engine/services/web_address.h"

#include <algorithm>

namespace engine {
namespace {

// Folds only `text`, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerPrefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsSafeWebAddress(std::string_view url) {
  size_t hostStart = 0;
  if (StartsWithNoCase(url, "https://"))
    hostStart = 8;
  else if (StartsWithNoCase(url, "http://"))
    hostStart = 7;
  else
    return false;
  bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  });
  if (!clean) return false;
  std::string_view authority = url.substr(hostStart);
  // Cutting at the first slash, question mark or hash leaves an "@" in the path or query allowed.
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // Browsers read a backslash as a slash, so it cannot hide the host either.
  if (authority.empty() || authority.find_first_of("@\\") != std::string_view::npos) return false;
  // A leading colon would be a port without a host.
  return authority.front() != ':';
}

}  // namespace engine
