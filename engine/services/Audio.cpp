/*
 * Keeps the state of one music channel and a set of numbered effects, and reports changes to a
 * single observer; no sound is produced here. An effect that does not loop gets its remaining time
 * from the WAV header, and update() counts it down until the effect ends. Lengths are cached by
 * name until unloadEffect() drops them. Music has no countdown, so it stays current until it is
 * stopped or replaced.
 */
#include "engine/services/Audio.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/services/FileUtils.h"

namespace engine {

namespace {

// NaN counts as silence.
float clampVolume(float volume) { return volume >= 0 ? std::min(volume, 1.0f) : 0.0f; }

std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

Audio& Audio::shared() {
    static Audio audio;
    return audio;
}

// Walks the chunks after the 12-byte header up to the data chunk and divides its length by the
// format chunk's byte rate: 88200 bytes at 44100 bytes a second give 2.0. The offset never passes
// size, which keeps the unsigned size - at from wrapping.
double Audio::wavDuration(const std::vector<unsigned char>& bytes) {
    const std::size_t size = bytes.size();
    if (size < 12) return -1;
    const unsigned char* p = bytes.data();
    if (std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return -1;
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    // Chunks in any order; the data chunk's length is only meaningful after the format.
    // Sizes are checked against what is left, so a lying header reads as unknown.
    for (int chunks = 0; chunks < 64 && size - at >= 8; ++chunks) {
        const std::uint32_t chunkSize = le32(p + at + 4);
        const unsigned char* head = p + at;
        at += 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (chunkSize < 16 || size - at < 16) return -1;
            byteRate = le32(p + at + 8);
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (byteRate == 0) return -1;
            return static_cast<double>(chunkSize) / byteRate;
        }
        // Chunks are padded to an even length, so a 5-byte chunk skips 6. The sum is 64-bit
        // because 0xFFFFFFFF plus its pad byte would wrap to 0 in 32 bits.
        const std::uint64_t skip = std::uint64_t(chunkSize) + (chunkSize & 1);
        if (skip > size - at) return -1;
        at += static_cast<std::size_t>(skip);
    }
    return -1;
}

double Audio::soundLength(const std::string& file) {
    const auto known = lengths_.find(file);
    if (known != lengths_.end()) return known->second;
    // A missing sound is silence, not an error worth a line per play.
    const auto bytes = FileUtils::shared().readFileData(file);
    // A failed look-up is stored as -1 too, so a missing sound is read once and not at every play.
    const double length = bytes ? wavDuration(*bytes) : -1;
    lengths_[file] = length;
    return length;
}

void Audio::notify(Channel channel, Action action, const std::string& file, unsigned id, bool loop, float volume) {
    if (observer_) observer_(Event{channel, action, file, id, loop, volume});
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    if (!music_.empty()) stopBackgroundMusic();
    music_ = file;
    musicLoop_ = loop;
    musicPaused_ = false;
    notify(Channel::Music, Action::Play, file, 0, loop);
}

void Audio::pauseBackgroundMusic() {
    if (music_.empty() || musicPaused_) return;
    musicPaused_ = true;
    notify(Channel::Music, Action::Pause, music_, 0);
}

void Audio::resumeBackgroundMusic() {
    if (music_.empty() || !musicPaused_) return;
    musicPaused_ = false;
    notify(Channel::Music, Action::Resume, music_, 0);
}

void Audio::stopBackgroundMusic() {
    if (music_.empty()) return;
    // The name is taken out and the state cleared before the notice, so an observer that queries
    // the player finds no music.
    const std::string file = std::move(music_);
    music_.clear();
    musicPaused_ = false;
    musicLoop_ = false;
    notify(Channel::Music, Action::Stop, file, 0);
}

unsigned Audio::playEffect(const std::string& file, bool loop) {
    const unsigned id = nextId_++;
    // After the largest unsigned value the ids start again at 1, because 0 marks music and
    // whole-channel events.
    if (nextId_ == 0) nextId_ = 1;
    notify(Channel::Effect, Action::Play, file, id, loop);
    Effect effect;
    effect.file = file;
    effect.loop = loop;
    if (!loop) {
        effect.remaining = soundLength(file);
        // Play has already gone out, so an effect of unknown or zero length is reported as Play,
        // then End, with the same id and never enters effects_.
        if (effect.remaining <= 0) {
            notify(Channel::Effect, Action::End, file, id);
            return id;
        }
    }
    effects_[id] = effect;
    return id;
}

void Audio::stopEffect(unsigned id) {
    const auto found = effects_.find(id);
    if (found == effects_.end()) return;
    // Copied because the erase destroys the entry that holds the name.
    const std::string file = found->second.file;
    effects_.erase(found);
    notify(Channel::Effect, Action::Stop, file, id);
}

void Audio::stopAllEffects() {
    while (!effects_.empty()) stopEffect(effects_.begin()->first);
}

void Audio::pauseAllEffects() {
    for (auto& [id, effect] : effects_) {
        if (effect.paused) continue;
        effect.paused = true;
        notify(Channel::Effect, Action::Pause, effect.file, id);
    }
}

void Audio::resumeAllEffects() {
    for (auto& [id, effect] : effects_) {
        if (!effect.paused) continue;
        effect.paused = false;
        notify(Channel::Effect, Action::Resume, effect.file, id);
    }
}

void Audio::preloadBackgroundMusic(const std::string& file) { notify(Channel::Music, Action::Preload, file, 0); }

void Audio::preloadEffect(const std::string& file) { notify(Channel::Effect, Action::Preload, file, 0); }

void Audio::unloadEffect(const std::string& file) {
    // The ids are gathered first, since stopEffect() erases from effects_ and would invalidate
    // this loop's iterator.
    std::vector<unsigned> playing;
    for (const auto& [id, effect] : effects_)
        if (effect.file == file) playing.push_back(id);
    for (unsigned id : playing) stopEffect(id);
    lengths_.erase(file);
    notify(Channel::Effect, Action::Unload, file, 0);
}

void Audio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    notify(Channel::Music, Action::Volume, music_, 0, false, musicVolume_);
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    notify(Channel::Effect, Action::Volume, std::string(), 0, false, effectsVolume_);
}

void Audio::update(float dt) {
    if (dt <= 0) return;
    // End notices wait until the loop is over, so an observer that starts or stops effects cannot
    // disturb the iteration.
    std::vector<std::pair<unsigned, std::string>> ended;
    for (auto it = effects_.begin(); it != effects_.end();) {
        Effect& effect = it->second;
        if (!effect.loop && !effect.paused) {
            effect.remaining -= dt;
            // The tolerance ends a sound whose countdown misses zero only by rounding.
            if (effect.remaining <= 1e-9) {
                ended.emplace_back(it->first, effect.file);
                it = effects_.erase(it);
                continue;
            }
        }
        ++it;
    }
    for (const auto& [id, file] : ended) notify(Channel::Effect, Action::End, file, id);
}

}  // namespace engine
