/*
 * Translates a blend function, by way of the shared blend operator, into the pixman operator to
 * composite with, and tells which pixman operators leave the destination alone where the source is
 * transparent.
 */
#include "engine/render/software/BlendMapping.h"

#include "engine/render/BlendOperator.h"

namespace engine {

pixman_op_t compositeOperator(BlendFunc blend) {
    switch (blendOperator(blend)) {
        case BlendOperator::Clear: return PIXMAN_OP_CLEAR;
        case BlendOperator::Src: return PIXMAN_OP_SRC;
        case BlendOperator::Dst: return PIXMAN_OP_DST;
        case BlendOperator::Over: return PIXMAN_OP_OVER;
        case BlendOperator::OverReverse: return PIXMAN_OP_OVER_REVERSE;
        case BlendOperator::In: return PIXMAN_OP_IN;
        case BlendOperator::InReverse: return PIXMAN_OP_IN_REVERSE;
        case BlendOperator::Out: return PIXMAN_OP_OUT;
        case BlendOperator::OutReverse: return PIXMAN_OP_OUT_REVERSE;
        case BlendOperator::Atop: return PIXMAN_OP_ATOP;
        case BlendOperator::Xor: return PIXMAN_OP_XOR;
        case BlendOperator::Add: return PIXMAN_OP_ADD;
        case BlendOperator::Multiply: return PIXMAN_OP_MULTIPLY;
        case BlendOperator::Screen: return PIXMAN_OP_SCREEN;
    }
    // Reached only if the operator matches no case above; plain source-over is then the result.
    return PIXMAN_OP_OVER;
}

// False when a fully transparent source still changes the destination. With source alpha 0, In
// reverse gives destination × 0 = 0, erasing the pixel, while Over gives 0 + destination × (1 -
// 0), leaving it as it was.
bool isBoundedOperator(pixman_op_t op) {
    switch (op) {
        case PIXMAN_OP_SRC:
        case PIXMAN_OP_IN:
        case PIXMAN_OP_IN_REVERSE:
        case PIXMAN_OP_OUT:
        case PIXMAN_OP_CLEAR: return false;
        default: return true;
    }
}

}  // namespace engine
