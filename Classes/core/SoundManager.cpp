/*
 * Turns each named sound into a fixed file path and hands it to engine::Audio. Effects and voices
 * go through effect() to playSound(file, false), where the null check and the sound switch are
 * applied, while the two music starters and the resume read the switch themselves. The playing
 * methods are static and touch no instance state, so they work whether or not the singleton has
 * been made.
 */
#include "core/SoundManager.h"

#include <cstdint>

#include "core/GameManager.h"
#include "engine/base/Random.h"
#include "engine/services/Audio.h"

SoundManager* SoundManager::m_mySingleton = nullptr;

namespace {
// Reads the GameManager flag afresh instead of keeping a copy, so a change counts from the next
// call on.
bool soundOn() { return GameManager::sharedGameManager()->m_isSoundOn; }

// Passes loop as false, so a named effect plays once for each call.
void effect(const char* file) { SoundManager::playSound(file, false); }
}  // namespace

// The object is made on the first call and kept from then on. The null check takes no lock, so
// first use belongs on one thread.
SoundManager* SoundManager::sharedSoundManager() {
    if (!m_mySingleton) {
        m_mySingleton = new SoundManager();
        m_mySingleton->init();
    }
    return m_mySingleton;
}

bool SoundManager::init() { return true; }

// With the switch off the request is dropped, not remembered: after sound is turned on, the music
// needs another call.
void SoundManager::playMenuBackgroundMusic() {
    if (soundOn()) engine::Audio::shared().playBackgroundMusic("Sounds/BGM/BGM_Menu.wav", true);
}

void SoundManager::playGamePlayBackgroundMusic() {
    if (soundOn()) engine::Audio::shared().playBackgroundMusic("Sounds/BGM/BGM_Game_Play.wav", true);
}

void SoundManager::pauseBackgroundMusic() { engine::Audio::shared().pauseBackgroundMusic(); }

void SoundManager::resumeBackgroundMusic() {
    if (soundOn()) engine::Audio::shared().resumeBackgroundMusic();
}

void SoundManager::stopAlleffects() { engine::Audio::shared().stopAllEffects(); }

void SoundManager::playButtonClick() { effect("Sounds/SFX/Click.wav"); }
void SoundManager::playCameraEffect() { effect("Sounds/SFX/Camera_Shutter.wav"); }
void SoundManager::playHeartBeatEffect() { effect("Sounds/SFX/Heart_Beat_Loop.wav"); }
void SoundManager::playEatingEffect() { effect("Sounds/SFX/Eating.wav"); }
void SoundManager::playItemDropInBagEffect() { effect("Sounds/SFX/Clothes_Drop.wav"); }
void SoundManager::playFoneAnswerSound() { effect("Sounds/SFX/Phone_Answer.wav"); }
void SoundManager::playGoodGoingSound() {
    effect("Sounds/Female_Voices/Good_Going_Now_Collect_Some_thing_for_mommy.wav");
}
void SoundManager::playOhmYSound() { effect("Sounds/Female_Voices/Ohh_My_Ur_Brother_is_going_to_Born_Soon.wav"); }
void SoundManager::playThankYouLoveSound() { effect("Sounds/Female_Voices/Thank_u_love_Lets_go.wav"); }
void SoundManager::playMainSceneWelcomeSound() { effect("Sounds/Female_Voices/W_T_N_B_BABBY.wav"); }
void SoundManager::playScissorEffect() { effect("Sounds/SFX/Sissor.wav"); }
void SoundManager::playClipEffect() { effect("Sounds/SFX/Sissor_1.wav"); }
void SoundManager::playOilDropEffect() { effect("Sounds/SFX/Oil_Drop.wav"); }
void SoundManager::playBabyWrapEffect() { effect("Sounds/SFX/Babby_Cloth_Wearing.wav"); }
void SoundManager::playDustBinEffect() { effect("Sounds/SFX/Dustbin_Drop.wav"); }

// The remainder plus 1 gives 1 to 3: a draw of 7 gives 7 % 3 + 1 = 2 and plays Happy_2. The
// default branch stands for 3.
void SoundManager::playBabyHappyEffect() {
    switch (engine::random32() % 3 + 1) {
        case 1: effect("Sounds/Babby_Voices/Happy_1.wav"); break;
        case 2: effect("Sounds/Babby_Voices/Happy_2.wav"); break;
        default:
            // The third variant is two voices together.
            effect("Sounds/Babby_Voices/Happy_3.wav");
            effect("Sounds/Babby_Voices/Happy_4.wav");
            break;
    }
}

// The lowest bit of the draw decides: an odd 5 picks the second cry, an even 6 the first.
void SoundManager::playBabyCryEffect() {
    effect(engine::random32() & 1u ? "Sounds/Babby_Voices/Babby_Cry_After_Cut_2.wav"
                                   : "Sounds/Babby_Voices/Babby_Cry_After_Cut_1.wav");
}

void SoundManager::playBreatheEffect() {
    switch (engine::random32() % 3 + 1) {
        case 1: effect("Sounds/Push_Breath/Breath_1.wav"); break;
        case 2: effect("Sounds/Push_Breath/Breath_2.wav"); break;
        default: effect("Sounds/Push_Breath/Breath_3.wav"); break;
    }
}

void SoundManager::playPushEffect() {
    effect(engine::random32() & 1u ? "Sounds/Push_Breath/Push_2.wav" : "Sounds/Push_Breath/Push_3.wav");
}

void SoundManager::playGoodFeedbacksVoice() {
    effect(engine::random32() & 1u ? "Sounds/Character_Feed_Backs/Nice.wav"
                                   : "Sounds/Character_Feed_Backs/Looking_Great.wav");
}

// The explicit false selects the two-argument overload; without it this method would call itself
// without end.
void SoundManager::playSound(char* file) { playSound(file, false); }

// Each effect ends up here. A null path is ignored before the switch is even read.
void SoundManager::playSound(const char* file, bool loop) {
    if (file && soundOn()) engine::Audio::shared().playEffect(file, loop);
}
