/*
 * Sends log lines to Java through a sink that asks for Host::current() at each line rather than
 * holding on to one host. A per-thread flag marks a Java call in progress, and print takes the
 * line when the flag is set or the call answers false.
 */
#include "engine/host/HostLog.h"

#include <cstdint>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/host/Host.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {

namespace {

// Per thread, so a line written on one thread while another is inside the Java call still goes to
// Java.
thread_local bool t_inLogCall = false;

// Android discards a process's stdout and stderr: there the lines go to the system log.
void print(LogStream stream, const std::string& line) {
#ifdef __ANDROID__
    __android_log_write(stream == LogStream::Error ? ANDROID_LOG_ERROR : ANDROID_LOG_INFO, HostLog::kTag, line.c_str());
#else
    std::FILE* out = stream == LogStream::Error ? stderr : stdout;
    std::fprintf(out, "%s\n", line.c_str());
#endif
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
            classPath, kLogMethod.name, kLogMethod.signature,
            {static_cast<std::int32_t>(stream == LogStream::Error ? kError : kInfo), line});
        t_inLogCall = false;
        if (!called) print(stream, line);
    });
}

void HostLog::uninstall() { setLogSink(nullptr); }

}  // namespace engine
