// Label metrics and layout: DejaVu Sans through FreeType, and the fallback metric.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class LabelTest : public EngineFixture {
protected:
    // The font root and the default font are static settings shared by all labels, so each test
    // puts them back for the next one.
    void TearDown() override {
        Label::setFontRoot("");
        Label::setDefaultFontPath(BRIMBLE_DEFAULT_FONT);
        // dir stays empty unless makeRoot ran.
        if (!dir.empty()) fs::remove_all(dir);
        EngineFixture::TearDown();
    }
    // A resource root holding the given files (copied fonts or junk).
    void makeRoot() {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("brimble-label-" + std::to_string(::getpid()));
        fs::create_directories(dir / "fonts");
        Label::setFontRoot(dir.string());
    }
    // Labels without any font: the fallback metric (advance 0.6 x size, line 1.2 x size).
    static void useNoFont() { Label::setDefaultFontPath(""); }

    fs::path dir;
};

std::vector<std::string> texts(const Label* label) {
    std::vector<std::string> out;
    for (const auto& line : label->getLines()) out.push_back(line.text);
    return out;
}

}  // namespace

TEST_F(LabelTest, MissingFontFallsBackToDejaVuWithProportionalMetrics) {
    Label* narrow = Label::create("iiii", "fonts/NotPacked.ttf", 20);
    Label* wide = Label::create("WWWW", "fonts/NotPacked.ttf", 20);
    EXPECT_EQ(narrow->getFontPath(), BRIMBLE_DEFAULT_FONT);
    // Tells a proportional font from the fallback metric, in which four characters have the same
    // width whatever they are.
    EXPECT_LT(narrow->getContentSize().width * 2, wide->getContentSize().width);
    // DejaVu Sans: 2384 units of line height per 2048-unit em.
    EXPECT_NEAR(narrow->getLineHeight(), 20 * 2384.0f / 2048.0f, 0.01f);
    EXPECT_FLOAT_EQ(narrow->getContentSize().height, narrow->getLineHeight());
    // Linear in the size.
    const float at20 = wide->getContentSize().width;
    wide->setFontSize(40);
    EXPECT_NEAR(wide->getContentSize().width, 2 * at20, 0.01f);
}

TEST_F(LabelTest, WithoutAnyFontUsesTheFallbackMetric) {
    useNoFont();
    Label* label = Label::create("Hello", "Arial", 10);
    EXPECT_EQ(label->getFontPath(), "");
    // 5 characters * 0.6 * 10 = 30 wide and 1.2 * 10 = 12 high.
    EXPECT_EQ(label->getContentSize(), Size(30, 12));
    // Multi-byte characters count once each.
    label->setString("\xC3\xA9t\xC3\xA9");
    // The string is five bytes but three characters, 3 * 6 = 18; counting bytes would give 30.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 18);
}

TEST_F(LabelTest, RelativeFontsResolveThroughTheRootAndJunkFallsBack) {
    makeRoot();
    fs::copy_file(BRIMBLE_DEFAULT_FONT, dir / "fonts" / "Vani.ttf");
    std::ofstream(dir / "fonts" / "Broken.ttf") << "not a font";
    // With no default font, an unusable file shows as an empty path instead of being replaced by
    // the default.
    useNoFont();
    EXPECT_EQ(Label::create("a", "fonts/Vani.ttf", 12)->getFontPath(), (dir / "fonts" / "Vani.ttf").string());
    EXPECT_EQ(Label::create("a", "fonts/Broken.ttf", 12)->getFontPath(), "");
    EXPECT_EQ(Label::create("a", "fonts/Missing.ttf", 12)->getFontPath(), "");
    // An absolute path is used as given.
    EXPECT_EQ(Label::create("a", BRIMBLE_DEFAULT_FONT, 12)->getFontPath(), BRIMBLE_DEFAULT_FONT);
}

TEST_F(LabelTest, WrapsWordByWordToTheBoxWidth) {
    useNoFont();  // size 10: 6 points a character, 12 a line
    struct Case {
        const char* text;
        float boxWidth;
        std::vector<std::string> lines;
    };
    // "one two" takes 7 * 6 = 42 and fits, while all 13 characters need 78. A word wider than the
    // box, such as verylongword with 72 in 30, gets a line of its own and is not split. Runs of
    // spaces shrink to one, a newline breaks the line even where there is room, and empty text has
    // no lines.
    const Case cases[] = {
        {"one two three", 45, {"one two", "three"}},
        {"one two three", 48, {"one two", "three"}},
        {"one two three", 500, {"one two three"}},
        {"a verylongword b", 30, {"a", "verylongword", "b"}},
        {"first\nsecond line", 60, {"first", "second", "line"}},
        {"  spaced   out  ", 100, {"spaced out"}},
        {"", 100, {}},
    };
    for (const Case& c : cases) {
        Label* label = Label::create(c.text, "", 10, Size(c.boxWidth, 0));
        EXPECT_EQ(texts(label), c.lines) << c.text;
        // The width is the box's even when the text is narrower. The box height of 0 leaves the
        // height to the lines, 12 for each, and so 0 for empty text.
        EXPECT_EQ(label->getContentSize(), Size(c.boxWidth, 12.0f * c.lines.size())) << c.text;
    }
}

TEST_F(LabelTest, WithoutABoxKeepsLinesAndMeasuresTheWidest) {
    useNoFont();
    Label* label = Label::create("ab\nabcd", "", 10);
    EXPECT_EQ(texts(label), (std::vector<std::string>{"ab", "abcd"}));
    EXPECT_FLOAT_EQ(label->getLines()[0].width, 12);
    // The widest line gives 4 * 6 = 24, and two lines of 12 give the height.
    EXPECT_EQ(label->getContentSize(), Size(24, 24));
    label->setString("abcdef");
    EXPECT_EQ(label->getContentSize(), Size(36, 12));
    EXPECT_EQ(label->getString(), "abcdef");
}

TEST_F(LabelTest, AlignmentPlacesLinesInTheBox) {
    useNoFont();
    struct Case {
        HAlign h;
        VAlign v;
        Vec2 origin;  // of the single line "ab" (12 x 12) in a 100 x 60 box
    };
    // Origins are bottom-left corners with y upwards. Top gives 60 - 12 = 48 and vertical centre
    // (60 - 12) / 2 = 24; horizontal centre gives (100 - 12) / 2 = 44 and right 100 - 12 = 88.
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, {0, 48}},
        {HAlign::Center, VAlign::Top, {44, 48}},
        {HAlign::Right, VAlign::Center, {88, 24}},
        {HAlign::Center, VAlign::Bottom, {44, 0}},
    };
    for (const Case& c : cases) {
        Label* label = Label::create("ab", "", 10, Size(100, 60), c.h, c.v);
        ASSERT_EQ(label->getLines().size(), 1u);
        EXPECT_EQ(label->getLines()[0].origin, c.origin);
        EXPECT_EQ(label->getContentSize(), Size(100, 60));
    }
}
