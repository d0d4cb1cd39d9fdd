/*
 * Sends each line to stderr, to an optional rotating file and to a bounded record in memory. Debug
 * and Error both go through Write, and one mutex guards the shared state. A caller can take a mark
 * with Count and later read or search what was logged after it with Since and ContainsSince.
 */
#include "engine/core/log.h"

#include <fcntl.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <mutex>

#include "engine/core/private_files.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::deque<std::string> lines;  // bounded record of recent lines
  size_t errors = 0;              // error lines written, ever
  size_t dropped = 0;             // lines that fell off the front
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleOn = true;
};

LogState& state() {
  // Not deleted at exit, so a line logged from a static destructor still finds its mutex and
  // record.
  static LogState* s = [] {
    auto* st = new LogState;
    st->console = spdlog::stderr_color_mt("bt");
    st->console->set_pattern("%^%L%$ %v");
    st->console->set_level(spdlog::level::debug);
    return st;
  }();
  return *s;
}

constexpr size_t kMaxLines = 20000;

// "label value", cut to the cap without splitting a UTF-8 sequence and marked with the full size.
// Only the kept part is copied: a reply of megabytes costs no more than a short one.
std::string MakeLine(std::string_view label, std::string_view value) {
  // The joining space counts only when both parts have text: "a" and "bc" give 1 + 1 + 2 = 4.
  const size_t total = label.size() + (value.empty() || label.empty() ? 0 : 1) + value.size();
  std::string line;
  line.reserve(std::min(total, Log::kMaxLineBytes + 1) + 32);
  // One byte past the cap is kept so the cut below can look at the first byte it drops.
  line.append(label.substr(0, Log::kMaxLineBytes + 1));
  if (!value.empty() && line.size() <= Log::kMaxLineBytes) {
    if (!label.empty()) line += ' ';
    // With a cap of 10 and a 4-byte label, the line is 5 bytes after the space, so 11 - 5 = 6
    // bytes of the value are taken. The inner min keeps the subtraction from going below zero.
    line.append(value.substr(0, Log::kMaxLineBytes + 1 - std::min(line.size(), Log::kMaxLineBytes + 1)));
  }
  if (total <= Log::kMaxLineBytes) return line;
  // Backs up while the first dropped byte is a UTF-8 continuation byte. With a cap of 10 and a
  // three-byte character at bytes 9 to 11, keep goes from 10 to 9 and the whole character is left
  // out.
  size_t keep = Log::kMaxLineBytes;
  while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80) --keep;
  line.resize(keep);
  line += " ...(cut, " + std::to_string(total) + " bytes)";
  return line;
}

void Write(LogLevel level, std::string_view label, std::string_view value) {
  // Built before the lock is taken, so a long line does not hold up other threads.
  std::string line = MakeLine(label, value);
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (level == LogLevel::Error) ++s.errors;
  auto spd = level == LogLevel::Error ? spdlog::level::err : spdlog::level::debug;
  if (s.consoleOn) s.console->log(spd, "{}", line);
  if (s.file) s.file->log(spd, "{}", line);
  s.lines.push_back(std::move(line));
  // dropped grows as the front goes, so dropped plus index stays the same number for a line for as
  // long as it is held.
  if (s.lines.size() > kMaxLines) {
    s.lines.pop_front();
    ++s.dropped;
  }
}

}  // namespace

void Log::Debug(std::string_view label, std::string_view value) { Write(LogLevel::Debug, label, value); }
void Log::Error(std::string_view label, std::string_view value) { Write(LogLevel::Error, label, value); }

size_t Log::ErrorCount() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  return s.errors;
}

bool Log::SetFile(const std::string& path, size_t maxFileBytes) {
  LogState& s = state();
  {
    std::lock_guard lock(s.mutex);
    if (s.file) {
      spdlog::drop(s.file->name());
      s.file.reset();
    }
  }
  // An empty path just turns file logging off and counts as success.
  if (path.empty()) return true;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) EnsurePrivateFolder(folder.string());
  // The log carries the user id and nickname: every file it opens (also after a rotation) is the
  // owner's only, created so and tightened if an older build left it wider.
  spdlog::file_event_handlers handlers;
  handlers.before_open = [](const spdlog::filename_t& name) {
    // The mode given to open applies only when it creates the file; one that already exists gets
    // its mode from the fchmod after opening.
    if (int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
  };
  handlers.after_open = [](const spdlog::filename_t&, std::FILE* file) { ::fchmod(::fileno(file), 0600); };
  // Carried out of the locked block because Error takes the same mutex, and reporting from inside
  // would deadlock.
  std::string failure;
  {
    std::lock_guard lock(s.mutex);
    try {
      // The size is at least 1 because spdlog refuses a limit of zero. One rotated file is kept
      // beside the current one.
      auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
          path, std::max<size_t>(maxFileBytes, 1), 1, false, handlers);
      s.file = std::make_shared<spdlog::logger>("bt-file", std::move(sink));
      s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e %L %v");
      s.file->set_level(spdlog::level::debug);
      // Debug lines may sit in the buffer until an error line flushes them.
      s.file->flush_on(spdlog::level::err);
    } catch (const spdlog::spdlog_ex& e) {
      s.file.reset();
      failure = e.what();
    }
  }
  if (failure.empty()) return true;
  Error("log file open failed:", path + " " + failure);
  return false;
}

void Log::SetConsole(bool on) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.consoleOn = on;
}

size_t Log::Count() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Counts dropped lines too, so a mark stays valid after the front has moved.
  return s.dropped + s.lines.size();
}

std::vector<std::string> Log::Since(size_t mark) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> out;
  size_t first = mark > s.dropped ? mark - s.dropped : 0;
  for (size_t i = first; i < s.lines.size(); ++i) out.push_back(s.lines[i]);
  return out;
}

bool Log::ContainsSince(size_t mark, std::string_view text) {
  // Searches a copy without holding the lock. Text that was cut off an overlong line is not found.
  for (const auto& line : Since(mark))
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
