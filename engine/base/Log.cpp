#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {

namespace {
std::mutex g_mutex;
LogSink g_sink;
bool g_printLog = true;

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

// Lines are formatted once into a buffer each thread keeps, so a line costs no allocation
// (documents of thousands of entries log a line each). A sink that logs from inside itself
// gets a buffer of its own.
void emitFormatted(LogStream stream, const char* format, va_list args) {
    thread_local std::string buffer;
    thread_local bool busy = false;
    std::string own;
    std::string& line = busy ? own : buffer;
    if (line.capacity() < 256) line.reserve(256);
    line.resize(line.capacity());
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(line.data(), line.size() + 1, format, copy);
    va_end(copy);
    if (n <= 0) {
        line.clear();
    } else if (static_cast<std::size_t>(n) > line.size()) {
        line.resize(static_cast<std::size_t>(n));
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    } else {
        line.resize(static_cast<std::size_t>(n));
    }
    const bool outer = !busy;
    busy = true;
    emit(stream, line);
    if (outer) busy = false;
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
    emitFormatted(LogStream::Log, format, args);
    va_end(args);
}

void errorf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emitFormatted(LogStream::Error, format, args);
    va_end(args);
}

}  // namespace engine
