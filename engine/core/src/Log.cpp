/*
 * Writes log lines to stderr and copies them to each live LogCapture. A capture registers its own
 * address when made and removes it when destroyed, so it must stay in place in between. One lock
 * covers the writing and the list of captures. The stderr level filters only stderr: captures also
 * get the lines below it.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Lines may come from worker threads (sounds made in the background): one line at a time.
std::mutex& Lock() {
  // Made on first use, so logging also works from the constructors of other static objects.
  static std::mutex lock;
  return lock;
}

std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}

LogLevel& StderrLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the three levels above.
  return "?";
}

}  // namespace

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, const std::string& text) {
  // Held across both outputs, so lines from different threads have the same order on stderr and in
  // the captures.
  std::lock_guard<std::mutex> hold(Lock());
  if (level >= StderrLevel()) std::fprintf(stderr, "[%s] %s\n", Prefix(level), text.c_str());
  for (LogCapture* capture : Captures()) capture->lines_.push_back({level, text});
}

void Log::SetStderrLevel(LogLevel level) { StderrLevel() = level; }

LogCapture::LogCapture() {
  std::lock_guard<std::mutex> hold(Lock());
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  // Waits for a write in progress, which could otherwise add a line to a capture that is going
  // away.
  std::lock_guard<std::mutex> hold(Lock());
  auto& captures = Captures();
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

int LogCapture::Count(LogLevel level, const std::string& text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.level == level && line.text == text;
  }));
}

// Matches part of a line where Count needs the whole text; an empty fragment matches every line of
// the level.
int LogCapture::CountContaining(LogLevel level, const std::string& fragment) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.level == level && line.text.find(fragment) != std::string::npos;
  }));
}

int LogCapture::CountLevel(LogLevel level) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& line) { return line.level == level; }));
}

}  // namespace engine
