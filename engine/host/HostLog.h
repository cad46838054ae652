// The engine's log on a phone: every log line and error line goes to the Java host's log
// method, GameHost.log(priority, line), with Android's log priorities (4, info, for log
// lines; 6, error, for error lines), from whichever thread wrote it.
//
// A line is printed as it would be without a sink (log lines to stdout, errors to stderr;
// on Android, where those streams are discarded, to the system log with the tag
// "brimble") when the host lacks the method, or when it is written on a thread that is
// inside a call to the method already (the host seam reporting trouble with that very
// call), so the log can never call itself round. Install it before anything else at
// library load, so that no line is written before it.
#pragma once

#include <string>

#include "engine/host/Host.h"

namespace engine {

class HostLog {
public:
    static constexpr const char* kHostClass = "org/brimble/game/GameHost";
    static constexpr const char* kTag = "brimble";
    static constexpr int kInfo = 4;
    static constexpr int kError = 6;
    static constexpr HostMethod kLogMethod{kHostClass, "log", "(ILjava/lang/String;)V"};

    // Makes the host the log's sink (see Log.h); uninstall() gives the log back its printing.
    static void install(const std::string& classPath = kHostClass);
    static void uninstall();
};

}  // namespace engine
