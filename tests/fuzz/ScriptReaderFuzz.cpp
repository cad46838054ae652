// Fuzz target: the desktop player's input scripts, read by readScript().
//
// Checked on every input: a bad script names a line of the text and a reason and carries
// no commands; a good one has finite times that are not negative and coordinates within
// range, in line order; and a good script written back as text reads to the same commands
// (host lines included, their quoted words too).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzCheck.h"
#include "ScriptReader.h"

namespace {

// The value in plain decimal notation (scripts take no exponent), with the 17 significant
// digits that read back to the same double.
std::string numberText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.16e", value);
    std::string text = buffer;
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    const bool negative = text[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    // digits holds d.dddd without its point: the point goes after 1 + exponent of them.
    const int point = 1 + exponent;
    std::string plain;
    if (point <= 0) {
        plain = "0." + std::string(std::size_t(-point), '0') + digits;
    } else if (std::size_t(point) >= digits.size()) {
        plain = digits + std::string(std::size_t(point) - digits.size(), '0');
    } else {
        plain = digits.substr(0, std::size_t(point)) + "." + digits.substr(std::size_t(point));
    }
    return (negative ? "-" : "") + plain;
}

std::string lineOf(const ScriptCommand& c) {
    switch (c.kind) {
        case ScriptCommand::Kind::Wait: return "wait " + numberText(c.seconds);
        case ScriptCommand::Kind::Tap: return "tap " + numberText(c.x1) + " " + numberText(c.y1);
        case ScriptCommand::Kind::Drag:
            return "drag " + numberText(c.x1) + " " + numberText(c.y1) + " " + numberText(c.x2) + " " +
                   numberText(c.y2) + " " + numberText(c.seconds);
        case ScriptCommand::Kind::KeyBack: return "key back";
        case ScriptCommand::Kind::KeyMenu: return "key menu";
        case ScriptCommand::Kind::Host: return hostCommandLine(c.host);
    }
    return "";
}

bool sameCommand(const ScriptCommand& a, const ScriptCommand& b) {
    return a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.seconds == b.seconds &&
           a.host.verb == b.host.verb && a.host.number == b.host.number && a.host.text == b.host.text &&
           a.host.second == b.host.second;
}

bool coordinateInRange(float value) { return std::isfinite(value) && std::fabs(value) <= 1e7f; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Script script = readScript(text);
    if (!script.ok()) {
        FUZZ_CHECK(script.errorLine > 0);
        FUZZ_CHECK(!script.error.empty());
        FUZZ_CHECK(script.commands.empty());
        return 0;
    }
    FUZZ_CHECK(script.error.empty());
    int previousLine = 0;
    std::string written;
    for (const ScriptCommand& c : script.commands) {
        FUZZ_CHECK(c.line > previousLine);
        previousLine = c.line;
        FUZZ_CHECK(std::isfinite(c.seconds) && c.seconds >= 0);
        FUZZ_CHECK(coordinateInRange(c.x1) && coordinateInRange(c.y1));
        FUZZ_CHECK(coordinateInRange(c.x2) && coordinateInRange(c.y2));
        written += lineOf(c) + "\n";
    }

    const Script again = readScript(written);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.commands.size() == script.commands.size());
    for (size_t i = 0; i < script.commands.size(); ++i) {
        FUZZ_CHECK(sameCommand(again.commands[i], script.commands[i]));
    }
    return 0;
}
