// The library's table of the Java methods it calls is what the load check and the keep
// rules trust, so it must hold every host call the game makes: a random run of the
// desktop player through every scene (with failing ad networks, so the waterfall calls
// them in turn) journals each host call with its class, name and signature, and each
// must be in the table. A call added to the game without its table entry fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "app/jni/HostMethodTable.h"
#include "support/TempDir.h"

namespace {

TEST(HostMethodTable, HoldsEveryHostCallOfARandomRunThroughEveryScene) {
    std::set<std::string> table;
    for (const engine::HostMethod& method : HostMethodTable::all())
        table.insert(std::string(method.classPath) + " " + method.name + " " + method.signature);

    TempDir dir;
    const std::string journal = dir.file("journal.jsonl");
    const std::string command = std::string(BRIMBLE_PLAYER) +
                                " --headless --offline --monkey 20000 --seed 11 --fail-ads AdMob,Heyzap,Chartboost"
                                " --journal " +
                                journal + " >" + dir.file("out.txt") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << TempDir::read(dir.file("out.txt"));

    const std::regex call(R"re("kind":"host","class":"([^"]+)","method":"([^"]+)","signature":"([^"]+)")re");
    std::set<std::string> called;
    std::ifstream in(journal);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, call)) called.insert(m[1].str() + " " + m[2].str() + " " + m[3].str());
    }
    EXPECT_GT(called.size(), 10u) << "the run made hardly any host calls";
    for (const std::string& method : called) EXPECT_EQ(table.count(method), 1u) << "not in the table: " << method;
}

}  // namespace
