// Whether a frame would look like the last one drawn: the draw list compared with a copy
// of the last, command by command (kind, picture and its version, what a render target
// shows, placement, colour, blend, clip), with the frame's size and clear colour. The GL
// renderer skips a frame that would not change, so a phone's host presents only the
// frames that do (docs/android.md).
//
// Pictures are compared by their serial and version, never dereferenced after the frame
// they were seen in. contentsKey() folds what a render target shows (its recording and the
// versions of the pictures in it, nested targets too) into one number.
//
// Owned by the renderer; plain values, GL thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/common/DrawList.h"

namespace engine {

class GlFrameChange {
public:
    // True when the list (drawn on a frame of that key: size, viewport, clear colour
    // folded by the caller) differs from the last one given; remembers it either way.
    bool differs(const DrawList& list, std::uint64_t frameKey);
    // The next frame differs, whatever it is (a new context, nothing on screen yet).
    void forget();

    static std::uint64_t contentsKey(const Texture* texture);

private:
    struct Seen {
        DrawCommand command;
        std::uint64_t serial = 0;
        std::uint64_t contents = 0;
    };
    std::vector<Seen> last_;
    std::uint64_t frameKey_ = 0;
    bool valid_ = false;
};

}  // namespace engine
