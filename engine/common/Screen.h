// What the layers under the director need to know about the screen: the window's size
// (the GL view's frame in pixels; there is no design resolution) and the content scale
// factor (a texture's pixels per point). The director is the screen: it makes itself the
// current one when it is first used. Until then the answers are those of a director that
// has no view yet: no window, factor 1. Main thread only.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class Screen {
public:
    static const Screen& current();

    virtual Size getWinSize() const = 0;
    virtual float getContentScaleFactor() const = 0;

protected:
    Screen() = default;
    virtual ~Screen() = default;
    // `screen` answers from now on; null returns to the answers of no screen at all.
    static void makeCurrent(const Screen* screen);
};

}  // namespace engine
