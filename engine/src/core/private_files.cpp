/*
 * Creates folders and files that give rights to their owner alone, using POSIX calls. Missing
 * folders are made from the outermost parent inwards, and Tighten then strips the rights of group
 * and others where it finds them. Files are written beside the target and renamed over it, so a
 * reader finds the old content or the new, not a part. Failures come back as false.
 */
#include "engine/core/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;

std::string ErrnoText() { return std::strerror(errno); }

// Tightens `path` to `mode` when group or others have any right on it.
bool Tighten(const std::string& path, mode_t mode, bool logOnce) {
  struct stat st {};
  // A path that does not exist has no rights to take away and counts as success.
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT;
  if ((st.st_mode & 077) == 0) return true;
  if (::chmod(path.c_str(), mode) != 0) {
    Log::Error("rights not tightened:", path + " " + ErrnoText());
    return false;
  }
  static std::mutex mutex;
  static std::set<std::string> told;
  std::lock_guard lock(mutex);
  if (!logOnce || told.insert(path).second) Log::Debug("rights tightened:", path);
  return true;
}

}  // namespace

bool EnsurePrivateFolder(const std::string& dir) {
  if (dir.empty()) return false;
  std::filesystem::path p(dir);
  std::error_code ec;
  if (!std::filesystem::exists(p, ec)) {
    // Parents that are missing belong to the data folder too; parents that exist are left alone.
    if (p.has_parent_path() && p.parent_path() != p && !std::filesystem::exists(p.parent_path(), ec) &&
        !EnsurePrivateFolder(p.parent_path().string()))
      return false;
    // EEXIST is let through because something else may have made the folder since the check;
    // is_directory below settles what it is.
    if (::mkdir(dir.c_str(), kPrivateFolder) != 0 && errno != EEXIST) {
      Log::Error("folder not created:", dir + " " + ErrnoText());
      return false;
    }
  }
  if (!std::filesystem::is_directory(p, ec)) {
    Log::Error("folder not created:", dir + " is not a folder");
    return false;
  }
  return Tighten(dir, kPrivateFolder, true);
}

bool MakeFilePrivate(const std::string& path) { return Tighten(path, kPrivateFile, false); }

bool WritePrivateFile(const std::string& path, std::string_view bytes) {
  const std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kPrivateFile);
  if (fd < 0) {
    Log::Error("file not written:", path + " " + ErrnoText());
    return false;
  }
  // open applies its mode just to a file it creates, so a leftover .tmp keeps its old rights until
  // this call.
  bool ok = ::fchmod(fd, kPrivateFile) == 0;
  for (size_t done = 0; ok && done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // Saved before close and unlink can overwrite errno.
  std::string why = ok ? std::string() : ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = ErrnoText();
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    why = ErrnoText();
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    Log::Error("file not written:", path + " " + why);
  }
  return ok;
}

}  // namespace engine
