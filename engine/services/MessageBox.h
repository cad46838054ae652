// The native message box. Each box is recorded (readable by tests and the player) and
// logged as "MessageBox: <title>: <text>"; a presenter, when one is set (the phone's Java
// host, through HostMessageBox), shows it as a dialog too. Main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class MessageBox {
public:
    struct Shown {
        std::string title;
        std::string text;
    };

    using Presenter = std::function<void(const std::string& title, const std::string& text)>;

    static void show(const std::string& title, const std::string& text);
    // Replaces the presenter; an empty function leaves boxes to the log alone.
    static void setPresenter(Presenter presenter);
    // Every box shown so far in this process, oldest first.
    static const std::vector<Shown>& shown();
};

}  // namespace engine
