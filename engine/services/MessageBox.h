// The native message box. There is no dialog on this platform layer: each box is recorded
// (readable by tests and the player) and printed as "MessageBox: <title>: <text>".
#pragma once

#include <string>
#include <vector>

namespace engine {

class MessageBox {
public:
    struct Shown {
        std::string title;
        std::string text;
    };

    static void show(const std::string& title, const std::string& text);
    // Every box shown so far in this process, oldest first.
    static const std::vector<Shown>& shown();
};

}  // namespace engine
