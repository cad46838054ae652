/*
 * Formats each event as a line of JSON and appends it to the file. The public event methods build
 * their members as text with quote, value and argsArray, line puts the time and kind in front, and
 * write is the one place that takes the lock and touches the stream for output. Members are joined
 * as raw text, so whatever is passed as fields must already be valid JSON.
 */
#include "Journal.h"

#include <cstdio>
#include <type_traits>

namespace {
// Keeps six significant digits: 12.3456789 becomes 12.3457, and 1234567 becomes 1.23457e+06, which
// JSON also accepts as a number.
std::string number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}
}  // namespace

// Truncates, so an existing journal at the same path is lost.
bool Journal::open(const std::string& path) {
    out_.open(path, std::ios::out | std::ios::trunc);
    return out_.is_open();
}

std::string Journal::quote(const std::string& text) {
    std::string out = "\"";
    // Unsigned matters: where char is signed, bytes from 0x80 up would be negative and fall under
    // the 0x20 test below. As it is, UTF-8 text passes through byte by byte unchanged.
    for (const unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string Journal::value(const engine::HostArg& arg) {
    // Picks the format by the type held in the argument. Without its own branch a bool would reach
    // std::to_string and come out as 1 or 0. A type added to HostArg must either be one
    // std::to_string takes or get a branch here.
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return quote(v);
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, float>) {
                return number(v);
            } else {
                return std::to_string(v);
            }
        },
        arg);
}

std::string Journal::argsArray(const engine::HostArgs& args) {
    std::string out = "[";
    // No comma goes before the first item, so an empty list gives [].
    for (std::size_t i = 0; i < args.size(); ++i) out += (i ? "," : "") + value(args[i]);
    return out + "]";
}

std::string Journal::line(double t, const std::string& kind, const std::string& fields) {
    // With t 1.5, kind stage and fields "stage":3 this gives {"t":1.5,"kind":"stage","stage":3}.
    // Empty fields drop the comma as well, which would otherwise leave the object malformed.
    return "{\"t\":" + number(t) + ",\"kind\":" + quote(kind) + (fields.empty() ? "" : "," + fields) + "}";
}

void Journal::write(const std::string& text) {
    // Held over the text, its newline and the flush, so lines from two threads cannot mix. The
    // text was formatted before this point, outside the lock.
    std::lock_guard<std::mutex> lock(mutex_);
    // Without an open file the line is dropped silently, so the event methods can be called
    // whether or not a journal is wanted.
    if (!out_.is_open()) return;
    out_ << text << '\n';
    out_.flush();
}

void Journal::scene(double t, const std::string& name) { write(line(t, "scene", "\"name\":" + quote(name))); }

void Journal::host(double t, const std::string& classPath, const std::string& method, const std::string& signature,
                   const engine::HostArgs& args) {
    write(line(t, "host",
               "\"class\":" + quote(classPath) + ",\"method\":" + quote(method) + ",\"signature\":" + quote(signature) +
                   ",\"args\":" + argsArray(args)));
}

// The answer member is left out when there is no reply, which keeps a report that asks nothing
// apart from a question answered false.
void Journal::report(double t, const std::string& entry, const engine::HostArgs& args, std::optional<bool> reply) {
    write(line(t, "report",
               "\"entry\":" + quote(entry) + ",\"args\":" + argsArray(args) +
                   (reply ? std::string(",\"answer\":") + (*reply ? "true" : "false") : "")));
}

void Journal::answer(double t, const std::string& method, const engine::HostArgs& args, const engine::HostArg& answered) {
    write(line(t, "answer",
               "\"method\":" + quote(method) + ",\"args\":" + argsArray(args) + ",\"value\":" + value(answered)));
}

void Journal::sound(double t, const std::string& channel, const std::string& action, const std::string& file) {
    write(line(t, "sound", "\"channel\":" + quote(channel) + ",\"action\":" + quote(action) + ",\"file\":" + quote(file)));
}

void Journal::log(double t, const std::string& text) { write(line(t, "log", "\"text\":" + quote(text))); }

void Journal::error(double t, const std::string& text) { write(line(t, "error", "\"text\":" + quote(text))); }

void Journal::stage(double t, int stage) { write(line(t, "stage", "\"stage\":" + std::to_string(stage))); }

void Journal::objects(double t, long live, long cachedTextures, long transfers) {
    write(line(t, "objects",
               "\"live\":" + std::to_string(live) + ",\"textures\":" + std::to_string(cachedTextures) +
                   ",\"transfers\":" + std::to_string(transfers)));
}

void Journal::shot(double t, const std::string& file) { write(line(t, "shot", "\"file\":" + quote(file))); }

void Journal::story(double t, const std::string& result, const std::string& text) {
    write(line(t, "story", "\"result\":" + quote(result) + ",\"text\":" + quote(text)));
}

// The one event whose members come ready made from the caller; they are neither quoted nor checked
// here.
void Journal::ads(double t, const std::string& fields) { write(line(t, "ads", fields)); }
