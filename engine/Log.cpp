/*
 * Formats printf-style text into one string and hands it to a replaceable sink, or to standard
 * error when none is set. The sinks live in function-local statics, so they exist from first use,
 * even during static initialisation.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

LogSink& sink() {
  static LogSink s;
  return s;
}

MessageBoxSink& boxSink() {
  static MessageBoxSink s;
  return s;
}

std::string formatV(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  // This pass only measures: "abc" gives n = 3 and a buffer of 4 with the terminator. It reads a
  // copy because vsnprintf uses up its va_list and args is needed again below.
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  std::vector<char> buffer(static_cast<size_t>(n) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  return std::string(buffer.data(), static_cast<size_t>(n));
}

void emit(LogPriority priority, const char* tag, const std::string& line) {
  if (sink()) {
    sink()(priority, tag, line);
  } else {
    std::fprintf(stderr, "%s: %s\n", tag, line.c_str());
  }
}

}  // namespace

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string line = formatV(format, args);
  va_end(args);
  emit(LogPriority::Info, "engine", line);
}

void logTagged(LogPriority priority, const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string line = formatV(format, args);
  va_end(args);
  emit(priority, tag ? tag : "", line);
}

void setLogSink(LogSink s) { sink() = std::move(s); }

void messageBox(const char* message, const char* title) {
  // Null becomes an empty string, since std::string cannot be built from null.
  const MessageBoxCall call{message ? message : "", title ? title : ""};
  log("message box: %s / %s", call.title.c_str(), call.message.c_str());
  if (boxSink()) boxSink()(call);
}

void setMessageBoxSink(MessageBoxSink s) { boxSink() = std::move(s); }

}  // namespace engine
