/*
 * Turns a script's text into a list of commands, one per line, skipping blank and comment lines. A
 * line is split into words, the first word picks the command, and the rest are checked and stored;
 * host lines are handed on to parseHostCommand. Problems travel up as a message, with an empty
 * string meaning success, and the first one ends the reading.
 */
#include "ScriptReader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// Carriage return counts as blank, so lines ending in CR LF parse like the others.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The line's words into `out`; empty, or why the quotes are wrong.
std::string words(const std::string& line, std::vector<std::string>& out) {
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && blank(line[i])) ++i;
        if (i == line.size()) return {};
        std::string word;
        // A quote opens a quoted word only at the word's start; inside a bare word it is an
        // ordinary character.
        if (line[i] != '"') {
            while (i < line.size() && !blank(line[i])) word += line[i++];
            out.push_back(word);
            continue;
        }
        for (++i;; ++i) {
            if (i == line.size()) return "a quoted word does not end";
            if (line[i] == '"') break;
            // A backslash escapes only a quote or another backslash; before anything else it stays
            // in the word. So "a\"b" gives a"b, while "a\b" keeps its three characters.
            if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
            word += line[i];
        }
        ++i;
        if (i < line.size() && !blank(line[i])) return "a blank must follow a quoted word";
        out.push_back(word);
    }
}

// The whole word must be a finite number in plain decimal notation (no exponent, no
// hexadecimal, no "inf" or "nan"), as the script format promises.
bool number(const std::string& word, double& value) {
    // The character filter keeps out forms strtod would accept, such as 1e3 or 0x10. It lets "1-2"
    // through, which the end check below refuses because strtod stops after the 1.
    if (word.empty() || word.find_first_not_of("0123456789.+-") != std::string::npos) return false;
    // strtod does not clear errno on success, so an old value would make a good number fail.
    errno = 0;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return errno == 0 && end == word.c_str() + word.size() && std::isfinite(value);
}

const char* const kSecondsForm = " (plain decimals, not negative)";

bool seconds(const std::string& word, double& value) { return number(word, value) && value >= 0; }

// Coordinates must also fit a float.
bool coordinate(const std::string& word, float& value) {
    double d = 0;
    // 10000000 itself passes; whole numbers up to that limit convert to float without rounding.
    if (!number(word, d) || std::fabs(d) > 1e7) return false;
    value = static_cast<float>(d);
    return true;
}

// Empty when the line is good.
std::string parseLine(const std::vector<std::string>& w, ScriptCommand& command) {
    // Needs at least one word, which readScript ensures by skipping blank lines first.
    const std::string& verb = w[0];
    if (verb == "wait") {
        if (w.size() != 2) return "wait takes one number of seconds";
        command.kind = ScriptCommand::Kind::Wait;
        if (!seconds(w[1], command.seconds)) return "bad number of seconds '" + w[1] + "'" + kSecondsForm;
        return {};
    }
    if (verb == "tap") {
        if (w.size() != 3) return "tap takes X Y";
        command.kind = ScriptCommand::Kind::Tap;
        if (!coordinate(w[1], command.x1) || !coordinate(w[2], command.y1)) return "bad coordinate";
        return {};
    }
    if (verb == "drag") {
        if (w.size() != 6) return "drag takes X1 Y1 X2 Y2 S";
        command.kind = ScriptCommand::Kind::Drag;
        if (!coordinate(w[1], command.x1) || !coordinate(w[2], command.y1) || !coordinate(w[3], command.x2) ||
            !coordinate(w[4], command.y2)) {
            return "bad coordinate";
        }
        if (!seconds(w[5], command.seconds)) return "bad number of seconds '" + w[5] + "'" + kSecondsForm;
        return {};
    }
    if (verb == "key") {
        if (w.size() != 2) return "key takes back or menu";
        if (w[1] == "back") {
            command.kind = ScriptCommand::Kind::KeyBack;
        } else if (w[1] == "menu") {
            command.kind = ScriptCommand::Kind::KeyMenu;
        } else {
            return "unknown key '" + w[1] + "'";
        }
        return {};
    }
    if (verb == "host") {
        command.kind = ScriptCommand::Kind::Host;
        return parseHostCommand(std::vector<std::string>(w.begin() + 1, w.end()), command.host);
    }
    return "unknown command '" + verb + "'";
}

}  // namespace

Script readScript(const std::string& text) {
    Script script;
    // Editors on some systems start a UTF-8 file with a byte-order mark: it is no part of
    // the first command.
    static const std::string kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(
        text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? text.substr(kByteOrderMark.size()) : text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines are counted too, so the numbers match those an editor shows.
        ++number;
        const auto first = line.find_first_not_of(" \t\r\v\f");
        // A '#' starts a comment only as the line's first non-blank character: "wait 1 # pause"
        // splits into four words and is refused.
        if (first == std::string::npos || line[first] == '#') continue;
        std::vector<std::string> w;
        std::string error = words(line, w);
        ScriptCommand command;
        command.line = number;
        if (error.empty()) error = parseLine(w, command);
        if (!error.empty()) {
            // All or nothing: commands parsed before the bad line are dropped, so a script with an
            // error yields none.
            script.commands.clear();
            script.errorLine = number;
            script.error = error;
            return script;
        }
        script.commands.push_back(command);
    }
    return script;
}
