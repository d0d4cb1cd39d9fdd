#include "engine/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::deque<std::string> lines;  // bounded record of recent lines
  size_t dropped = 0;             // lines that fell off the front
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleOn = true;
};

LogState& state() {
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

void Write(LogLevel level, std::string_view label, std::string_view value) {
  std::string line(label);
  if (!value.empty()) {
    if (!line.empty()) line += ' ';
    line += value;
  }
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  auto spd = level == LogLevel::Error ? spdlog::level::err : spdlog::level::debug;
  if (s.consoleOn) s.console->log(spd, "{}", line);
  if (s.file) s.file->log(spd, "{}", line);
  s.lines.push_back(std::move(line));
  if (s.lines.size() > kMaxLines) {
    s.lines.pop_front();
    ++s.dropped;
  }
}

}  // namespace

void Log::Debug(std::string_view label, std::string_view value) { Write(LogLevel::Debug, label, value); }
void Log::Error(std::string_view label, std::string_view value) { Write(LogLevel::Error, label, value); }

void Log::SetFile(const std::string& path) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file) {
    spdlog::drop(s.file->name());
    s.file.reset();
  }
  if (path.empty()) return;
  try {
    s.file = spdlog::basic_logger_mt("bt-file", path);
    s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e %L %v");
    s.file->set_level(spdlog::level::debug);
    s.file->flush_on(spdlog::level::err);
  } catch (const spdlog::spdlog_ex&) {
    s.file.reset();
  }
}

void Log::SetConsole(bool on) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.consoleOn = on;
}

size_t Log::Count() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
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
  for (const auto& line : Since(mark))
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
