// How a draw command's blend function becomes a compositing operator.
//
// The renderer composites pictures with premultiplied colour, so a source factor of
// source alpha is already inside the source pixels and counts as one. The pairs of the
// Porter-Duff family map to their operator ((One | SrcAlpha, OneMinusSrcAlpha) = OVER,
// (One | SrcAlpha, Zero) = SRC, (DstAlpha, OneMinusSrcAlpha) = ATOP ...); a destination
// factor of one with a source of one is ADD; the colour factors map to MULTIPLY
// ((DstColor, x), (Zero, SrcColor)) and SCREEN ((One, OneMinusSrcColor)); any other pair
// falls back to OVER.
//
// An operator is bounded when a transparent source leaves the destination as it was;
// the unbounded ones (SRC, IN, OUT, CLEAR ...) are confined by the renderer to the
// quad's own area, as a GPU would only touch the quad's pixels.
#pragma once

#include <pixman.h>

#include "engine/render/DrawList.h"

namespace engine {

pixman_op_t compositeOperator(BlendFunc blend);
bool isBoundedOperator(pixman_op_t op);

}  // namespace engine
