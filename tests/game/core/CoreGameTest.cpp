// The shared game state, the sounds and the ready-made animations, driven as the scenes
// use them.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/ActionHandler.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/base/Random.h"
#include "engine/host/NativeHost.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/Audio.h"
#include "engine/services/SettingsStore.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {
// Checks the shared state, the sounds and the looping animations by running the game's own code
// and reading the engine afterwards. GameState installs a NativeHost whose calls can be read back
// and opens a settings file in a temporary folder, so one test can play several launches over the
// same stored data. The sound tests ask Audio what is playing now or listen to its Play events.
// The animation tests need neither host nor settings: they step the clock and compare a node's
// angle, position or scale at set moments.
class GameState : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<NativeHost>();
        // The raw pointer is taken before install() receives ownership, so tests can still read
        // the host's calls. It must not be used once TearDown has replaced the host.
        host = owned.get();
        Host::install(std::move(owned));
        SettingsStore::shared().open(dir.file("settings.txt"));
    }
    void TearDown() override {
        Host::install(nullptr);
        EngineFixture::TearDown();
    }
    // A new launch: the store read again from its file and a new game manager.
    std::unique_ptr<GameManager> launch() {
        SettingsStore::shared().open(dir.file("settings.txt"));
        // The caller owns this manager, which is separate from sharedGameManager() and needs
        // init() called by hand. Fields of an earlier launch's manager do not carry over to it.
        auto manager = std::make_unique<GameManager>();
        manager->init();
        return manager;
    }
    // Files of the effects playing at this moment. As a set, it shows two running copies of one
    // file as a single name.
    std::set<std::string> playingEffects() const {
        std::set<std::string> files;
        for (const auto& [id, effect] : Audio::shared().effects()) files.insert(effect.file);
        return files;
    }
    // Effects started while `run` runs (whether or not their files exist).
    static std::set<std::string> effectsStartedBy(void (*run)()) {
        std::set<std::string> files;
        // The observer writes into the local set by reference, so it has to be removed before the
        // function returns; left in place, it would write to a set that is gone.
        Audio::shared().setObserver([&](const Audio::Event& e) {
            // Events of other channels or actions are left out, so a stopped effect or a change of
            // music adds no name.
            if (e.channel == Audio::Channel::Effect && e.action == Audio::Action::Play) files.insert(e.file);
        });
        run();
        Audio::shared().setObserver(nullptr);
        return files;
    }
    TempDir dir;
    NativeHost* host = nullptr;
};
}  // namespace

TEST_F(GameState, ProgressStageOnlyRisesAndPlayAgainResets) {
    GameManager* gm = GameManager::sharedGameManager();
    EXPECT_EQ(gm->m_progressStage, 1);
    EXPECT_EQ(gm->m_babyGender, 2);
    gm->raiseProgressStageTo(2);  // feeding
    gm->raiseProgressStageTo(3);  // clinic
    EXPECT_EQ(gm->m_progressStage, 3);
    // Plain assignment sets any stage, while raiseProgressStageTo() keeps the higher value: 3
    // leaves this 4 alone, and 5 replaces it.
    gm->m_progressStage = 4;
    gm->raiseProgressStageTo(3);  // the clinic again, later in the story
    EXPECT_EQ(gm->m_progressStage, 4);
    gm->raiseProgressStageTo(5);
    EXPECT_EQ(gm->m_progressStage, 5);
}

TEST_F(GameState, RateRequestComesOnceInTheSecondSession) {
    auto first = launch();
    EXPECT_FALSE(first->m_isAfterFirstSession);
    EXPECT_FALSE(first->launchRateUsAutoPopUp());
    EXPECT_EQ(host->callsTo("com/vandoapps/AdNetworks/AdsHandler", "GASendEvent").size(), 1u);

    auto second = launch();
    EXPECT_TRUE(second->m_isAfterFirstSession);
    EXPECT_TRUE(second->launchRateUsAutoPopUp());
    EXPECT_FALSE(second->launchRateUsAutoPopUp());  // once per run

    auto third = launch();
    // This is a new manager, so its refusal can't come from a field that the request set in the
    // second one.
    EXPECT_FALSE(third->launchRateUsAutoPopUp());
    // The default of -1 would show through if the key were missing. After three launches the count
    // still stands at 1.
    EXPECT_EQ(SettingsStore::shared().getIntegerForKey("GameSessionCount", -1), 1);
    // The first-session event went out only at the first launch.
    EXPECT_EQ(host->callsTo("com/vandoapps/AdNetworks/AdsHandler", "GASendEvent").size(), 1u);
}

TEST_F(GameState, CataloguesAreHeldForTheRun) {
    GameManager* gm = GameManager::sharedGameManager();
    // Frames pass before the look, so the catalogues must outlast the frame in which they were
    // made.
    frames(2);
    // A null pointer ends the test here, because the next line dereferences it.
    ASSERT_NE(gm->m_foodData.get(), nullptr);
    EXPECT_EQ(gm->m_foodData->count(), 8u);
    EXPECT_EQ(gm->m_clothesData->count(), 8u);
    EXPECT_EQ(gm->m_girlHairData->count(), 8u);
    EXPECT_EQ(gm->m_boyHairData->count(), 8u);
}

TEST_F(GameState, SoundSwitchGatesPlayAndResumeButNotPause) {
    GameManager* gm = GameManager::sharedGameManager();
    Audio& audio = Audio::shared();
    SoundManager::playGamePlayBackgroundMusic();
    EXPECT_EQ(audio.currentMusic(), "Sounds/BGM/BGM_Game_Play.wav");
    gm->m_isSoundOn = false;
    // Pausing has to work with the switch off, or music that is already playing could not be
    // silenced.
    SoundManager::pauseBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    SoundManager::playMenuBackgroundMusic();  // lost while sound is off
    SoundManager::resumeBackgroundMusic();
    // With sound off the click is dropped early enough that Audio reports no Play event at all.
    EXPECT_TRUE(effectsStartedBy(SoundManager::playButtonClick).empty());
    EXPECT_EQ(audio.currentMusic(), "Sounds/BGM/BGM_Game_Play.wav");
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    gm->m_isSoundOn = true;
    SoundManager::resumeBackgroundMusic();  // the paused track, not the menu's
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "Sounds/BGM/BGM_Game_Play.wav");
}

TEST_F(GameState, VariantsFollowTheRandomNumber) {
    // Called for its effect only: the sound switch that the play functions obey is a field of this
    // manager.
    GameManager::sharedGameManager();
    struct Case {
        void (*play)();
        std::uint32_t number;
        std::set<std::string> files;
    };
    // Each case holds a set because one number can start several files: for the happy voice 2
    // starts Happy_3 and Happy_4 together, while 0 and 4 start one file each.
    const Case cases[] = {
        {SoundManager::playBabyHappyEffect, 0, {"Sounds/Babby_Voices/Happy_1.wav"}},
        {SoundManager::playBabyHappyEffect, 4, {"Sounds/Babby_Voices/Happy_2.wav"}},
        {SoundManager::playBabyHappyEffect, 2, {"Sounds/Babby_Voices/Happy_3.wav", "Sounds/Babby_Voices/Happy_4.wav"}},
        {SoundManager::playBreatheEffect, 5, {"Sounds/Push_Breath/Breath_3.wav"}},
        {SoundManager::playBreatheEffect, 3, {"Sounds/Push_Breath/Breath_1.wav"}},
        {SoundManager::playBabyCryEffect, 6, {"Sounds/Babby_Voices/Babby_Cry_After_Cut_1.wav"}},
        {SoundManager::playBabyCryEffect, 7, {"Sounds/Babby_Voices/Babby_Cry_After_Cut_2.wav"}},
        {SoundManager::playPushEffect, 8, {"Sounds/Push_Breath/Push_3.wav"}},
        {SoundManager::playPushEffect, 9, {"Sounds/Push_Breath/Push_2.wav"}},
        {SoundManager::playGoodFeedbacksVoice, 10, {"Sounds/Character_Feed_Backs/Looking_Great.wav"}},
        {SoundManager::playGoodFeedbacksVoice, 11, {"Sounds/Character_Feed_Backs/Nice.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.files.begin() + " for " + std::to_string(c.number));
        // Set anew for each case, so the choice depends on that case's number and not on what
        // earlier cases drew.
        setRandomSequence({c.number});
        EXPECT_EQ(effectsStartedBy(c.play), c.files);
    }
}

TEST_F(GameState, LoopedEffectOutlivesSceneChangesUntilStopped) {
    GameManager::sharedGameManager();
    runScene(Scene::create());
    SoundManager::playSound("Sounds/SFX/X_Ray.wav", true);
    // A looped effect is held by Audio and not by the scene, so it plays on through the change
    // until stopAlleffects().
    Director::shared().replaceScene(Scene::create());
    seconds(5);
    EXPECT_EQ(playingEffects(), std::set<std::string>{"Sounds/SFX/X_Ray.wav"});
    SoundManager::stopAlleffects();
    EXPECT_TRUE(playingEffects().empty());
}

using LoopingAnimations = EngineFixture;

TEST_F(LoopingAnimations, WiggleTurnsBothWaysAndComesBack) {
    Scene* scene = Scene::create();
    Node* node = Node::create();
    // Starting at 10 and not at 0 shows that the wiggle swings around the node's own angle.
    node->setRotation(10);
    scene->addChild(node);
    runScene(scene);
    node->runAction(ActionHandler::getRepeatingRotateAction(1, 2));
    // One sample per second, each at the end of a leg: 10+2, back to 10, 10-2, back to 10. The
    // fifth sample, 12 again, is the first leg of the next round.
    const float expected[] = {12, 10, 8, 10, 12};
    for (float angle : expected) {
        seconds(1);
        EXPECT_NEAR(node->getRotation(), angle, 1e-3f);
    }
}

TEST_F(LoopingAnimations, LoopsKeepTheirNodeInPlace) {
    Scene* scene = Scene::create();
    Node* swing = Node::create();
    Node* hop = Node::create();
    Node* pulse = Node::create();
    for (Node* n : {swing, hop, pulse}) {
        n->setPosition(100, 200);
        scene->addChild(n);
    }
    runScene(scene);
    // The last two arguments repeat the node's own position, so the node stays put while its
    // action keeps running.
    swing->runAction(ActionHandler::getRepeatingToFroAction(100, 100, 200));
    hop->runAction(ActionHandler::getRepeatingJumpByAction(0.5f, 0, 0, 30, 1));
    pulse->runAction(ActionHandler::getRepeatingScaleToAction(0.5f, 0.9f, 1.0f));
    // 15 frames are 0.25 s, the middle of a 0.5 s hop, where the node is well above its starting
    // height.
    frames(15);
    EXPECT_EQ(swing->getPosition(), Vec2(100, 200));
    EXPECT_EQ(swing->numberOfRunningActions(), 1u);
    EXPECT_GT(hop->getPositionY(), 200);
    EXPECT_FLOAT_EQ(pulse->getScale(), 1.0f);  // the first leg scales to where it already is
    // 10.5 s hold 21 hops of 0.5 s, so the node is back on the ground. They also hold 21 pulse
    // legs, and the odd ones end at 1.0.
    seconds(10.25);                            // 10.5 s in: whole hops, and the pulse back at full size
    EXPECT_NEAR(hop->getPositionY(), 200, 1e-3f);
    EXPECT_NEAR(pulse->getScale(), 1.0f, 1e-3f);
    // Another 0.5 s completes the 22nd pulse leg, and the even legs end at 0.9.
    seconds(0.5);
    EXPECT_NEAR(pulse->getScale(), 0.9f, 1e-3f);
}
