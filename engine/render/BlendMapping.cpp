#include "engine/render/BlendMapping.h"

namespace engine {

namespace {

enum class Source { Zero, One, DstAlpha, OneMinusDstAlpha, Other };
enum class Dest { Zero, One, SrcAlpha, OneMinusSrcAlpha, Other };

Source sourceTerm(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return Source::Zero;
        case BlendFactor::One:
        case BlendFactor::SrcAlpha: return Source::One;
        case BlendFactor::DstAlpha: return Source::DstAlpha;
        case BlendFactor::OneMinusDstAlpha: return Source::OneMinusDstAlpha;
        default: return Source::Other;
    }
}

Dest destTerm(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return Dest::Zero;
        case BlendFactor::One: return Dest::One;
        case BlendFactor::SrcAlpha: return Dest::SrcAlpha;
        case BlendFactor::OneMinusSrcAlpha: return Dest::OneMinusSrcAlpha;
        default: return Dest::Other;
    }
}

}  // namespace

pixman_op_t compositeOperator(BlendFunc blend) {
    if (blend.src == BlendFactor::DstColor || (blend.src == BlendFactor::Zero && blend.dst == BlendFactor::SrcColor))
        return PIXMAN_OP_MULTIPLY;
    if (blend.src == BlendFactor::One && blend.dst == BlendFactor::SrcColor) return PIXMAN_OP_SCREEN;
    // Porter-Duff: result = source x Fa + destination x Fb.
    static const pixman_op_t table[4][4] = {
        //               Zero               One                   SrcAlpha              OneMinusSrcAlpha
        /* Zero */ {PIXMAN_OP_CLEAR, PIXMAN_OP_DST, PIXMAN_OP_IN_REVERSE, PIXMAN_OP_OUT_REVERSE},
        /* One */ {PIXMAN_OP_SRC, PIXMAN_OP_ADD, PIXMAN_OP_OVER, PIXMAN_OP_OVER},
        /* DstAlpha */ {PIXMAN_OP_IN, PIXMAN_OP_OVER, PIXMAN_OP_OVER, PIXMAN_OP_ATOP},
        /* OneMinusDstAlpha */ {PIXMAN_OP_OUT, PIXMAN_OP_OVER_REVERSE, PIXMAN_OP_OVER, PIXMAN_OP_XOR},
    };
    const Source s = sourceTerm(blend.src);
    const Dest d = destTerm(blend.dst);
    if (s == Source::Other || d == Dest::Other) return PIXMAN_OP_OVER;
    return table[int(s)][int(d)];
}

bool isBoundedOperator(pixman_op_t op) {
    switch (op) {
        case PIXMAN_OP_SRC:
        case PIXMAN_OP_IN:
        case PIXMAN_OP_IN_REVERSE:
        case PIXMAN_OP_OUT:
        case PIXMAN_OP_CLEAR:
            return false;
        default:
            return true;
    }
}

}  // namespace engine
