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

// True when the format has no conversions but %s, %d, %i and %% (and not many): the ones
// the lines of the game and the engine use, which formatSimple writes without printf's
// machinery.
constexpr std::size_t kMostSimpleConversions = 12;

bool simpleFormat(const char* format) {
    std::size_t conversions = 0;
    for (const char* p = std::strchr(format, '%'); p; p = std::strchr(p + 2, '%')) {
        if (p[1] != 's' && p[1] != 'd' && p[1] != 'i' && p[1] != '%') return false;
        if (++conversions > kMostSimpleConversions) return false;
    }
    return true;
}

// What vsnprintf would write for a simple format (a null %s reads "(null)", as glibc's):
// the pieces are measured first, then copied into the line in one go.
void formatSimple(std::string& line, const char* format, va_list args) {
    struct Piece {
        const char* text;
        std::size_t size;
    };
    // Text and conversion in turn, and the last text.
    Piece pieces[2 * kMostSimpleConversions + 1];
    char digits[kMostSimpleConversions][12];
    std::size_t count = 0, total = 0, numbers = 0;
    const char* p = format;
    for (;;) {
        const char* next = std::strchr(p, '%');
        const std::size_t size = next ? std::size_t(next - p) : std::strlen(p);
        if (size > 0) pieces[count++] = {p, size};
        if (!next) break;
        p = next + 2;
        switch (next[1]) {
            case 's': {
                const char* text = va_arg(args, const char*);
                if (!text) text = "(null)";
                pieces[count++] = {text, std::strlen(text)};
                break;
            }
            case 'd':
            case 'i': {
                char* out = digits[numbers++];
                const auto result = std::to_chars(out, out + sizeof digits[0], va_arg(args, int));
                pieces[count++] = {out, std::size_t(result.ptr - out)};
                break;
            }
            default: pieces[count++] = {"%", 1}; break;
        }
    }
    for (std::size_t i = 0; i < count; ++i) total += pieces[i].size;
    line.resize(total);
    char* out = line.data();
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(out, pieces[i].text, pieces[i].size);
        out += pieces[i].size;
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
