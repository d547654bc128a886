// Log: info / warning / error lines to stderr and to any attached capture sink.
//
// Texts the game defines are logged exactly as given; the level is shown as a
// prefix on stderr only. Captures are for tests: a LogCapture sees every line
// logged while it lives. Any thread may log; lines never interleave.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(const std::string& text);
  static void Warning(const std::string& text);
  static void Error(const std::string& text);
  static void Write(LogLevel level, const std::string& text);
  // Lines below this level are not printed to stderr (captures still see them).
  static void SetStderrLevel(LogLevel level);
};

// Records every line logged during its lifetime.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  // Number of lines at `level` whose text equals `text` exactly.
  int Count(LogLevel level, const std::string& text) const;
  // Number of lines at `level` whose text contains `fragment`.
  int CountContaining(LogLevel level, const std::string& fragment) const;
  int CountLevel(LogLevel level) const;

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace engine
