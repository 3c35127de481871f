#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogPriority { Debug, Info, Warn, Error };

// One finished log line (no trailing newline), with its priority and tag.
using LogSink = std::function<void(LogPriority, const std::string& tag, const std::string& line)>;

// printf-style log line at info priority under the engine's default tag.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// printf-style log line with an explicit priority and tag.
void logTagged(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Replaces where lines go (standard error by default); an empty sink restores the default.
void setLogSink(LogSink sink);

// The platform message box: recorded, never shown.
struct MessageBoxCall {
  std::string message;
  std::string title;
};
void messageBox(const char* message, const char* title);
using MessageBoxSink = std::function<void(const MessageBoxCall&)>;
void setMessageBoxSink(MessageBoxSink sink);

}  // namespace engine
