// Walking UTF-8 text one code point at a time, as the font code lays out and draws it.
// Malformed input never stops the walk: each bad byte reads as one U+FFFD.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the sequence that starts at byte `i` of `s` (i < s.size()) and moves `i` past
// it; a malformed or truncated sequence yields kReplacementCharacter and moves one byte.
char32_t nextCodepoint(const std::string& s, std::size_t& i);

}  // namespace engine
