// brimble-config: tools for the game service's configuration.
//
//   brimble-config check [--children] FILE
//                               what the game would do with FILE as the service's answer;
//                               exit 1 when the game would not fully accept it, or, for a
//                               children's audience (the option or the game's setting),
//                               when FILE places a network outside the Families program.
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ConfigCheck.h"
#include "engine/base/Object.h"
#include "platform/GameSettings.h"

namespace {
int usage() {
    std::cerr << "usage: brimble-config check [--children] FILE\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], "check") != 0) return usage();
    const bool children = std::strcmp(argv[2], "--children") == 0;
    if (argc != (children ? 4 : 3)) return usage();
    const char* path = argv[argc - 1];
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "brimble-config: cannot read " << path << "\n";
        return 2;
    }
    std::ostringstream text;
    text << file.rdbuf();
    bool accepted = false;
    {
        ConfigCheck check;
        check.setChildrenAudience(children || GameSettings::kChildrenAudience);
        accepted = check.run(text.str(), std::cout);
    }
    engine::AutoreleasePool::shared().drain();
    return accepted ? 0 : 1;
}
