// brimble-config: tools for the game service's configuration (usage: kHelp below).
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ConfigCheck.h"
#include "engine/base/Object.h"
#include "platform/GameSettings.h"

namespace {

// Printed on standard output with exit code 0 when asked for, and through usage() on standard
// error with 2 otherwise. The exit codes listed here must match what main returns.
const char* const kHelp =
    "usage: brimble-config check [--strict] [--children] FILE\n"
    "       brimble-config --help\n"
    "\n"
    "check   reads FILE, a game-implementation document (what the game service answers),\n"
    "        with the game's own parsers and prints what the game would do with it: per\n"
    "        placement the ad networks in the order they are asked and the banner list,\n"
    "        the super cross-promotion mode, the promoted games in order with their links\n"
    "        and icon files; then each error the game would print, with the line or the\n"
    "        entry it points at, and warnings for what the game takes but most likely not\n"
    "        as meant (a network name the table does not know, a priority that is not a\n"
    "        whole number, a placement tag the game never reads).\n"
    "--strict  warnings count as errors (exit 1).\n"
    "--children  for a children's audience (also on when the game's setting is): a placed\n"
    "        network outside the Families program makes the document one the game does\n"
    "        not fully take (exit 1). Every such network is listed either way.\n"
    "\n"
    "exit: 0 the game takes the document; 1 it would not fully take it (or, with --strict,\n"
    "there were warnings; with --children, it places an uncertified network); 2 a usage\n"
    "error or an unreadable FILE.\n";

int usage() {
    std::cerr << kHelp;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kHelp;
        return 0;
    }
    if (args.empty() || args[0] != "check") return usage();
    bool strict = false;
    bool children = false;
    std::string path;
    // Each option may appear once and there is one path, in any order. A second --strict fails
    // both option tests and, because it starts with "--", the path test too, so it ends in
    // usage(). A single dash does not count as an option: "-x" is taken as a path.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--strict" && !strict) {
            strict = true;
        } else if (args[i] == "--children" && !children) {
            children = true;
        } else if (path.empty() && args[i].rfind("--", 0) != 0) {
            path = args[i];
        } else {
            return usage();
        }
    }
    if (path.empty()) return usage();
    // Binary mode hands the parser the file's bytes unchanged.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "brimble-config: cannot read " << path << "\n";
        return 2;
    }
    std::ostringstream text;
    text << file.rdbuf();
    bool accepted = false;
    std::size_t warnings = 0;
    {
        ConfigCheck check;
        // The option can only switch the children's check on; it cannot switch off the game's own
        // setting.
        check.setChildrenAudience(children || GameSettings::kChildrenAudience);
        accepted = check.run(text.str(), std::cout);
        warnings = check.warnings();
    }
    // Drained after the block above, so `check` has already let go of the placements and games it
    // held.
    engine::AutoreleasePool::shared().drain();
    // A refused document gives 1 with or without --strict. An accepted one with 2 warnings gives 1
    // under --strict and 0 without it.
    if (!accepted) return 1;
    return strict && warnings > 0 ? 1 : 0;
}
