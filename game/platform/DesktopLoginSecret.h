// The desktop host's stand-in for a WeChat login: a random secret made once per data folder and kept
// there with the folder's rights (owner only). The login code is derived from it, so the same data
// folder logs into the same account and nothing the game sends elsewhere (device id, open id) lets
// anyone else log in. The secret itself is never logged and never leaves the process.
#pragma once

#include <string>

class DesktopLoginSecret {
 public:
  /// Prefix of every desktop login code (the local operator server's "loginCodePrefix").
  static constexpr const char* kLoginCodePrefix = "desk-";
  /// File of the secret inside the data folder.
  static constexpr const char* kFileName = "host_secret";

  /// The login code for the data folder `dataDir`: the prefix and 64 hexadecimal digits derived from
  /// its secret, which is made on first use. Empty (with a log line) when no secret can be kept.
  static std::string LoginCode(const std::string& dataDir);
  /// The open id an account server gives the login key (the code without its prefix): the first 32
  /// hexadecimal digits of its SHA-256. It cannot be turned back into a code.
  static std::string OpenIdFor(const std::string& loginKey);
};
