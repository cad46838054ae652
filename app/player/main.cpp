// The desktop player `brimble`: runs the game's launch headless on the virtual clock,
// with the desktop host playing the Java host, optionally replaying an input script and
// writing a journal of what happened. Options and formats: README.md, "The desktop
// player". Exit codes: 0 done, 1 the story stopped, 2 bad arguments, unreadable files or
// a bad script line.
#include <cstdio>
#include <string>
#include <vector>

#include "PlayerOptions.h"
#include "PlayerSession.h"

int main(int argc, char** argv) {
    const ParsedOptions parsed = parsePlayerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "brimble: %s\n%s", parsed.error.c_str(), playerUsage());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(playerUsage(), stdout);
        return 0;
    }
    PlayerSession session(parsed.options);
    return session.run();
}
