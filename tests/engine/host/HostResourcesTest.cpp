// Resources from the host's package: with the host's resource method installed, every
// picture, text, particle description, font and sound's length is read through it by its resource name
// (the resource folder on disk is not looked at), with the same refusals and limits as
// files; a resource the package lacks is the usual one line and no crash; the writable
// directory's own files are still read from disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/host/HostResources.h"
#include "engine/host/NativeHost.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Audio.h"
#include "engine/services/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr const char* kResources = "org/brimble/game/GameResources";
constexpr const char* kRead = "(Ljava/lang/String;)[B";

std::vector<unsigned char> bytesOf(const std::string& path) {
    const std::string text = TempDir::read(path);
    return std::vector<unsigned char>(text.begin(), text.end());
}

std::string generated(const std::string& name) { return std::string(BRIMBLE_TEST_IMAGES) + "/" + name; }

// A package holding some of the generated resources under their names, as a phone's
// asset manager would serve them; every name asked for is kept.
class HostResourcesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Nothing is on disk where the resources would be.
        FileUtils::shared().setResourceRoot(emptyRoot_.path());
        FileUtils::shared().setWritablePath(writable_.path());
        auto owned = std::make_unique<NativeHost>();
        host = owned.get();
        host->setBytesHandler(kResources, "read", kRead, [this](const HostArgs& args) {
            const std::string name = std::get<std::string>(args.at(0));
            asked.push_back(name);
            const auto found = package.find(name);
            return found == package.end() ? std::optional<std::vector<unsigned char>>() : found->second;
        });
        Host::install(std::move(owned));
        setLogSink([this](LogStream, const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        HostResources::uninstall();
        Label::setDefaultFontPath(BRIMBLE_DEFAULT_FONT);
        Host::install(std::make_unique<NativeHost>());
        EngineFixture::TearDown();
    }
    void pack(const std::string& name) { package[name] = bytesOf(generated(name)); }
    int linesSaying(const std::string& line) const {
        int n = 0;
        for (const std::string& l : logged) n += l == line;
        return n;
    }

    TempDir emptyRoot_, writable_;
    NativeHost* host = nullptr;
    std::map<std::string, std::vector<unsigned char>> package;
    std::vector<std::string> asked;
    std::vector<std::string> logged;
};

TEST_F(HostResourcesTest, PicturesTextAndParticlesComeFromThePackageByName) {
    pack("test/red_100x50.png");
    pack("test/spark.png");
    // A description whose picture lies beside it.
    std::string description = TempDir::read(generated("test/sparkle.plist"));
    description.replace(description.find("<dict>"), 6, "<dict><key>textureFileName</key><string>spark.png</string>");
    package["test/sparkle.plist"] = std::vector<unsigned char>(description.begin(), description.end());
    package["SampleJson.txt"] = {'{', '}'};
    ASSERT_TRUE(HostResources::install());

    Sprite* sprite = Sprite::create("test/red_100x50.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(100, 50));
    EXPECT_EQ(FileUtils::shared().getStringFromFile("SampleJson.txt"), std::optional<std::string>("{}"));
    ParticleSystem* sparkle = ParticleSystem::create("test/sparkle.plist");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_NE(sparkle->getTexture(), nullptr);
    EXPECT_TRUE(FileUtils::shared().isFileExist("test/spark.png"));
    EXPECT_EQ(FileUtils::shared().fullPathForFilename("test/spark.png"), "") << "a packed resource has no path";
    EXPECT_TRUE(logged.empty()) << logged.front();
    for (const char* name : {"test/red_100x50.png", "SampleJson.txt", "test/sparkle.plist", "test/spark.png"})
        EXPECT_NE(std::find(asked.begin(), asked.end(), name), asked.end()) << name;
}

TEST_F(HostResourcesTest, AResourceThePackageLacksIsOneLineAndTheSceneGoesOn) {
    ASSERT_TRUE(HostResources::install());
    EXPECT_EQ(Sprite::create("1_FoodScene/nothing.png"), nullptr);
    EXPECT_EQ(TextureCache::shared().addImage("1_FoodScene/nothing.png"), nullptr);
    EXPECT_EQ(linesSaying("engine: missing picture 1_FoodScene/nothing.png"), 1);
    EXPECT_EQ(ParticleSystem::create("Particles/none.plist"), nullptr);
    EXPECT_EQ(linesSaying("engine: missing file Particles/none.plist"), 1);
    EXPECT_FALSE(FileUtils::shared().getStringFromFile("SampleJson.txt"));
}

// The package is asked only for names that stay inside it, and what it answers is held to
// the same size limit as a file.
TEST_F(HostResourcesTest, UnsafeNamesNeverReachTheHostAndOversizedAnswersAreRefused) {
    ASSERT_TRUE(HostResources::install());
    for (const char* name : {"../settings.dat", "UI/../../x.png", ""})
        EXPECT_FALSE(FileUtils::shared().readFileData(name)) << name;
    EXPECT_TRUE(asked.empty());

    package["big.txt"] = std::vector<unsigned char>(FileUtils::kMaxFileBytes + 1, 'x');
    package["limit.txt"] = std::vector<unsigned char>(FileUtils::kMaxFileBytes, 'x');
    EXPECT_FALSE(FileUtils::shared().readFileData("big.txt"));
    const auto atLimit = FileUtils::shared().readFileData("limit.txt");
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->size(), FileUtils::kMaxFileBytes);
}

// Settings, the cache and the icons live in the writable folder, on disk, and are read
// back by full path whatever the resources come from.
TEST_F(HostResourcesTest, TheWritableFoldersFilesAreStillReadFromDisk) {
    ASSERT_TRUE(HostResources::install());
    writable_.write("ads.data", "cached");
    EXPECT_EQ(FileUtils::shared().getStringFromFile(writable_.file("ads.data")), std::optional<std::string>("cached"));
    EXPECT_TRUE(asked.empty());
}

// The audio player learns how long a one-shot sounds from the package, asking once per
// sound however often it plays, so the effect is known to be playing until its end.
TEST_F(HostResourcesTest, AOneShotsLengthComesFromThePackageOnce) {
    pack("Sounds/SFX/Phone_Answer.wav");
    ASSERT_TRUE(HostResources::install());
    Audio& audio = Audio::shared();
    const unsigned first = audio.playEffect("Sounds/SFX/Phone_Answer.wav");
    const unsigned second = audio.playEffect("Sounds/SFX/Phone_Answer.wav");
    ASSERT_EQ(audio.effects().count(first), 1u);
    EXPECT_NEAR(audio.effects().at(second).remaining, 0.3, 1e-3);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "Sounds/SFX/Phone_Answer.wav"), 1);
    frames(20);
    EXPECT_EQ(audio.effects().count(first), 0u) << "it ends after its length";
    audio.unloadEffect("Sounds/SFX/Phone_Answer.wav");
}

TEST_F(HostResourcesTest, WithoutTheHostsMethodResourcesStayFilesUnderTheRoot) {
    Host::install(std::make_unique<NativeHost>());
    EXPECT_FALSE(HostResources::install());
    EXPECT_FALSE(FileUtils::shared().hasResourceReader());
    FileUtils::shared().setResourceRoot(BRIMBLE_TEST_IMAGES);
    EXPECT_NE(Sprite::create("test/red_100x50.png"), nullptr);
}

// A label's font packed with the game is read from the package; the font the host names
// as the default serves labels whose own font the package lacks; without either, the
// fallback metrics.
TEST_F(HostResourcesTest, FontsComeFromThePackageAndTheHostsFontIsTheDefault) {
    package["fonts/Packed.ttf"] = bytesOf(BRIMBLE_DEFAULT_FONT);
    package["fonts/Broken.ttf"] = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
    ASSERT_TRUE(HostResources::install());
    Label::setDefaultFontPath("");

    Label* packed = Label::create("Hello", "fonts/Packed.ttf", 20);
    EXPECT_EQ(packed->getFontPath(), "fonts/Packed.ttf");
    // DejaVu Sans: 2384 units of line height per 2048-unit em.
    EXPECT_NEAR(packed->getLineHeight(), 20 * 2384.0f / 2048.0f, 0.01f);
    EXPECT_EQ(Label::create("Hello", "fonts/Broken.ttf", 20)->getFontPath(), "");
    EXPECT_EQ(Label::create("Hello", "fonts/Missing.ttf", 10)->getContentSize(), Size(30, 12));

    Label::setDefaultFontPath("fonts/Packed.ttf");
    EXPECT_EQ(Label::create("Hello", "fonts/Missing.ttf", 20)->getFontPath(), "fonts/Packed.ttf");
    // A system font by full path is a file on disk.
    Label::setDefaultFontPath(BRIMBLE_DEFAULT_FONT);
    EXPECT_EQ(Label::create("Hello", "Arial", 20)->getFontPath(), BRIMBLE_DEFAULT_FONT);
}

}  // namespace
