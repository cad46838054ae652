// Particle systems from description files: reading the description, emitting for the
// duration, stopping, resetting, removing themselves, and what they draw.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Random.h"
#include "engine/common/DrawList.h"
#include "engine/common/Texture.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/PropertyList.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Wraps a body in the XML header, doctype and outer dict. The body goes in as it stands, without
// escaping, so callers write their own entities and can also pass broken markup on purpose.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n" +
           body + "</dict>\n</plist>\n";
}

class Particles : public EngineFixture {
protected:
    // The base SetUp runs first because the rest uses the engine. The fixed seed gives each run
    // the same random sequence, and the writable path has to point into dir_ before describe()
    // builds a path from it.
    void SetUp() override {
        EngineFixture::SetUp();
        setRandomSeed(7);
        FileUtils::shared().setWritablePath(dir_.path());
        scene_ = Scene::create();
        runScene(scene_);
    }
    // A description in the writable directory; returns its full path.
    std::string describe(const std::string& name, const std::string& body) {
        dir_.write(name, plist(body));
        return FileUtils::shared().getWritablePath() + name;
    }
    // Builds the draw list of the whole running scene afresh and counts the entries that match
    // both the node and the kind. Each comparison adds 0 or 1, so two systems in one scene can be
    // counted apart.
    std::size_t commandsOf(const Node* node, DrawCommand::Kind kind) {
        DrawList list;
        Director::shared().buildDrawList(list);
        std::size_t n = 0;
        for (const auto& c : list.commands()) n += c.node == node && c.kind == kind;
        return n;
    }

    // googletest makes a new fixture object for each test, so descriptions written by one test do
    // not share a directory object with the next.
    TempDir dir_;
    Scene* scene_ = nullptr;
};

// Emits for 0.5 s at 40 a second, about 20 particles in all, so the maximum of 50 is never what
// limits it. The last ones are born near 0.5 s and are gone by about 0.75 s; the waits in the
// tests below are chosen around these two times.
const char* const kBurst =
    "<key>maxParticles</key><integer>50</integer>\n"
    "<key>duration</key><real>0.5</real>\n"
    "<key>emissionRate</key><real>40</real>\n"
    "<key>particleLifespan</key><real>0.25</real>\n"
    "<key>speed</key><real>30</real>\n";

TEST(PropertyLists, ReadsPlainValuesAndSkipsNestedOnes) {
    const auto list =
        PropertyList::parse(plist("<key>name</key><string>a &lt;b&gt; &amp; c</string>\n"
                                  "<!-- a comment -->\n"
                                  "<key>rate</key><real>12.5</real>\n"
                                  "<key>count</key><integer>-3</integer>\n"
                                  "<key>on</key><true/>\n"
                                  "<key>off</key><false/>\n"
                                  "<key>empty</key><string/>\n"
                                  "<key>nested</key><dict><key>x</key><array><real>1</real><dict/></array></dict>\n"
                                  "<key>blob</key><data>AAAA</data>\n"));
    // An assertion rather than an expectation, since the lines below dereference the result.
    ASSERT_TRUE(list);
    EXPECT_EQ(list->text("name"), "a <b> & c");
    EXPECT_DOUBLE_EQ(list->number("rate"), 12.5);
    EXPECT_DOUBLE_EQ(list->number("count"), -3);
    // Booleans are read through number(), as 1 and 0.
    EXPECT_DOUBLE_EQ(list->number("on"), 1);
    EXPECT_DOUBLE_EQ(list->number("off"), 0);
    EXPECT_TRUE(list->has("empty"));
    // A present but empty string wins over the fallback; the fallback is for keys that cannot give
    // a text.
    EXPECT_EQ(list->text("empty", "x"), "");
    // A nested value is dropped together with its key, and its inner keys and closing tags must
    // not end the outer dict early.
    EXPECT_FALSE(list->has("nested"));
    EXPECT_DOUBLE_EQ(list->number("missing", 4), 4);
    // The key exists but holds a number, and text() does not convert it: the caller gets the
    // fallback.
    EXPECT_EQ(list->text("rate", "fallback"), "fallback");
}

TEST(PropertyLists, RefusesBrokenDocuments) {
    // Each text breaks one thing. The cases built with plist() have a sound wrapper, so the
    // refusal comes from the body, or in the last case from an element after the root.
    for (const std::string& text : {
             std::string(""),
             std::string("not xml at all"),
             std::string("<plist><array></array></plist>"),
             plist("<key>a</key>"),                                  // key without a value
             plist("<key>a</key><real>twelve</real>"),               // not a number
             plist("<key>a</key><real>nan</real>"),                  // not a finite number
             plist("<key>a</key><string>unclosed"),                  // element never closed
             plist("<key>a</key><real>1</real><key>b</key><dict>"),  // nested never closed
             plist("<real>1</real>"),                                // value without a key
             plist("<key>a</key><string>&bogus;</string>"),          // unknown entity
             plist("") + "<trailing/>",
         }) {
        // Adds the text to any failure message, as the loop would otherwise not tell which case
        // failed.
        SCOPED_TRACE(text);
        EXPECT_FALSE(PropertyList::parse(text));
    }
    // The counterpart to the refusals: a bare dict with no header, doctype or plist element is
    // accepted.
    EXPECT_TRUE(PropertyList::parse("<dict><key>a</key><real>1</real></dict>"));
}

TEST_F(Particles, MissingOrBrokenDescriptionGivesNull) {
    EXPECT_EQ(ParticleSystem::create("Particles/nothere.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create(describe("broken.plist", "<key>maxParticles</key>")), nullptr);
    // The name says plist but the bytes are the PNG signature, so create() has to fail on the
    // content. The length is given explicitly to write exactly these 8 bytes.
    dir_.write("picture.plist", std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(ParticleSystem::create(FileUtils::shared().getWritablePath() + "picture.plist"), nullptr);
}

TEST_F(Particles, GeneratedDescriptionEmitsForEver) {
    ParticleSystem* system = ParticleSystem::create("test/sparkle.plist");
    ASSERT_NE(system, nullptr);
    // A duration of -1 means no end, which is why the system is still active after ten seconds
    // below.
    EXPECT_EQ(system->getDuration(), -1);
    EXPECT_EQ(system->getTotalParticles(), 40);
    scene_->addChild(system);
    seconds(10);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_LE(system->getParticleCount(), 40u);
}

TEST_F(Particles, EmitsUntilItsDurationThenParticlesDieOut) {
    ParticleSystem* system = ParticleSystem::create(describe("burst.plist", kBurst));
    ASSERT_NE(system, nullptr);
    scene_->addChild(system);
    seconds(0.25);
    EXPECT_TRUE(system->isActive());
    // 40 a second living 0.25 s: about ten alive at a time.
    EXPECT_GE(system->getParticleCount(), 8u);
    // The margin of two either way leaves room for births and deaths falling on whole frames.
    EXPECT_LE(system->getParticleCount(), 12u);
    // Now at 0.55 s, just past the duration of 0.5 s.
    seconds(0.3);
    EXPECT_FALSE(system->isActive());
    // Now at 0.85 s, past the 0.75 s at which the last particle's life ends.
    seconds(0.3);
    EXPECT_EQ(system->getParticleCount(), 0u);
    // Without auto-remove it stays where it is.
    EXPECT_EQ(system->getParent(), scene_);
}

TEST_F(Particles, AutoRemoveLeavesTheParentOnceFinished) {
    ParticleSystem* system = ParticleSystem::create(describe("burst.plist", kBurst));
    system->setAutoRemoveOnFinish(true);
    scene_->addChild(system);
    // Emission ended at 0.5 s, but particles born after about 0.35 s are still alive at 0.6 s.
    // Removal waits for them, not just for the end of emission.
    seconds(0.6);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(scene_->getChildrenCount(), 1u);  // still has live particles
    seconds(0.5);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    // The scene's reference was the last one, so removal destroys the system. The pointer must not
    // be used from here on, and the checks go through the scene.
    EXPECT_EQ(Object::liveCount(), liveAtStart_ + 1);  // only the scene
}

TEST_F(Particles, SetDurationOverridesTheDescription) {
    ParticleSystem* system = ParticleSystem::create("test/sparkle.plist");
    // Replaces the endless -1 of the description before the first frame runs.
    system->setDuration(0.2f);
    system->setAutoRemoveOnFinish(true);
    scene_->addChild(system);
    seconds(0.3);
    EXPECT_FALSE(system->isActive());
    // Gives the particles already emitted time to die, which auto-remove waits for.
    seconds(2);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(Particles, StopAndResetSwitchEmission) {
    ParticleSystem* system = ParticleSystem::create("test/sparkle.plist");
    scene_->addChild(system);
    // Stopped before any frame has run, so nothing is ever emitted and the count after a second is
    // 0.
    system->stopSystem();
    seconds(1);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->resetSystem();
    seconds(0.2);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
    system->stopSystem();
    // After a stop the count can fall as particles die but cannot rise, hence the comparison with
    // "at most" rather than "equal".
    const std::size_t left = system->getParticleCount();
    frames(1);
    EXPECT_LE(system->getParticleCount(), left);  // no new ones
}

TEST_F(Particles, DrawsOneCommandPerLiveParticle) {
    ParticleSystem* plain = ParticleSystem::create(describe("burst.plist", kBurst));
    scene_->addChild(plain);
    ParticleSystem* textured = ParticleSystem::create(
        describe("textured.plist", std::string(kBurst) + "<key>textureFileName</key><string>test/spark.png</string>\n"
                                                         "<key>blendFuncSource</key><integer>770</integer>\n"
                                                         "<key>blendFuncDestination</key><integer>1</integer>\n"));
    ASSERT_NE(textured, nullptr);
    ASSERT_NE(textured->getTexture(), nullptr);
    EXPECT_EQ(textured->getTexture()->getPixelsWide(), 8);
    // The numbers 770 and 1 from the description come back as SrcAlpha and One.
    EXPECT_EQ(textured->getBlendFunc(), (BlendFunc{BlendFactor::SrcAlpha, BlendFactor::One}));
    scene_->addChild(textured);
    // Shorter than both the duration and the lifespan, so both systems are still emitting and hold
    // about eight particles each.
    seconds(0.2);
    ASSERT_GT(plain->getParticleCount(), 0u);
    // Without a texture a particle is a Solid command, with one a Quad.
    EXPECT_EQ(commandsOf(plain, DrawCommand::Kind::Solid), plain->getParticleCount());
    EXPECT_EQ(commandsOf(textured, DrawCommand::Kind::Quad), textured->getParticleCount());
}

// Unlike a broken description, a picture that cannot be found does not make create() fail; the
// texture is just left null.
TEST_F(Particles, MissingTextureDrawsPlainSquares) {
    ParticleSystem* system = ParticleSystem::create(
        describe("lost.plist", std::string(kBurst) + "<key>textureFileName</key><string>nothere.png</string>\n"));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTexture(), nullptr);
}

// 1e12 does not fit a 32-bit int, so it has to be limited before it is converted. At 1e30 a second
// the particles due in a single frame are beyond counting, so emission must stop at the maximum.
// With a lifespan of 100 s none die within three frames, so the limit alone keeps the count down.
TEST_F(Particles, HugeNumbersInTheDescriptionAreBounded) {
    ParticleSystem* system = ParticleSystem::create(
        describe("huge.plist",
                 "<key>maxParticles</key><real>1e12</real><key>emissionRate</key><real>1e30</real>"
                 "<key>particleLifespan</key><real>100</real>"));
    ASSERT_NE(system, nullptr);
    EXPECT_LE(system->getTotalParticles(), 10000);
    scene_->addChild(system);
    frames(3);
    EXPECT_LE(system->getParticleCount(), 10000u);
}

}  // namespace
