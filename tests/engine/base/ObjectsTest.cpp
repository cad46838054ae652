// Reference counting and the autorelease pool, the containers, the log's lines and the
// affine transforms' inverses.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

using namespace engine;

using Objects = EngineFixture;

TEST_F(Objects, AutoreleasedObjectDiesAtFrameEndUnlessRetained) {
    Node* kept = Node::create();
    kept->retain();
    Node::create();
    EXPECT_EQ(Object::liveCount(), liveAtStart_ + 2);
    frames(1);
    EXPECT_EQ(Object::liveCount(), liveAtStart_ + 1);
    kept->release();
    EXPECT_EQ(Object::liveCount(), liveAtStart_);
}

TEST_F(Objects, ContainersRetainWhatTheyHoldAndKeepOrder) {
    Array* list = Array::create();
    list->retain();
    list->addObject(String::create("a"));
    list->addObject(Integer::create(7));
    Dictionary* dict = Dictionary::create();
    dict->retain();
    dict->setObject(String::create("x"), "k2");
    dict->setObject(String::create("y"), "k1");
    dict->setObject(String::create("z"), "k2");
    frames(1);
    ASSERT_EQ(list->count(), 2u);
    EXPECT_EQ(list->at<String>(0)->text(), "a");
    EXPECT_EQ(list->at<Integer>(1)->value(), 7);
    EXPECT_EQ(list->objectAtIndex(2), nullptr);
    EXPECT_EQ(dict->get<String>("k2")->text(), "z");
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"k2", "k1"}));
    list->release();
    dict->release();
    EXPECT_EQ(Object::liveCount(), liveAtStart_);
}

// Keys removed from the middle leave the others where they were, found and in order; a key
// set again after its removal goes to the end.
TEST_F(Objects, DictionaryKeepsItsOrderAndLookupsThroughRemovals) {
    Dictionary* dict = Dictionary::create();
    for (int i = 0; i < 50; ++i) dict->setObject(Integer::create(i), "key" + std::to_string(i));
    for (int i = 0; i < 50; i += 3) dict->removeObjectForKey("key" + std::to_string(i));
    dict->removeObjectForKey("absent");
    dict->setObject(Integer::create(100), "key0");
    dict->setObject(Integer::create(101), "key1");  // replaced where it stands
    std::vector<std::string> expected;
    for (int i = 1; i < 50; ++i)
        if (i % 3 != 0) expected.push_back("key" + std::to_string(i));
    expected.push_back("key0");
    EXPECT_EQ(dict->allKeys(), expected);
    EXPECT_EQ(dict->count(), expected.size());
    for (int i = 2; i < 50; ++i) {
        Integer* value = dict->get<Integer>("key" + std::to_string(i));
        if (i % 3 == 0) {
            EXPECT_EQ(value, nullptr) << i;
        } else {
            ASSERT_NE(value, nullptr) << i;
            EXPECT_EQ(value->value(), i);
        }
    }
    EXPECT_EQ(dict->get<Integer>("key0")->value(), 100);
    EXPECT_EQ(dict->get<Integer>("key1")->value(), 101);
    dict->setObject(nullptr, "key1");
    EXPECT_EQ(dict->objectForKey("key1"), nullptr);
    EXPECT_EQ(dict->allKeys().front(), "key2");
}

// Lines come out exactly as printf would write them, whichever way they are formatted
// (the common %s/%d/%i lines take a shortcut; widths, precisions and others do not), long
// ones included, and a sink that logs from inside itself does not garble the line it got.
TEST(Log, LinesReadAsPrintfWouldWriteThem) {
    std::vector<std::string> lines;
    setLogSink([&](LogStream, const std::string& line) { lines.push_back(line); });
    const std::string longText(700, 'x');
    logf("SDK::id: %d, Placement Tag: %s", 7, "at_launch");
    logf("SDK::Network id: %i | Name: %s | Priority : %d | Type: %s", -3, "ADMOB", INT_MIN, "");
    logf("100%% sure %s%d", "of", INT_MAX);
    logf("%s", longText.c_str());
    logf("%5d|%-4s|%.2f|%zu|%x", 42, "ab", 3.14159, std::size_t(9), 255u);
    logf("no conversions at all");
    bool nested = false;
    setLogSink([&](LogStream, const std::string& line) {
        if (!nested) {
            nested = true;
            logf("inner %s", "line");
        }
        lines.push_back(line);
    });
    logf("outer %d", 1);
    setLogSink(nullptr);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%5d|%-4s|%.2f|%zu|%x", 42, "ab", 3.14159, std::size_t(9), 255u);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "SDK::id: 7, Placement Tag: at_launch",
                         "SDK::Network id: -3 | Name: ADMOB | Priority : " + std::to_string(INT_MIN) + " | Type: ",
                         "100% sure of" + std::to_string(INT_MAX),
                         longText,
                         expected,
                         "no conversions at all",
                         "inner line",
                         "outer 1",
                     }));
}

TEST(Transforms, OnlyARegularTransformHasAnInverse) {
    const AffineTransform placed = AffineTransform::translation(30, -20) * AffineTransform::rotationClockwise(30) *
                                   AffineTransform::scaling(2, 0.5f);
    const auto back = placed.inverted();
    ASSERT_TRUE(back.has_value());
    expectNear(back->apply(placed.apply(Vec2(7, 11))), Vec2(7, 11));

    AffineTransform shear;  // maps the plane onto the line y = x
    shear.a = 1, shear.b = 1, shear.c = 1, shear.d = 1;
    const struct {
        const char* name;
        AffineTransform t;
    } singular[] = {
        {"scale 0", AffineTransform::scaling(0, 0)},
        {"flat on x", AffineTransform::scaling(0, 3)},
        {"flat on y", AffineTransform::translation(5, 5) * AffineTransform::scaling(2, 0)},
        {"onto a line", shear},
        // Not quite 0, but too small to undo in floats.
        {"scale 1e-25, the determinant underflows", AffineTransform::scaling(1e-25f, 1e-25f)},
        {"scale 1e-39 on x, the inverse overflows", AffineTransform::scaling(1e-39f, 1)},
    };
    for (const auto& c : singular) EXPECT_FALSE(c.t.inverted().has_value()) << c.name;
}
