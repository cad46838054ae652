/*
 * Keeps a bare pointer to the current screen and a fixed fallback, so current() can return a
 * reference even when none is set.
 */
#include "engine/common/Screen.h"

namespace engine {

namespace {

class NoScreen : public Screen {
public:
    Size getWinSize() const override { return Size(); }
    float getContentScaleFactor() const override { return 1; }
};

const Screen* g_current = nullptr;

}  // namespace

const Screen& Screen::current() {
    static const NoScreen none;
    return g_current ? *g_current : none;
}

// Not owned: the screen must stay alive until another call replaces it.
void Screen::makeCurrent(const Screen* screen) { g_current = screen; }

}  // namespace engine
