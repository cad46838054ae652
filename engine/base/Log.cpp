#include "engine/base/Log.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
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

// True when the format has no conversions but %s, %d, %i and %%: the ones the lines of the
// game and the engine use, which formatSimple writes without printf's machinery.
bool simpleFormat(const char* format) {
    for (const char* p = std::strchr(format, '%'); p; p = std::strchr(p + 2, '%')) {
        if (p[1] != 's' && p[1] != 'd' && p[1] != 'i' && p[1] != '%') return false;
    }
    return true;
}

// What vsnprintf would write for a simple format (a null %s reads "(null)", as glibc's).
void formatSimple(std::string& line, const char* format, va_list args) {
    line.clear();
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            const char* end = std::strchr(p, '%');
            if (!end) end = p + std::strlen(p);
            line.append(p, std::size_t(end - p));
            p = end - 1;
            continue;
        }
        switch (*++p) {
            case 's': {
                const char* text = va_arg(args, const char*);
                line.append(text ? text : "(null)");
                break;
            }
            case 'd':
            case 'i': {
                char digits[16];
                const auto result = std::to_chars(digits, digits + sizeof digits, va_arg(args, int));
                line.append(digits, std::size_t(result.ptr - digits));
                break;
            }
            default: line.push_back('%'); break;
        }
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
    if (simpleFormat(format)) {
        formatSimple(line, format, args);
        const bool outer = !busy;
        busy = true;
        emit(stream, line);
        if (outer) busy = false;
        return;
    }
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
