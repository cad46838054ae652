// The engine's log (plain text lines) and the separate error stream that carries the
// "error: ..." lines. Both print to the process's streams by default; a sink set here
// receives every line instead, so tests and the player can capture them.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogStream { Log, Error };

using LogSink = std::function<void(LogStream stream, const std::string& line)>;

// Replaces the sink; an empty function restores printing (log to stdout, errors to stderr).
void setLogSink(LogSink sink);
// Whether lines of the Log stream are printed when no sink is set (errors always are).
void setLogPrinting(bool enabled);

void logLine(const std::string& line);
void errorLine(const std::string& line);
// printf-style conveniences; the formatted text is one line.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void errorf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
