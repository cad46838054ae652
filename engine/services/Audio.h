// The audio player: one music channel and any number of effects with ids. It keeps the
// state that a listener would hear (current track, playing or paused, the effects that
// are playing and their loop flags, the two volumes) for tests and the player; an output
// back end (the desktop's speakers, the phone's Java host) follows it through the
// observer, which is told every command: preload, play (with its loop flag), pause,
// resume, stop, volume, unload, and an effect's natural end.
//
// Effects that are not looped end after their sound's length, read from the WAV header
// of the resource as FileUtils reads every resource (files under the resource root on the
// desktop, the host's package on a phone), once per sound name: the length is kept until
// the sound is unloaded. An effect whose length is unknown (missing, not a WAV) ends at
// once. Time advances with update(dt), which the director calls every frame. Music plays
// until stopped or replaced. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Audio {
public:
    enum class Channel { Music, Effect };
    enum class Action { Play, Pause, Resume, Stop, End, Preload, Unload, Volume };
    struct Event {
        Channel channel;
        Action action;
        std::string file;   // empty for a volume change without music
        unsigned id;        // 0 for music and for the commands of the whole channel
        bool loop = false;  // Play: whether it loops
        float volume = 1;   // Volume: the channel's new volume, 0 .. 1
    };
    struct Effect {
        std::string file;
        bool loop = false;
        bool paused = false;
        double remaining = 0;  // seconds left for an effect that is not looped
    };
    using Observer = std::function<void(const Event&)>;

    static Audio& shared();

    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // Replaces whatever music was on (the old track is stopped first).
    void playBackgroundMusic(const std::string& file, bool loop);
    void pauseBackgroundMusic();
    // Resumes paused music only: stopped or absent music stays silent.
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return !music_.empty() && !musicPaused_; }
    bool isBackgroundMusicPaused() const { return !music_.empty() && musicPaused_; }
    const std::string& currentMusic() const { return music_; }
    bool isMusicLooped() const { return musicLoop_; }
    // Readies a track or an effect so that playing it starts at once (an output may decode it now).
    void preloadBackgroundMusic(const std::string& file);
    void preloadEffect(const std::string& file);
    // Stops the file's playing effects, then lets the output forget it (and the player its length).
    void unloadEffect(const std::string& file);
    // Volumes of the two channels, clamped to 0 .. 1 (1 at start).
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Returns the effect's id (never 0), also when it ended at once.
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    const std::map<unsigned, Effect>& effects() const { return effects_; }

    void update(float dt);

    // Seconds of sound in a WAV file's bytes, or a negative number when they cannot tell.
    static double wavDuration(const std::vector<unsigned char>& bytes);

private:
    void notify(Channel channel, Action action, const std::string& file, unsigned id, bool loop = false,
                float volume = 1);
    // The resource's length in seconds (negative when unknown), read on first use.
    double soundLength(const std::string& file);

    std::string music_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned nextId_ = 1;
    std::map<unsigned, Effect> effects_;
    Observer observer_;
    std::map<std::string, double> lengths_;
};

}  // namespace engine
