// How a draw command's blend function becomes a compositing operator, for every renderer.
//
// Pictures are composited with premultiplied colour, so a source factor of source alpha
// is already inside the source pixels and counts as one. The pairs of the Porter-Duff
// family map to their operator ((One | SrcAlpha, OneMinusSrcAlpha) = Over,
// (One | SrcAlpha, Zero) = Src, (DstAlpha, OneMinusSrcAlpha) = Atop ...); a destination
// factor of one with a source of one is Add; the colour factors map to Multiply
// ((DstColor, x), (Zero, SrcColor)) and Screen ((One, SrcColor)); any other pair falls
// back to Over.
//
// An operator is bounded when a transparent source leaves the destination as it was;
// the unbounded ones (Src, In, InReverse, Out, Clear) are confined by each renderer to
// the quad's own area, as a GPU only touches the quad's pixels. Pure functions.
#pragma once

#include "engine/common/DrawList.h"

namespace engine {

enum class BlendOperator {
    Clear,
    Src,
    Dst,
    Over,
    OverReverse,
    In,
    InReverse,
    Out,
    OutReverse,
    Atop,
    Xor,
    Add,
    Multiply,
    Screen
};

BlendOperator blendOperator(BlendFunc blend);
bool isBounded(BlendOperator op);

}  // namespace engine
