// The game's one door to the audio player: two music tracks, the named effects, voices
// drawn at random among variants, and plain playback of a file. Every play and resume
// obeys the sound switch at the moment of the call; pausing and stopping do not.
#pragma once

#include "engine/base/Object.h"

class SoundManager : public engine::Object {
public:
    static SoundManager* sharedSoundManager();
    virtual bool init();

    static void playMenuBackgroundMusic();
    static void playGamePlayBackgroundMusic();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static void stopAlleffects();

    static void playButtonClick();
    static void playCameraEffect();
    static void playHeartBeatEffect();
    static void playEatingEffect();
    static void playItemDropInBagEffect();
    static void playFoneAnswerSound();
    static void playGoodGoingSound();
    static void playOhmYSound();
    static void playThankYouLoveSound();
    static void playMainSceneWelcomeSound();
    static void playScissorEffect();
    static void playClipEffect();
    static void playOilDropEffect();
    static void playBabyWrapEffect();
    static void playDustBinEffect();

    static void playBabyHappyEffect();
    static void playBabyCryEffect();
    static void playBreatheEffect();
    static void playPushEffect();
    static void playGoodFeedbacksVoice();

    static void playSound(char* file);
    static void playSound(const char* file, bool loop);

private:
    static SoundManager* m_mySingleton;
};
