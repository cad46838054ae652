// The desktop player's input scripts: text in, commands out, nothing else touched.
//
// One command a line: "wait S", "tap X Y", "drag X1 Y1 X2 Y2 S", "key back", "key menu",
// and "host ..." for what the Java host reports or answers (HostCommand.h). X and Y are
// window pixels from the top-left corner (as a touch screen reports them), S is seconds
// of virtual time (plain decimals, not negative). A UTF-8 byte-order mark at the start
// of the text is skipped. Words are separated by blanks; a word in double
// quotes may hold blanks (\" and \\ inside it stand for " and \). Blank lines and lines
// whose first non-blank character is '#' are ignored. The first bad line stops reading:
// the result then carries its number (from 1) and why.
#pragma once

#include <string>
#include <vector>

#include "HostCommand.h"

struct ScriptCommand {
    enum class Kind { Wait, Tap, Drag, KeyBack, KeyMenu, Host };
    Kind kind = Kind::Wait;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double seconds = 0;
    HostCommand host;
    int line = 0;
};

struct Script {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;  // 0: the whole text was read
    std::string error;
    bool ok() const { return errorLine == 0; }
};

Script readScript(const std::string& text);
