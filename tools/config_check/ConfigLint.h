// What brimble-config adds to the game's own reading of a game-implementation document:
// a walk over the document's JSON that finds what the game takes without a word but
// most likely not as the maker meant it (warnings), and where in the document each
// entry lies that the game refuses (its own error names only a number in some list).
//
// Each warning comes from one small check below; a new check is one more function
// called from ConfigLint::read. Pure: text in, notes out; any thread.
#pragma once

#include <string>
#include <vector>

class ConfigLint {
public:
    struct Notes {
        // "warning: ..." lines, in document order.
        std::vector<std::string> warnings;
        // For each list the game reads, in the order the game reads them, where its first
        // entry that is not an object lies ("adPlacementPriorities 2 (tag "at_end"),
        // adPriorities 4"); the game stops each list at that entry.
        std::vector<std::string> badEntries;
    };

    static Notes read(const std::string& document);
};
