#include "engine/host/HostLog.h"

#include <cstdint>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/host/Host.h"

namespace engine {

namespace {

thread_local bool t_inLogCall = false;

void print(LogStream stream, const std::string& line) {
    std::FILE* out = stream == LogStream::Error ? stderr : stdout;
    std::fprintf(out, "%s\n", line.c_str());
}

}  // namespace

void HostLog::install(const std::string& classPath) {
    setLogSink([classPath](LogStream stream, const std::string& line) {
        if (t_inLogCall) {
            print(stream, line);
            return;
        }
        t_inLogCall = true;
        const bool called = Host::current().callStaticVoid(
            classPath, "log", "(ILjava/lang/String;)V",
            {static_cast<std::int32_t>(stream == LogStream::Error ? kError : kInfo), line});
        t_inLogCall = false;
        if (!called) print(stream, line);
    });
}

void HostLog::uninstall() { setLogSink(nullptr); }

}  // namespace engine
