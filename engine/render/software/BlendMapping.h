// The software renderer's form of a blend function: the pixman operator of the blend
// operator that BlendOperator.h picks for it (premultiplied colour, so a source factor of
// source alpha counts as one; unmatched pairs draw as OVER).
//
// An operator is bounded when a transparent source leaves the destination as it was;
// the unbounded ones (SRC, IN, OUT, CLEAR ...) are confined by the renderer to the
// quad's own area, as a GPU would only touch the quad's pixels.
#pragma once

#include <pixman.h>

#include "engine/common/DrawList.h"

namespace engine {

pixman_op_t compositeOperator(BlendFunc blend);
bool isBoundedOperator(pixman_op_t op);

}  // namespace engine
