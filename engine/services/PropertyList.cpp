/*
 * Turns the text of a property list into a map from keys to typed values. Reader walks the text
 * with one position that moves forward, and parse drives it: an optional plist wrapper, the dict,
 * then key and value pairs until the dict closes. Each Reader call continues where the last one
 * stopped, so the order of calls in parse is the grammar. The result is handed out after the
 * closing tags and the end of the text have been checked. The two getters at the end then convert
 * or fall back according to the stored type.
 */
#include "engine/services/PropertyList.h"

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

class Reader {
public:
    explicit Reader(const std::string& text) : s_(text) {}

    // Skips white space, the XML declaration, doctype and comments.
    void skipMisc() {
        for (;;) {
            while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
            // The test for a comment has to come before the one for "<!", which it also matches: a
            // comment such as "<!-- a > b -->" would otherwise end at its first ">".
            if (startsWith("<?")) skipPast("?>");
            else if (startsWith("<!--")) skipPast("-->");
            else if (startsWith("<!")) skipPast(">");
            else return;
        }
    }

    // Reads "<name>", "<name/>" or "</name>"; false when the next thing is not a tag.
    bool tag(std::string& name, bool& closing, bool& empty) {
        skipMisc();
        // Finding no tag returns false without clearing ok_, unlike a tag that is cut off.
        if (!ok_ || pos_ >= s_.size() || s_[pos_] != '<') return false;
        const std::size_t end = s_.find('>', pos_);
        if (end == std::string::npos) return fail();
        std::string inner = s_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        // The slashes come off before the name is cut at the first white space, which drops
        // attributes. "</key>" gives "key" with closing set, "<string/>" gives "string" with empty
        // set, and "<plist version="1.0">" gives "plist".
        closing = !inner.empty() && inner.front() == '/';
        if (closing) inner.erase(0, 1);
        empty = !inner.empty() && inner.back() == '/';
        if (empty) inner.pop_back();
        const std::size_t space = inner.find_first_of(" \t\r\n");
        name = inner.substr(0, space);
        return !name.empty() || fail();
    }

    // The text up to "</name>", entities decoded.
    bool textUntilClose(const std::string& name, std::string& out) {
        // Called right after the opening tag, so pos_ stands on the first character of the
        // content. White space in the content is kept, and pos_ ends up behind the closing tag.
        const std::string close = "</" + name + ">";
        const std::size_t end = s_.find(close, pos_);
        if (end == std::string::npos) return fail();
        if (!decode(s_.substr(pos_, end - pos_), out)) return fail();
        pos_ = end + close.size();
        return true;
    }

    // Skips a nested element whose opening tag was just read.
    bool skipElement(const std::string& name) {
        // Depth starts at 1 for the tag the caller has read. For an array holding one dict, it
        // goes 1, 2 at the inner opening tag, 1 at its closing tag and 0 at the array's own; empty
        // elements leave it alone.
        int depth = 1;
        while (depth > 0) {
            const std::size_t lt = s_.find('<', pos_);
            if (lt == std::string::npos) return fail();
            pos_ = lt;
            // Comments are passed over here so that tags written inside them don't change the
            // depth.
            if (startsWith("<!--")) {
                skipPast("-->");
                continue;
            }
            std::string inner;
            bool closing = false, empty = false;
            if (!tag(inner, closing, empty)) return fail();
            if (empty) continue;
            depth += closing ? -1 : 1;
        }
        (void)name;
        return ok_;
    }

    bool atEnd() {
        skipMisc();
        return pos_ >= s_.size();
    }
    bool ok() const { return ok_; }
    bool fail() { return ok_ = false; }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    bool startsWith(const char* p) const { return s_.compare(pos_, std::char_traits<char>::length(p), p) == 0; }
    void skipPast(const char* end) {
        const std::size_t at = s_.find(end, pos_);
        if (at == std::string::npos) {
            // Moving to the end as well as failing lets the loops that called this stop, since
            // nothing is left to match.
            fail();
            pos_ = s_.size();
        } else {
            pos_ = at + std::char_traits<char>::length(end);
        }
    }
    // Decodes in one pass, so "&amp;lt;" becomes "&lt;" and is not decoded again. An entity
    // outside the five below, or an "&" with no ";" after it, fails.
    static bool decode(const std::string& in, std::string& out) {
        out.clear();
        for (std::size_t i = 0; i < in.size(); ++i) {
            if (in[i] != '&') {
                out += in[i];
                continue;
            }
            const std::size_t semi = in.find(';', i);
            if (semi == std::string::npos) return false;
            const std::string entity = in.substr(i + 1, semi - i - 1);
            if (entity == "lt") out += '<';
            else if (entity == "gt") out += '>';
            else if (entity == "amp") out += '&';
            else if (entity == "quot") out += '"';
            else if (entity == "apos") out += '\'';
            else return false;
            i = semi;
        }
        return true;
    }

    const std::string& s_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// The whole text must be one finite number, with white space allowed around it: " 12 " gives 12,
// while "12px", "" and "inf" give nothing.
std::optional<double> toNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin) return std::nullopt;
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
    if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<PropertyList> PropertyList::parse(const std::string& xml) {
    Reader r(xml);
    std::string name;
    bool closing = false, empty = false;
    if (!r.tag(name, closing, empty) || closing) return std::nullopt;
    const bool wrapped = name == "plist";
    if (wrapped && (empty || !r.tag(name, closing, empty) || closing)) return std::nullopt;
    if (name != "dict") return std::nullopt;

    PropertyList list;
    if (!empty) {
        for (;;) {
            if (!r.tag(name, closing, empty)) return std::nullopt;
            // The closing dict is accepted where a key could start, so a key with no value after
            // it fails further down.
            if (closing && name == "dict") break;
            if (closing || empty || name != "key") return std::nullopt;
            std::string key;
            if (!r.textUntilClose("key", key)) return std::nullopt;
            if (!r.tag(name, closing, empty) || closing) return std::nullopt;
            std::string text;
            if (name == "true" || name == "false") {
                // Handles both "<true/>" and "<true></true>"; the value comes from the tag's name,
                // and text between the tags is dropped.
                if (!empty && !r.textUntilClose(name, text)) return std::nullopt;
                list.values_[key] = (name == "true");
            } else if (name == "string" || name == "real" || name == "integer") {
                // "<string/>" stores an empty string, but an empty real or integer leaves no text
                // to convert and fails the parse.
                if (!empty && !r.textUntilClose(name, text)) return std::nullopt;
                if (name == "string") {
                    list.values_[key] = text;
                } else {
                    const auto number = toNumber(text);
                    if (!number) return std::nullopt;
                    if (name == "real") list.values_[key] = *number;
                    else list.values_[key] = static_cast<long long>(std::fmax(-9e18, std::fmin(9e18, *number)));
                }
            } else if (name == "dict" || name == "array" || name == "data" || name == "date") {
                // The value is passed over and its key is not stored, so has() does not find it.
                if (!empty && !r.skipElement(name)) return std::nullopt;
            } else {
                return std::nullopt;
            }
        }
    }
    if (wrapped && (!r.tag(name, closing, empty) || !closing || name != "plist")) return std::nullopt;
    // Both checks are needed: an unterminated comment after the last tag moves the position to the
    // end, which satisfies atEnd, and shows up only in ok().
    if (!r.atEnd() || !r.ok()) return std::nullopt;
    return list;
}

double PropertyList::number(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto d = std::get_if<double>(&it->second)) return *d;
    if (auto i = std::get_if<long long>(&it->second)) return double(*i);
    if (auto b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
    if (auto s = std::get_if<std::string>(&it->second))
        if (auto n = toNumber(*s)) return *n;
    return fallback;
}

// Numbers and booleans are not turned into text; a key holding one gives the fallback.
std::string PropertyList::text(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

}  // namespace engine
