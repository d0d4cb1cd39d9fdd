// Files and folders that only their owner may read: the data folder holds the session token, the
// player's profile and the device id, so everything the game keeps there is 0700 (folders) or 0600
// (files), also when an older build left it wider.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Creates `dir` (and missing parents) as 0700. An existing `dir` with wider rights is tightened,
/// logged once per folder and process. False (logged) when it cannot be made or tightened.
bool EnsurePrivateFolder(const std::string& dir);

/// Makes an existing file 0600 (nothing when it is absent). False (logged) on failure.
bool MakeFilePrivate(const std::string& path);

/// Writes `bytes` to `path` as a 0600 file: beside it first, then renamed over it, so a crash never
/// leaves half a file. False (logged with the path) on failure.
bool WritePrivateFile(const std::string& path, std::string_view bytes);

}  // namespace engine
