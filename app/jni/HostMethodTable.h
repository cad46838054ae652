// Every static Java method the library calls, by class path, name and signature: the
// game's (HostMethods, AdHostMethods, ChartboostHostMethods) and the engine's phone back
// ends' (sound, dialogs, log, resources). The library checks them all when it loads,
// naming each class and method the host lacks (JniHost::resolve), and the keep rules an
// app ships (proguard-rules.pro beside this file) must keep every one of them, which a
// test checks. A host call added anywhere must be added here.
#pragma once

#include <vector>

#include "engine/host/Host.h"

class HostMethodTable {
public:
    // Grouped by class.
    static const std::vector<engine::HostMethod>& all();
};
