#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex g_mutex;
LogSink g_sink;
bool g_printLog = true;

std::string vformat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return std::string();
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(n));
}

void emit(LogStream stream, const std::string& line) {
    LogSink sink;
    bool print;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        sink = g_sink;
        print = g_printLog;
    }
    if (sink) {
        sink(stream, line);
        return;
    }
    if (stream == LogStream::Error) {
        std::fprintf(stderr, "%s\n", line.c_str());
    } else if (print) {
        std::fprintf(stdout, "%s\n", line.c_str());
    }
}
}  // namespace

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = std::move(sink);
}

void setLogPrinting(bool enabled) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_printLog = enabled;
}

void logLine(const std::string& line) { emit(LogStream::Log, line); }
void errorLine(const std::string& line) { emit(LogStream::Error, line); }

void logf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    emit(LogStream::Log, line);
}

void errorf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    emit(LogStream::Error, line);
}

}  // namespace engine
