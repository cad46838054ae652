// brimble-config: tools for the game service's configuration.
//
//   brimble-config check FILE   what the game would do with FILE as the service's answer;
//                               exit 1 when the game would not fully accept it.
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ConfigCheck.h"
#include "engine/base/Object.h"

namespace {
int usage() {
    std::cerr << "usage: brimble-config check FILE\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "check") != 0) return usage();
    std::ifstream file(argv[2], std::ios::binary);
    if (!file) {
        std::cerr << "brimble-config: cannot read " << argv[2] << "\n";
        return 2;
    }
    std::ostringstream text;
    text << file.rdbuf();
    bool accepted = false;
    {
        ConfigCheck check;
        accepted = check.run(text.str(), std::cout);
    }
    engine::AutoreleasePool::shared().drain();
    return accepted ? 0 : 1;
}
