// The desktop player's journal: one JSON object a line, one line an event, each with
// "t" (virtual seconds) and "kind":
//   scene  {"name"}                              a scene became the running one
//   host   {"class","method","signature","args"} an outgoing call to the Java host
//   report {"entry","args"[,"answer"]}          the host called a native entry point
//   answer {"method","args","value"}             the host answers a method so from now on
//   sound  {"channel","action","file"}           music or effect play/pause/resume/stop
//   log    {"text"}                              an engine log line
//   error  {"text"}                              a line of the error stream
//   stage  {"stage"}                             the progress stage, after each scene line
//   objects {"live","textures","transfers"}      after each scene line: engine objects alive,
//                                                pictures cached, HTTP transfers in flight
//   shot   {"file"}                              a screenshot was written
//   story  {"result","text"}                     how the story or monkey run ended
//   ads    {"placements","interstitialsShown","shortestGap"}  with --ad-report, at the end:
//                                                what the ad waterfall did (AdReport.h)
// Each line is flushed as it is written, so a run that dies keeps what it saw. Lines may
// come from any thread (a worker's log line); each is written whole.
#pragma once

#include <fstream>
#include <mutex>
#include <optional>
#include <string>

#include "engine/host/Host.h"

class Journal {
public:
    // False when the file cannot be created.
    bool open(const std::string& path);
    bool isOpen() const { return out_.is_open(); }

    void scene(double t, const std::string& name);
    void host(double t, const std::string& classPath, const std::string& method, const std::string& signature,
              const engine::HostArgs& args);
    // Never given an e-mail address or a token: the sign-in is journalled as its status.
    void report(double t, const std::string& entry, const engine::HostArgs& args,
                std::optional<bool> reply = std::nullopt);
    void answer(double t, const std::string& method, const engine::HostArgs& args, const engine::HostArg& answered);
    void sound(double t, const std::string& channel, const std::string& action, const std::string& file);
    void log(double t, const std::string& text);
    void error(double t, const std::string& text);
    void stage(double t, int stage);
    void objects(double t, long live, long cachedTextures, long transfers);
    void shot(double t, const std::string& file);
    void story(double t, const std::string& result, const std::string& text);
    void ads(double t, const std::string& fields);

    // Formatting, without writing (the lines above are these plus a newline).
    static std::string quote(const std::string& text);
    static std::string argsArray(const engine::HostArgs& args);
    static std::string value(const engine::HostArg& arg);
    static std::string line(double t, const std::string& kind, const std::string& fields);

private:
    void write(const std::string& line);
    std::mutex mutex_;
    std::ofstream out_;
};
