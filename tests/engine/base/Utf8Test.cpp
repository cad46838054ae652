// Walking UTF-8 one code point at a time, as labels measure and draw their text: every
// well-formed sequence gives its code point, and every malformed byte gives one U+FFFD
// and the walk carries on with the next byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Utf8.h"

using namespace engine;

namespace {

std::vector<char32_t> codepoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) out.push_back(nextCodepoint(text, i));
    return out;
}

struct Utf8Case {
    const char* what;
    std::string text;
    std::vector<char32_t> expected;
};

}  // namespace

TEST(Utf8, EachSequenceGivesItsCodepointAndEachBadByteOneReplacement) {
    const char32_t bad = kReplacementCharacter;
    const std::vector<Utf8Case> cases = {
        {"ascii", "Hi!", {U'H', U'i', U'!'}},
        {"two bytes", "caf\xC3\xA9", {U'c', U'a', U'f', 0xE9}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes", "\xF0\x9F\x98\x80!", {0x1F600, U'!'}},
        {"lone continuation byte", "a\x80z", {U'a', bad, U'z'}},
        {"invalid lead byte",
         "\xFF"
         "a",
         {bad, U'a'}},
        {"bad continuation resumes at the next byte",
         "\xC3"
         "A",
         {bad, U'A'}},
        {"truncated at the end", "ok\xE2\x82", {U'o', U'k', bad, bad}},
        {"empty", "", {}},
    };
    for (const Utf8Case& c : cases) EXPECT_EQ(codepoints(c.text), c.expected) << c.what;
}
