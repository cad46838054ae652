/*
 * Converts text by decoding one code point at a time and encoding it again in the other form, with
 * U+FFFD put in for what cannot be decoded. The two JNI functions wrap these conversions: they
 * move whole UTF-16 arrays across and clear any exception before returning.
 */
#include "engine/host/JavaText.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/host/JavaException.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    // U+1F600 leaves 0xF600 here; its upper bits, 0x3D, give 0xD83D and its lower ten, 0x200, give
    // 0xDE00.
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC: four bits in the lead byte, then six in each of the other two.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The sequence a lead byte opens: how many continuation bytes follow, the range the
// first of them must lie in (which rules out overlong forms, surrogates and code points
// past U+10FFFF), and the lead's payload bits. False for a byte that opens nothing.
bool sequenceOf(std::uint8_t lead, int& continuations, std::uint8_t& low, std::uint8_t& high, char32_t& bits) {
    low = 0x80;
    high = 0xBF;
    // C0 and C1 could only open overlong forms, and F5 and above would pass U+10FFFF, so these
    // fall to the last branch along with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
        bits = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        bits = lead & 0x0F;
        // Below A0 the value would fit in two bytes; after ED, above 9F, it would be a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        bits = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: one to three bytes give at most one unit, and four bytes give at most
    // two.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int continuations = 0;
        std::uint8_t low = 0, high = 0;
        char32_t c = 0;
        if (!sequenceOf(lead, continuations, low, high, c)) {
            appendUtf16(out, kReplacement);
            ++i;
            continue;
        }
        // A broken sequence is replaced up to the byte that broke it, which then starts
        // afresh: one replacement per maximal ill-formed part.
        size_t at = i + 1;
        bool whole = true;
        for (int k = 0; k < continuations; ++k, ++at) {
            const auto byte = at < text.size() ? static_cast<std::uint8_t>(text[at]) : 0;
            // Only the first continuation byte has the narrowed range. In E2 82 41, 82 fits but 41
            // does not, so E2 82 gives one U+FFFD and 41 is read next as "A".
            if (at >= text.size() || byte < (k == 0 ? low : 0x80) || byte > (k == 0 ? high : 0xBF)) {
                whole = false;
                break;
            }
            c = (c << 6) | (byte & 0x3F);
        }
        appendUtf16(out, whole ? c : kReplacement);
        // At least i + 1 even when the first continuation byte fails, so the loop moves forward on
        // broken input.
        i = at;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // Only a starting size: a unit can need up to three bytes, and the string grows as needed.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        char32_t c = unit;
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A pair needs a high half first and a low half right after it; a low half on its own,
            // or a high half at the end, is unpaired.
            const bool paired = unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
            if (paired) {
                c = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                // The low half is used up with the high one; without this step it would be read
                // again as unpaired.
                ++i;
            } else {
                c = kReplacement;
            }
        }
        appendUtf8(out, c);
    }
    return out;
}

std::optional<std::string> copyJavaString(JNIEnv* env, jstring text) {
    if (!env || !text) return std::nullopt;
    const jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<size_t>(length > 0 ? length : 0));
    if (!units.empty()) env->GetStringRegion(text, 0, length, units.data());
    if (clearJavaException(env, "reading a Java string")) return std::nullopt;
    // Goes through u16string because jchar and char16_t are distinct types.
    return utf16ToUtf8(std::u16string(units.begin(), units.end()));
}

jstring newJavaString(JNIEnv* env, std::string_view text) {
    if (!env) return nullptr;
    const std::u16string units16 = utf8ToUtf16(text);
    // NewString takes its length as a jsize, so a longer text is refused before the cast could
    // change its value.
    if (units16.size() > static_cast<size_t>(std::numeric_limits<jsize>::max())) return nullptr;
    const std::vector<jchar> units(units16.begin(), units16.end());
    // An empty vector's data() may be null, so an empty text passes a real address with length 0.
    static const jchar kNothing = 0;
    jstring made = env->NewString(units.empty() ? &kNothing : units.data(), static_cast<jsize>(units.size()));
    if (clearJavaException(env, "making a Java string")) {
        if (made) env->DeleteLocalRef(made);
        return nullptr;
    }
    return made;
}

}  // namespace engine
