/*
 * Forwards Audio events to static methods of the Java host. While started, an observer passes each
 * event to forward, which finds the table row for its channel and action, checks any file name,
 * packs the arguments and calls the current host. The same table produces the list of methods, so
 * the two cannot drift apart.
 */
#include "engine/host/HostAudio.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "engine/host/Host.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace {

// Which event fields a method takes, in argument order; it must agree with the signature in the
// same row.
enum class Passed { Nothing, Path, PathAndLoop, Id, IdPathAndLoop, Volume };

struct Command {
    Audio::Channel channel;
    Audio::Action action;
    const char* method;
    const char* signature;
    Passed passed;
};

// One row per channel and action pair. Pairs without a row, such as unloading music, are not
// forwarded.
const Command kCommands[] = {
    {Audio::Channel::Music, Audio::Action::Preload, "preloadMusic", "(Ljava/lang/String;)V", Passed::Path},
    {Audio::Channel::Music, Audio::Action::Play, "playMusic", "(Ljava/lang/String;Z)V", Passed::PathAndLoop},
    {Audio::Channel::Music, Audio::Action::Pause, "pauseMusic", "()V", Passed::Nothing},
    {Audio::Channel::Music, Audio::Action::Resume, "resumeMusic", "()V", Passed::Nothing},
    {Audio::Channel::Music, Audio::Action::Stop, "stopMusic", "()V", Passed::Nothing},
    {Audio::Channel::Music, Audio::Action::Volume, "setMusicVolume", "(F)V", Passed::Volume},
    {Audio::Channel::Effect, Audio::Action::Preload, "preloadEffect", "(Ljava/lang/String;)V", Passed::Path},
    {Audio::Channel::Effect, Audio::Action::Play, "playEffect", "(ILjava/lang/String;Z)V", Passed::IdPathAndLoop},
    {Audio::Channel::Effect, Audio::Action::Pause, "pauseEffect", "(I)V", Passed::Id},
    {Audio::Channel::Effect, Audio::Action::Resume, "resumeEffect", "(I)V", Passed::Id},
    {Audio::Channel::Effect, Audio::Action::Stop, "stopEffect", "(I)V", Passed::Id},
    {Audio::Channel::Effect, Audio::Action::Volume, "setEffectsVolume", "(F)V", Passed::Volume},
    {Audio::Channel::Effect, Audio::Action::Unload, "unloadEffect", "(Ljava/lang/String;)V", Passed::Path},
};

// The host opens sounds itself, from its package: it is given the game's resource name
// as it is. A name that could reach outside the resources is not passed on.
bool isPassable(const std::string& file) {
    // One leading slash is tolerated: "/sounds/a.wav" is checked as "sounds/a.wav", yet the host
    // receives the name with its slash.
    if (FileUtils::isSafeRelativePath(file)) return true;
    return !file.empty() && file.front() == '/' && FileUtils::isSafeRelativePath(file.substr(1));
}

}  // namespace

HostAudio::~HostAudio() { stop(); }

void HostAudio::start() {
    // The observer captures this object, so it must stay alive until stop, which the destructor
    // calls.
    Audio::shared().setObserver([this](const Audio::Event& event) { forward(event); });
    started_ = true;
}

void HostAudio::stop() {
    // An object that was never started must not remove an observer that someone else set.
    if (!started_) return;
    Audio::shared().setObserver(nullptr);
    started_ = false;
}

std::vector<HostMethod> HostAudio::methods() {
    std::vector<HostMethod> all;
    for (const Command& command : kCommands) all.push_back({kAudioClass, command.method, command.signature});
    return all;
}

bool HostAudio::forward(const Audio::Event& event) const {
    for (const Command& command : kCommands) {
        if (command.channel != event.channel || command.action != event.action) continue;
        const auto id = static_cast<std::int32_t>(event.id);
        const bool passesFile = command.passed == Passed::Path || command.passed == Passed::PathAndLoop ||
                                command.passed == Passed::IdPathAndLoop;
        // Checked before any call, and only for rows that send a file, since other events need not
        // carry a name.
        if (passesFile && !isPassable(event.file)) {
            logLine("engine: sound name refused " + event.file);
            return false;
        }
        HostArgs args;
        switch (command.passed) {
            case Passed::Nothing: break;
            case Passed::Path: args = {event.file}; break;
            case Passed::PathAndLoop: args = {event.file, event.loop}; break;
            case Passed::Id: args = {id}; break;
            case Passed::IdPathAndLoop: args = {id, event.file, event.loop}; break;
            case Passed::Volume: args = {event.volume}; break;
        }
        // The host is looked up for each event, so one installed after start is used from the next
        // event on. The result is false when the host lacks the method.
        return Host::current().callStaticVoid(classPath_, command.method, command.signature, args);
    }
    return false;
}

}  // namespace engine
