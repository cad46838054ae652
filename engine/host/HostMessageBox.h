// Message boxes on a phone: every box of MessageBox::show (the game's "Assert error" box,
// the boxes the host itself asks for through its message-box report) is shown by the
// Java host's dialog method, GameHost.showMessageBox(title, text). The box is still
// recorded and logged as before; a host without the method shows nothing more. Main
// thread, like MessageBox.
#pragma once

#include <string>

#include "engine/host/Host.h"

namespace engine {

class HostMessageBox {
public:
    static constexpr const char* kHostClass = "org/brimble/game/GameHost";
    static constexpr HostMethod kShowMethod{kHostClass, "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V"};

    static void install(const std::string& classPath = kHostClass);
    static void uninstall();
};

}  // namespace engine
