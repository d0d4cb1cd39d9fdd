// Logging at two levels, debug and error, as "label value" lines. Every line also goes to an in-memory
// record so the automation driver and tests can look for it. Never log a secret. A line is capped
// (replies and other outside text can be megabytes), and the log file is capped with one rotated
// predecessor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Error };

class Log {
 public:
  /// Logs `label` and `value` joined by a space ("request url: http://..." is Debug("request url:", url)).
  static void Debug(std::string_view label, std::string_view value = {});
  static void Error(std::string_view label, std::string_view value = {});
  /// Bytes of one line kept; a longer line is cut at a character boundary and marked as cut.
  static constexpr size_t kMaxLineBytes = 400;
  /// Size of the log file before it is rotated to "<name>.1.<ext>" (the one predecessor kept).
  static constexpr size_t kMaxFileBytes = 4u << 20;

  /// Also write to this file (appended, owner-only rights, its folder made private); empty stops
  /// file logging. A file that cannot be opened is reported (error line) and false is returned.
  static bool SetFile(const std::string& path, size_t maxFileBytes = kMaxFileBytes);
  /// Silences the console (the in-memory record and the file keep everything).
  static void SetConsole(bool on);
  /// Number of lines recorded so far; a mark for `Since`.
  static size_t Count();
  /// Number of error lines written so far (a level that opens without one shows no fault).
  static size_t ErrorCount();
  /// Every line recorded since `mark`.
  static std::vector<std::string> Since(size_t mark);
  /// True when a line recorded since `mark` contains `text`.
  static bool ContainsSince(size_t mark, std::string_view text);
};

}  // namespace engine
