// Text between the library's UTF-8 and Java's UTF-16, without a JVM: what Java would see
// of the library's text, and what the library reads of Java's, ill-formed input included.
#include <gtest/gtest.h>

#include <string>

#include "engine/host/JavaText.h"

using namespace engine;

namespace {
const std::string kFFFD = "\xEF\xBF\xBD";
}

TEST(JavaText, WellFormedTextCrossesBothWaysUnchanged) {
    // The text with a NUL is built with its length, 3: from the bare literal both strings would
    // stop at the zero and the case would test only "a".
    const struct {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"empty", "", u""},
        {"ASCII", "com.example.smile", u"com.example.smile"},
        {"accents", "caf\xC3\xA9", u"caf\u00e9"},
        {"three bytes", "\xE2\x9C\x93 ok", u"\u2713 ok"},
        {"emoji", "Title \xF0\x9F\x98\x80", u"Title \U0001F600"},
        {"last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.name;
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.name;
    }
}

// A sequence cut short counts as one part as long as its bytes could still begin a character, so
// F0 9F 98 gives one U+FFFD. In E0 80 AF the second byte already cannot follow E0, so each of the
// three bytes is replaced on its own.
TEST(JavaText, EachIllFormedPartOfUtf8BecomesOneReplacement) {
    const struct {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"cut short before a letter", "\xF0\x9F\x98z", u"\uFFFDz"},
        {"cut short at the end", "z\xE2\x9C", u"z\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"never UTF-8", "\xFF\xFE", u"\uFFFD\uFFFD"},
        {"broken, then whole", "\xE2\xF0\x9F\x98\x80", u"\uFFFD\U0001F600"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.name;
}

TEST(JavaText, UnpairedSurrogatesFromJavaBecomeReplacements) {
    const struct {
        const char* name;
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        {"high alone", std::u16string(u"x") + char16_t(0xD83D) + u"y", "x" + kFFFD + "y"},
        {"low alone", std::u16string(u"x") + char16_t(0xDE00), "x" + kFFFD},
        {"high at the end", std::u16string(u"x") + char16_t(0xD83D), "x" + kFFFD},
        {"two highs, then a pair", std::u16string({char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}),
         kFFFD + "\xF0\x9F\x98\x80"},
        {"low before high", std::u16string({char16_t(0xDE00), char16_t(0xD83D)}), kFFFD + kFFFD},
    };
    for (const auto& c : cases) EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.name;
}
