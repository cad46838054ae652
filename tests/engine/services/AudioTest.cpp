// The audio player's state as a listener would hear it, advanced by director frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/services/Audio.h"
#include "engine/services/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Writes the lowest byte first, as RIFF wants, whatever the byte order of the machine: 16000 is
// 0x3E80 and goes out as 80 3E 00 00.
void put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
// The 16-bit counterpart, also lowest byte first: 16 goes out as 10 00.
void put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
}

// A mono 16-bit 8 kHz WAV of `seconds`, with an extra chunk before the data when asked.
void writeWav(const std::string& path, double seconds, bool listChunk = false) {
    // 8000 samples a second, 2 bytes each, one channel. Length is data size over this rate, so
    // half a second needs 8000 bytes.
    const std::uint32_t byteRate = 16000;
    const auto dataSize = static_cast<std::uint32_t>(seconds * byteRate);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 for WAVE, 8 + 16 for the format chunk and 8 for the
    // data chunk's header make 36. The LIST chunk adds 8 for its header, 5 bytes of content and 1
    // of padding, 14 in all.
    put32(out, 36 + dataSize + (listChunk ? 14 : 0));
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    // The format chunk's body: 2 + 2 + 4 + 4 + 2 + 2 bytes, the six fields written next.
    put32(out, 16);
    // Format 1 is plain PCM; the 1 after it is the channel count.
    put16(out, 1);
    put16(out, 1);
    put32(out, 8000);
    put32(out, byteRate);
    // Bytes for one sample across the channels, then bits in a sample.
    put16(out, 2);
    put16(out, 16);
    if (listChunk) {
        out.write("LIST", 4);
        put32(out, 5);  // odd size: one pad byte follows
        // Six bytes for a stated size of 5. A reader that forgets the pad byte looks for the next
        // chunk one byte early and misses the data.
        out.write("INFOx\0", 6);
    }
    out.write("data", 4);
    put32(out, dataSize);
    // Zero samples are silence. The stream closes when the function returns, so the file is
    // complete for the caller.
    out.write(std::vector<char>(dataSize).data(), dataSize);
}

// Works on the shared Audio object, which outlives each test, so whatever a test leaves playing,
// loaded or observed has to be cleared in TearDown. The observer appends every event to events_,
// where tests check the order of what the player reports.
class AudioPlayer : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        writeWav(dir_.file("half.wav"), 0.5);
        writeWav(dir_.file("one.wav"), 1.0, true);
        // The unnamed stream is destroyed at the end of the statement, which closes the file
        // before anything reads it. It has the RIFF and WAVE marks but no usable chunk.
        std::ofstream(dir_.file("broken.wav")) << "RIFF....WAVEnot really";
        // The sounds are resources, read as every resource is.
        FileUtils::shared().setResourceRoot(dir_.path());
        // The observer captures this fixture, so it must be removed before the fixture is
        // destroyed.
        audio().setObserver([this](const Audio::Event& e) { events_.push_back(e); });
    }
    void TearDown() override {
        // Sounds are stopped and unloaded while events_ still exists, since these calls can reach
        // the observer; it is detached after them.
        audio().stopAllEffects();
        audio().stopBackgroundMusic();
        // The next test's files of the same names are other sounds.
        for (const char* file : {"half.wav", "one.wav", "broken.wav", "absent.wav"}) audio().unloadEffect(file);
        audio().setObserver(nullptr);
        EngineFixture::TearDown();
    }
    static Audio& audio() { return Audio::shared(); }

    TempDir dir_;
    std::vector<Audio::Event> events_;
};

std::vector<unsigned char> bytesOf(const std::string& path) {
    const std::string text = TempDir::read(path);
    return std::vector<unsigned char>(text.begin(), text.end());
}

TEST_F(AudioPlayer, WavLengthIsReadFromTheHeader) {
    EXPECT_NEAR(Audio::wavDuration(bytesOf(dir_.file("half.wav"))), 0.5, 1e-6);
    EXPECT_NEAR(Audio::wavDuration(bytesOf(dir_.file("one.wav"))), 1.0, 1e-6) << "a chunk before the data";
    // A negative result means the length is unknown; zero would be a real, empty sound.
    EXPECT_LT(Audio::wavDuration(bytesOf(dir_.file("broken.wav"))), 0);

    // Headers that end early or whose chunk sizes reach past the end tell nothing.
    const std::vector<unsigned char> whole = bytesOf(dir_.file("one.wav"));
    const auto cut = [&whole](std::size_t n) { return std::vector<unsigned char>(whole.begin(), whole.begin() + n); };
    std::vector<unsigned char> lyingList = whole;
    // The size field is at bytes 40 to 43, lowest first. Changing its first and last byte turns 5
    // into 0x7f0000ff, far past the end of the file yet still positive as a signed 32-bit number.
    lyingList[36 + 4] = 0xff;  // the LIST chunk's size
    lyingList[36 + 7] = 0x7f;
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
    } unknown[] = {
        {"nothing", {}},
        {"the RIFF header alone", cut(12)},
        {"the format chunk cut short", cut(30)},
        {"no data chunk after the list", cut(50)},
        {"a chunk longer than the file", lyingList},
    };
    for (const auto& c : unknown) EXPECT_LT(Audio::wavDuration(c.bytes), 0) << c.what;
}

TEST_F(AudioPlayer, MusicPlaysPausesResumesAndIsReplaced) {
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "nothing to resume";
    // No such file is in the resource root set up here; the state of the music does not depend on
    // finding it.
    audio().playBackgroundMusic("Sounds/BGM/BGM_Menu.wav", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(audio().isMusicLooped());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(audio().isBackgroundMusicPaused());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // Replacing reports a Stop for the old file before the Play for the new one.
    audio().playBackgroundMusic("Sounds/BGM/BGM_Game_Play.wav", true);
    EXPECT_EQ(audio().currentMusic(), "Sounds/BGM/BGM_Game_Play.wav");
    seconds(5);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "stopped music is not resumed";
    EXPECT_EQ(audio().currentMusic(), "");

    using A = Audio::Action;
    // The first and the last resume have no entry: with nothing playing, or after a stop, resuming
    // changes nothing and reports nothing.
    const std::vector<std::pair<A, std::string>> expected = {
        {A::Play, "Sounds/BGM/BGM_Menu.wav"},      {A::Pause, "Sounds/BGM/BGM_Menu.wav"},
        {A::Resume, "Sounds/BGM/BGM_Menu.wav"},    {A::Stop, "Sounds/BGM/BGM_Menu.wav"},
        {A::Play, "Sounds/BGM/BGM_Game_Play.wav"}, {A::Stop, "Sounds/BGM/BGM_Game_Play.wav"}};
    // Fatal on purpose, because the loop indexes both lists by the same position.
    ASSERT_EQ(events_.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events_[i].channel, Audio::Channel::Music);
        EXPECT_EQ(events_[i].action, expected[i].first) << i;
        EXPECT_EQ(events_[i].file, expected[i].second) << i;
    }
}

TEST_F(AudioPlayer, EffectsEndAfterTheirLengthUnlessLooped) {
    const unsigned half = audio().playEffect("half.wav", false);
    const unsigned one = audio().playEffect("one.wav", false);
    const unsigned looped = audio().playEffect("half.wav", true);
    // A started effect never gets 0 here, and two effects started together get different ids.
    EXPECT_NE(half, 0u);
    EXPECT_NE(half, one);
    ASSERT_EQ(audio().effects().size(), 3u);
    EXPECT_TRUE(audio().effects().at(looped).loop);
    // At 60 frames a second, 29 frames are 0.483 s, just short of the 0.5 s effect; two more make
    // 0.517 s and end it.
    frames(29);
    EXPECT_EQ(audio().effects().count(half), 1u) << "still playing just before its end";
    frames(2);
    EXPECT_EQ(audio().effects().count(half), 0u);
    EXPECT_EQ(audio().effects().count(one), 1u);
    seconds(1);
    EXPECT_EQ(audio().effects().count(one), 0u);
    seconds(10);
    EXPECT_EQ(audio().effects().count(looped), 1u);
    // The looped effect has gone on for 10 s since, so its repeats must not report events of their
    // own, or the last one would not be the End of the one-second sound.
    EXPECT_EQ(events_.back().action, Audio::Action::End);
    EXPECT_EQ(events_.back().id, one);
}

TEST_F(AudioPlayer, EffectOfUnknownLengthEndsAtOnce) {
    for (const char* file : {"broken.wav", "absent.wav"}) {
        events_.clear();
        const unsigned id = audio().playEffect(file, false);
        // No frame has run yet: Play and End are both reported inside playEffect, and the returned
        // id already names nothing.
        EXPECT_EQ(audio().effects().count(id), 0u) << file;
        ASSERT_EQ(events_.size(), 2u);
        EXPECT_EQ(events_[0].action, Audio::Action::Play);
        EXPECT_EQ(events_[1].action, Audio::Action::End);
        EXPECT_EQ(events_[1].file, file);
    }
}

TEST_F(AudioPlayer, PausedEffectsKeepTheirPlaceAndStopAllEndsEveryOne) {
    const unsigned half = audio().playEffect("half.wav", false);
    audio().playEffect("one.wav", true);
    // Fifteen frames use up 0.25 s of the 0.5 s. The pause must not count, so 14 more reach 29
    // frames and the effect lives; the next 2 pass 30 and it ends.
    frames(15);
    audio().pauseAllEffects();
    seconds(3);
    EXPECT_EQ(audio().effects().count(half), 1u) << "a paused effect does not run out";
    EXPECT_TRUE(audio().effects().at(half).paused);
    audio().resumeAllEffects();
    frames(14);
    EXPECT_EQ(audio().effects().count(half), 1u);
    frames(2);
    EXPECT_EQ(audio().effects().count(half), 0u);

    const unsigned a = audio().playEffect("one.wav", false);
    audio().stopEffect(a);
    audio().stopEffect(a);  // a second stop of the same id is nothing
    EXPECT_EQ(audio().effects().count(a), 0u);
    audio().playEffect("one.wav", false);
    // Two effects are alive here, the looped one from the start and the one just begun. Clearing
    // the events now leaves just the Stops to count.
    events_.clear();
    audio().stopAllEffects();
    EXPECT_TRUE(audio().effects().empty());
    EXPECT_EQ(events_.size(), 2u);
    for (const auto& e : events_) EXPECT_EQ(e.action, Audio::Action::Stop);
}

}  // namespace

namespace {

TEST_F(AudioPlayer, PreloadUnloadVolumesAndLoopFlagsAreToldToTheOutput) {
    audio().preloadBackgroundMusic("Sounds/BGM/BGM_Menu.wav");
    audio().preloadEffect("half.wav");
    audio().playBackgroundMusic("Sounds/BGM/BGM_Menu.wav", true);
    const unsigned looped = audio().playEffect("half.wav", true);
    audio().playEffect("one.wav", false);
    // Reports a Stop for the looped effect and then the Unload, in that order, and leaves the
    // other file's effect playing.
    audio().unloadEffect("half.wav");
    EXPECT_EQ(audio().effects().count(looped), 0u) << "unloading stops the file's effects first";
    EXPECT_EQ(audio().effects().size(), 1u);

    using A = Audio::Action;
    using C = Audio::Channel;
    // The loop flag is set on Play events alone: the Stop of the looped effect carries false.
    const struct {
        C channel;
        A action;
        const char* file;
        bool loop;
    } expected[] = {
        {C::Music, A::Preload, "Sounds/BGM/BGM_Menu.wav", false},
        {C::Effect, A::Preload, "half.wav", false},
        {C::Music, A::Play, "Sounds/BGM/BGM_Menu.wav", true},
        {C::Effect, A::Play, "half.wav", true},
        {C::Effect, A::Play, "one.wav", false},
        {C::Effect, A::Stop, "half.wav", false},
        {C::Effect, A::Unload, "half.wav", false},
    };
    ASSERT_EQ(events_.size(), std::size(expected));
    for (std::size_t i = 0; i < events_.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events_[i].channel, expected[i].channel);
        EXPECT_EQ(events_[i].action, expected[i].action);
        EXPECT_EQ(events_[i].file, expected[i].file);
        EXPECT_EQ(events_[i].loop, expected[i].loop);
    }
    // Entry 5 is the Stop caused by unloading; its id must be that of the looped effect.
    EXPECT_EQ(events_[5].id, looped);
}

TEST_F(AudioPlayer, VolumesAreKeptWithinZeroAndOne) {
    // NaN needs its own case because every ordered comparison with it is false, so a clamp written
    // as two comparisons can let it through. It has to end as 0.
    const struct { float asked, kept; } cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        events_.clear();
        audio().setBackgroundMusicVolume(c.asked);
        audio().setEffectsVolume(c.asked);
        EXPECT_EQ(audio().getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_EQ(audio().getEffectsVolume(), c.kept) << c.asked;
        // One event for each setter, even when nothing changes: the third and fourth cases both
        // end at 0, and the fourth still reports twice.
        ASSERT_EQ(events_.size(), 2u);
        EXPECT_EQ(events_[0].channel, Audio::Channel::Music);
        EXPECT_EQ(events_[1].channel, Audio::Channel::Effect);
        for (const Audio::Event& e : events_) {
            EXPECT_EQ(e.action, Audio::Action::Volume);
            EXPECT_EQ(e.volume, c.kept);
        }
    }
}

// A sound's length is read once, however often it plays, and read again only after the
// sound was unloaded.
TEST_F(AudioPlayer, ASoundsLengthIsReadOnceUntilItIsUnloaded) {
    audio().playEffect("half.wav", false);
    // Changes the file from 0.5 s to 2 s behind the player's back, so the next length shows
    // whether it was read again.
    writeWav(dir_.file("half.wav"), 2.0);
    const unsigned again = audio().playEffect("half.wav", false);
    // No frame has run since the start, so the remaining time is still the full length.
    EXPECT_NEAR(audio().effects().at(again).remaining, 0.5, 1e-6) << "the length first read is kept";
    audio().unloadEffect("half.wav");
    const unsigned reloaded = audio().playEffect("half.wav", false);
    ASSERT_EQ(audio().effects().count(reloaded), 1u);
    EXPECT_NEAR(audio().effects().at(reloaded).remaining, 2.0, 1e-6);
}

}  // namespace
