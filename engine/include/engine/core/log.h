// Logging at two levels, debug and error, as "label value" lines. Every line also goes to an in-memory
// record so the automation driver and tests can look for it. Never log a secret.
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
  /// Also write to this file (appended); empty stops file logging.
  static void SetFile(const std::string& path);
  /// Silences the console (the in-memory record and the file keep everything).
  static void SetConsole(bool on);
  /// Number of lines recorded so far; a mark for `Since`.
  static size_t Count();
  /// Every line recorded since `mark`.
  static std::vector<std::string> Since(size_t mark);
  /// True when a line recorded since `mark` contains `text`.
  static bool ContainsSince(size_t mark, std::string_view text);
};

}  // namespace engine
