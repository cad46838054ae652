/*
 * Plays the engine's sound commands by mixing 16-bit stereo in an SDL callback. Opening the device
 * fixes the target format; after that an observer hands each Audio event to onEvent, which loads
 * and converts files and changes the voices. SDL's audio thread runs mix over the same voices and
 * advances their positions, so voice changes are made under the device lock. Voices point into the
 * cached samples without owning them, so a cache entry must outlive the voices that use it.
 * Stopping therefore detaches the observer and closes the device before it clears anything.
 */
#include "engine/desktop/DesktopAudio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/Audio.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace {

// ALSA writes its own error lines straight to the error stream while SDL looks for a
// device on a machine without one ("cannot find card '0'", "Unknown PCM default"); the
// device's absence is reported once, by the caller, instead. ALSA takes an error handler
// of its own: SDL loads the same library, so a handler set here quiets it while the
// device is opened, and ALSA's default is back afterwards. Without the library there is
// nothing to quiet.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void dropAlsaError(const char*, int, const char*, int, const char*, ...) {}

class QuietSoundLibrary {
public:
    QuietSoundLibrary() : library_(dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
        // A missing library or symbol leaves setHandler_ null, and then neither constructor nor
        // destructor touches ALSA's handler.
        if (library_) setHandler_ = reinterpret_cast<AlsaSetErrorHandler>(dlsym(library_, "snd_lib_error_set_handler"));
        if (setHandler_) setHandler_(&dropAlsaError);
    }
    ~QuietSoundLibrary() {
        // The handler is reset first, while this object's own reference still keeps the library
        // loaded.
        if (setHandler_) setHandler_(nullptr);
        if (library_) dlclose(library_);
    }
    QuietSoundLibrary(const QuietSoundLibrary&) = delete;
    QuietSoundLibrary& operator=(const QuietSoundLibrary&) = delete;

private:
    void* library_;
    AlsaSetErrorHandler setHandler_ = nullptr;
};

// One playing sound. The position is a byte offset into samples, which belong to the cache in
// Impl.
struct Voice {
    const std::vector<Uint8>* samples = nullptr;
    std::size_t position = 0;
    bool loop = false;
    bool paused = false;
};

}  // namespace

struct DesktopAudio::Impl {
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec deviceFormat{};
    // A map keeps its elements in place when others are added, so the addresses held by voices
    // stay valid until that very entry is erased.
    std::map<std::string, std::vector<Uint8>> sounds;  // converted, per file path
    bool hasMusic = false;
    Voice music;
    std::map<unsigned, Voice> effects;
    int musicVolume = SDL_MIX_MAXVOLUME;
    int effectsVolume = SDL_MIX_MAXVOLUME;

    static void callback(void* self, Uint8* stream, int length) {
        static_cast<Impl*>(self)->mix(stream, std::size_t(length));
    }

    void mix(Uint8* stream, std::size_t length) {
        // Mixing adds to what the buffer holds, so it must start as silence; that is also what
        // remains when no voice plays.
        SDL_memset(stream, deviceFormat.silence, length);
        auto play = [&](Voice& v, int volume) {
            // An empty sound has to leave here: with loop set, the loop below would never advance.
            if (v.paused || !v.samples || v.samples->empty()) return;
            std::size_t done = 0;
            while (done < length) {
                // A looped sound may wrap several times in one buffer. With length 4096, 3000
                // bytes of samples and position 2000, the chunks are 1000, 3000 and 96 bytes, and
                // the position ends at 96. A sound that does not loop stays at its end and adds
                // nothing more.
                if (v.position >= v.samples->size()) {
                    if (!v.loop) return;
                    v.position = 0;
                }
                const std::size_t n = std::min(length - done, v.samples->size() - v.position);
                SDL_MixAudioFormat(stream + done, v.samples->data() + v.position, deviceFormat.format, Uint32(n), volume);
                done += n;
                v.position += n;
            }
        };
        if (hasMusic) play(music, musicVolume);
        for (auto& [id, v] : effects) play(v, effectsVolume);
    }

    // The file converted to the device's format; null when it cannot be read.
    const std::vector<Uint8>* load(const std::string& file) {
        const std::string path = FileUtils::shared().fullPathForFilename(file);
        if (path.empty()) return nullptr;
        // The key is the resolved path, so two names that lead to the same file share one
        // conversion.
        auto it = sounds.find(path);
        if (it != sounds.end()) return &it->second;
        SDL_AudioSpec wav;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &length)) {
            logLine("audio: cannot read " + file + ": " + SDL_GetError());
            return nullptr;
        }
        SDL_AudioCVT cvt;
        std::vector<Uint8> out;
        // A conversion that SDL cannot build or run leaves an empty vector, which is cached like
        // the others: later plays find it and stay silent without reading the file again.
        if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, deviceFormat.format, deviceFormat.channels,
                              deviceFormat.freq) >= 0) {
            // SDL converts in place, so the buffer needs room for the largest intermediate size,
            // len_mult times the input. For example, 1000 bytes of 16-bit mono at 22050 Hz grow to
            // about 4000 as stereo at 44100 Hz; len_cvt then gives the real length.
            out.assign(std::size_t(length) * std::size_t(std::max(1, cvt.len_mult)), 0);
            std::copy(buffer, buffer + length, out.begin());
            cvt.buf = out.data();
            cvt.len = int(length);
            if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) out.clear();
            else out.resize(std::size_t(cvt.needed ? cvt.len_cvt : int(length)));
        }
        SDL_FreeWAV(buffer);
        return &sounds.emplace(path, std::move(out)).first->second;
    }

    // Drops a file's converted samples unless a voice still plays them (under the device lock).
    void unload(const std::string& file) {
        const auto it = sounds.find(FileUtils::shared().fullPathForFilename(file));
        if (it == sounds.end()) return;
        const std::vector<Uint8>* samples = &it->second;
        // hasMusic is tested first because a stopped music voice keeps its old samples pointer,
        // which must not hold the file in the cache.
        if (hasMusic && music.samples == samples) return;
        for (const auto& [id, v] : effects)
            if (v.samples == samples) return;
        sounds.erase(it);
    }

    void onEvent(const Audio::Event& e) {
        // Loading may add to the cache without the lock because mix never looks into the map; it
        // only follows the pointers in voices.
        const std::vector<Uint8>* samples = nullptr;
        // Outside the lock: file reading.
        if (e.action == Audio::Action::Play || e.action == Audio::Action::Preload) samples = load(e.file);
        if (e.action == Audio::Action::Preload) return;
        SDL_LockAudioDevice(device);
        // Volume is scaled to SDL's 0 to 128 and rounded: 0.7 gives 89.6, plus 0.5 is 90.1, stored
        // as 90.
        if (e.action == Audio::Action::Volume) {
            (e.channel == Audio::Channel::Music ? musicVolume : effectsVolume) =
                int(e.volume * float(SDL_MIX_MAXVOLUME) + 0.5f);
        } else if (e.action == Audio::Action::Unload) {
            unload(e.file);
        }
        if (e.channel == Audio::Channel::Music) {
            switch (e.action) {
                case Audio::Action::Play:
                    // Music that cannot be loaded still replaces the old track, leaving the
                    // channel silent.
                    hasMusic = samples != nullptr;
                    music = Voice{samples, 0, e.loop, false};
                    break;
                case Audio::Action::Pause: music.paused = true; break;
                case Audio::Action::Resume: music.paused = false; break;
                case Audio::Action::Stop:
                case Audio::Action::End: hasMusic = false; break;
                default: break;
            }
        } else {
            switch (e.action) {
                case Audio::Action::Play:
                    // Unlike music, an effect that fails to load leaves an existing voice with
                    // this id as it was.
                    if (samples) effects[e.id] = Voice{samples, 0, e.loop, false};
                    break;
                case Audio::Action::Pause:
                    // The count check matters because indexing the map with an unknown id would
                    // add a blank voice.
                    if (effects.count(e.id)) effects[e.id].paused = true;
                    break;
                case Audio::Action::Resume:
                    if (effects.count(e.id)) effects[e.id].paused = false;
                    break;
                case Audio::Action::Stop:
                case Audio::Action::End: effects.erase(e.id); break;
                default: break;
            }
        }
        SDL_UnlockAudioDevice(device);
    }
};

DesktopAudio::DesktopAudio() : impl_(std::make_unique<Impl>()) {}
DesktopAudio::~DesktopAudio() { stop(); }

bool DesktopAudio::start() {
    stop();
    failure_.clear();
    // Lives until start returns, so it covers both the subsystem start and the opening of the
    // device.
    QuietSoundLibrary quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Impl::callback;
    want.userdata = impl_.get();
    // With no format changes allowed, SDL converts for the hardware itself and deviceFormat keeps
    // the requested format, which load converts to.
    impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &impl_->deviceFormat, 0);
    if (impl_->device == 0) {
        // The error text is copied before the subsystem is shut down, which could change it.
        failure_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Impl* impl = impl_.get();
    // The observer holds a plain pointer to Impl, so it has to be removed before Impl is
    // destroyed; the destructor does this through stop.
    Audio::shared().setObserver([impl](const Audio::Event& e) { impl->onEvent(e); });
    // SDL opens a device paused; the callback begins to run only after this.
    SDL_PauseAudioDevice(impl_->device, 0);
    return true;
}

void DesktopAudio::stop() {
    if (impl_->device == 0) return;
    Audio::shared().setObserver(nullptr);
    // Once this returns the callback no longer runs, so the voices and samples below can be
    // cleared without the lock. The two volumes are kept for the next start.
    SDL_CloseAudioDevice(impl_->device);
    impl_->device = 0;
    impl_->hasMusic = false;
    impl_->effects.clear();
    impl_->sounds.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

std::size_t DesktopAudio::voiceCount() const {
    if (impl_->device == 0) return 0;
    SDL_LockAudioDevice(impl_->device);
    // The lock keeps the two parts of the count consistent with each other; paused voices are
    // included.
    const std::size_t count = impl_->effects.size() + (impl_->hasMusic ? 1 : 0);
    SDL_UnlockAudioDevice(impl_->device);
    return count;
}

}  // namespace engine
