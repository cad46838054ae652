// Every scene with one of its pictures taken out of the resources, as happens while a game
// maker drops real art in: the scene still comes up, plays on with a gap where the picture
// was, answers the back key as it always does, and the engine names the missing file on
// the error stream once, however often the scene asks for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/services/FileUtils.h"
#include "menus/MainMenuScene.h"
#include "menus/MapScene.h"
#include "scenes/BabyScene.h"
#include "scenes/DiaperScene.h"
#include "scenes/DressUpScene.h"
#include "scenes/FoodScene.h"
#include "scenes/GeneralCheckupScene.h"
#include "scenes/PushBreatheScene.h"
#include "scenes/Scene911.h"
#include "support/SceneFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// What the back key does in the scene when nothing is missing.
enum class Back {
    StartsAgain,  // a new instance of the scene replaces it
    Stays,        // the scene goes on as it was
    AsksToQuit,   // the quit question comes up
    ClosesGame,   // the director ends
};

struct Case {
    const char* name;
    const char* picture;  // taken out of the resources
    std::function<Scene*()> make;
    const std::type_info* type;
    Back back;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

template <class T>
Case scene(const char* name, const char* picture, Back back) {
    return Case{name, picture, [] { return T::scene(); }, &typeid(T), back};
}

const Case kCases[] = {
    scene<MainMenuScene>("MainMenuPlayButton", "0_MainMenu/Play.png", Back::AsksToQuit),
    scene<MapScene>("MapBackground", "1_MapScene/bg.png", Back::ClosesGame),
    scene<FoodScene>("FeedingEye", "1_FoodScene/Eyes/eye.png", Back::Stays),
    scene<FoodScene>("FeedingTrayButton", "1_FoodScene/Tray/buttonDish.png", Back::Stays),
    scene<Scene911>("EmergencyCallBubble", "1_Scene911/SpeechBubbles.png", Back::StartsAgain),
    scene<GeneralCheckupScene>("ClinicTicker", "2_GeneralCheckupScene/Ticker/3.png", Back::StartsAgain),
    scene<PushBreatheScene>("LabourRoomNextButton", "UI/Next.png", Back::StartsAgain),
    scene<BabyScene>("NurseryPacifier", "4_BabyScene/Treatments/Pacifier/PacifierButton.png", Back::StartsAgain),
    scene<BabyScene>("NurseryHudMenuButton", "UI/Menu.png", Back::StartsAgain),
    scene<DiaperScene>("BabyRoomBottle", "4_DressupScene/feedDiaper/feeder.png", Back::StartsAgain),
    scene<DressUpScene>("DressUpToy", "4_DressupScene/Toy-Random/Toy.png", Back::StartsAgain),
    scene<DressUpScene>("DressUpTears", "4_DressupScene/Tears/l1.png", Back::StartsAgain),
};

// The resources as built, with pictures taken out on demand; error lines are collected.
class PictureGap : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        fs::copy(BRIMBLE_TEST_IMAGES, resources.path(), fs::copy_options::recursive);
        FileUtils::shared().setResourceRoot(resources.path());
        setLogSink([this](LogStream stream, const std::string& line) {
            if (stream == LogStream::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        setLogSink(nullptr);
        SceneFixture::TearDown();
    }
    void removePicture(const std::string& picture) { ASSERT_TRUE(fs::remove(resources.file(picture))) << picture; }

    static BaseScene* runningLayer() {
        Scene* scene = Director::shared().getRunningScene();
        if (!scene || scene->isTransition()) return nullptr;
        for (Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<BaseScene*>(child)) return layer;
        }
        return nullptr;
    }
    int errorsNaming(const std::string& picture) const {
        int n = 0;
        for (const std::string& line : errors) n += line.find(picture) != std::string::npos;
        return n;
    }

    TempDir resources;
    std::vector<std::string> errors;
};

class MissingPicture : public PictureGap, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        PictureGap::SetUp();
        removePicture(GetParam().picture);
    }
};

TEST_P(MissingPicture, SceneComesUpPlaysOnAndAnswersTheBackKey) {
    const Case& c = GetParam();
    runScene(c.make());
    BaseScene* layer = runningLayer();
    ASSERT_NE(layer, nullptr) << "an empty scene is shown in place of the game's";
    EXPECT_EQ(typeid(*layer), *c.type);
    seconds(3.0);
    EXPECT_EQ(runningLayer(), layer);
    EXPECT_EQ(errorsNaming(c.picture), 1) << "one error line names the missing picture";

    KeypadDispatcher::shared().dispatch(KeypadDispatcher::Key::Back);
    seconds(1.0);
    BaseScene* after = runningLayer();
    switch (c.back) {
        case Back::StartsAgain:
            ASSERT_NE(after, nullptr);
            EXPECT_NE(after, layer);
            EXPECT_EQ(typeid(*after), *c.type);
            break;
        case Back::Stays:
            EXPECT_EQ(after, layer);
            EXPECT_FALSE(Director::shared().isEnded());
            break;
        case Back::AsksToQuit:
            EXPECT_EQ(after, layer);
            EXPECT_TRUE(onScreen(sprite("PopUps/QuitBg.png")));
            break;
        case Back::ClosesGame: EXPECT_TRUE(Director::shared().isEnded()); break;
    }
    // However often the scenes asked for it, the picture was reported once.
    EXPECT_EQ(errorsNaming(c.picture), 1);
}

// A bar without its fill picture still counts the taps: the room can be finished.
TEST_F(PictureGap, LabourRoomWithoutItsFillPictureCanStillBeFinished) {
    removePicture("3_PushBreathScene/PushProgressBar/Fill.png");
    runScene(PushBreatheScene::scene());
    const char* pictures[] = {"3_PushBreathScene/BreatheButton.png", "3_PushBreathScene/PushButton.png"};
    for (int i = 0; i < 15; ++i) {
        tap(centreOf(button(pictures[i % 2])));
        seconds(0.6);
    }
    EXPECT_TRUE(onScreen(button("UI/Next.png")));
    EXPECT_EQ(errorsNaming("3_PushBreathScene/PushProgressBar/Fill.png"), 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, MissingPicture, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
