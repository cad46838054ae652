/*
 * Plays the engine's sounds through SDL by mixing them in software. While started, an observer on
 * the shared Audio object turns its events into changes to a set of voices, and SDL's audio thread
 * calls back to mix those voices into the output stream. Both sides meet in Impl, so voices are
 * changed only under the device lock or once the device is closed. Files are converted to the
 * device's format once and kept until stop().
 */
#include "engine/render/DesktopAudio.h"

#include <SDL.h>

#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/Audio.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace {

struct Voice {
    // Points into Impl::sounds and owns nothing. A std::map does not move its elements when others
    // are added, so the pointer holds until the sounds are cleared.
    const std::vector<Uint8>* samples = nullptr;
    std::size_t position = 0;
    bool loop = false;
    bool paused = false;
};

}  // namespace

struct DesktopAudio::Impl {
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec deviceFormat{};
    std::map<std::string, std::vector<Uint8>> sounds;  // converted, per file path
    bool hasMusic = false;
    Voice music;
    std::map<unsigned, Voice> effects;

    static void callback(void* self, Uint8* stream, int length) {
        static_cast<Impl*>(self)->mix(stream, std::size_t(length));
    }

    void mix(Uint8* stream, std::size_t length) {
        // Mixing adds to what is already in the buffer, so it has to start as silence.
        SDL_memset(stream, deviceFormat.silence, length);
        auto play = [&](Voice& v) {
            // The empty test also ends what would be an endless loop: a looped voice without
            // samples would wrap to 0 and advance by 0 bytes for ever.
            if (v.paused || !v.samples || v.samples->empty()) return;
            std::size_t done = 0;
            while (done < length) {
                if (v.position >= v.samples->size()) {
                    if (!v.loop) return;
                    v.position = 0;
                }
                // Takes the smaller of the room left and the sound left. With 4096 bytes wanted
                // and 1000 left in a looped sound, 1000 are mixed, the position wraps, and the
                // next pass fills from byte 1000 of the stream.
                const std::size_t n = std::min(length - done, v.samples->size() - v.position);
                SDL_MixAudioFormat(stream + done, v.samples->data() + v.position, deviceFormat.format, Uint32(n),
                                   SDL_MIX_MAXVOLUME);
                done += n;
                v.position += n;
            }
        };
        if (hasMusic) play(music);
        for (auto& [id, v] : effects) play(v);
    }

    // The file converted to the device's format; null when it cannot be read.
    const std::vector<Uint8>* load(const std::string& file) {
        const std::string path = FileUtils::shared().fullPathForFilename(file);
        if (path.empty()) return nullptr;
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
        if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, deviceFormat.format, deviceFormat.channels,
                              deviceFormat.freq) >= 0) {
            // SDL converts in place, so the buffer needs room for the largest intermediate size:
            // 1000 bytes with a len_mult of 4 take 4000, and are cut to len_cvt afterwards.
            out.assign(std::size_t(length) * std::size_t(std::max(1, cvt.len_mult)), 0);
            std::copy(buffer, buffer + length, out.begin());
            cvt.buf = out.data();
            cvt.len = int(length);
            // A failed conversion leaves an empty vector, which is still stored: the file is not
            // read again, and mix skips the voice.
            if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) out.clear();
            else out.resize(std::size_t(cvt.needed ? cvt.len_cvt : int(length)));
        }
        SDL_FreeWAV(buffer);
        return &sounds.emplace(path, std::move(out)).first->second;
    }

    void onEvent(const Audio::Event& e) {
        const std::vector<Uint8>* samples = nullptr;
        if (e.action == Audio::Action::Play) samples = load(e.file);  // outside the lock: file reading
        SDL_LockAudioDevice(device);
        if (e.channel == Audio::Channel::Music) {
            switch (e.action) {
                case Audio::Action::Play:
                    // A file that cannot be read also ends the music that was playing, whereas a
                    // failed effect leaves the effects as they are.
                    hasMusic = samples != nullptr;
                    music = Voice{samples, 0, Audio::shared().isMusicLooped(), false};
                    break;
                case Audio::Action::Pause: music.paused = true; break;
                case Audio::Action::Resume: music.paused = false; break;
                case Audio::Action::Stop:
                case Audio::Action::End: hasMusic = false; break;
            }
        } else {
            switch (e.action) {
                case Audio::Action::Play:
                    if (samples) {
                        const auto& state = Audio::shared().effects();
                        const auto it = state.find(e.id);
                        effects[e.id] = Voice{samples, 0, it != state.end() && it->second.loop, false};
                    }
                    break;
                case Audio::Action::Pause:
                    // Looks before indexing, since operator[] would add an empty voice for an
                    // unknown id and voiceCount would count it.
                    if (effects.count(e.id)) effects[e.id].paused = true;
                    break;
                case Audio::Action::Resume:
                    if (effects.count(e.id)) effects[e.id].paused = false;
                    break;
                case Audio::Action::Stop:
                case Audio::Action::End: effects.erase(e.id); break;
            }
        }
        SDL_UnlockAudioDevice(device);
    }
};

DesktopAudio::DesktopAudio() : impl_(std::make_unique<Impl>()) {}
DesktopAudio::~DesktopAudio() { stop(); }

bool DesktopAudio::start() {
    // Closes a device left from an earlier start, so that a second call does not open two.
    stop();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine(std::string("audio: no device: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Impl::callback;
    want.userdata = impl_.get();
    // With no changes allowed, SDL itself converts if the hardware differs. The buffer is 1024
    // frames of two 16-bit channels, 4096 bytes or about 23 ms a callback.
    impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &impl_->deviceFormat, 0);
    if (impl_->device == 0) {
        logLine(std::string("audio: no device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Impl* impl = impl_.get();
    Audio::shared().setObserver([impl](const Audio::Event& e) { impl->onEvent(e); });
    // SDL opens a device paused; the callbacks begin here.
    SDL_PauseAudioDevice(impl_->device, 0);
    return true;
}

void DesktopAudio::stop() {
    if (impl_->device == 0) return;
    // The order matters: first no more events arrive, then closing the device ends the callbacks,
    // and only then are the samples freed that the voices point to.
    Audio::shared().setObserver(nullptr);
    SDL_CloseAudioDevice(impl_->device);
    impl_->device = 0;
    impl_->hasMusic = false;
    impl_->effects.clear();
    impl_->sounds.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Shuts SDL down entirely only when no other subsystem, such as video, is still in use.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

std::size_t DesktopAudio::voiceCount() const {
    if (impl_->device == 0) return 0;
    SDL_LockAudioDevice(impl_->device);
    const std::size_t count = impl_->effects.size() + (impl_->hasMusic ? 1 : 0);
    SDL_UnlockAudioDevice(impl_->device);
    return count;
}

}  // namespace engine
