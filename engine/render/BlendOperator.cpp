/*
 * Reduces a pair of blend factors to one compositing operator. The colour factors are tested
 * first, then both factors are narrowed to an alpha term and looked up in a 4 by 4 table. Both
 * functions are stateless, and isBounded tells a renderer whether the operator found needs
 * confining to the quad.
 */
#include "engine/render/BlendOperator.h"

namespace engine {

namespace {

// The enumerators follow the table's row order here and its column order in Dest. Other is 4, one
// past the last index, so it has to be turned away before the lookup.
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

BlendOperator blendOperator(BlendFunc blend) {
    using Op = BlendOperator;
    // DstColor as the source gives Multiply whatever the destination factor is. This test comes
    // before the table because the terms turn colour factors into Other, which would end as Over.
    if (blend.src == BlendFactor::DstColor || (blend.src == BlendFactor::Zero && blend.dst == BlendFactor::SrcColor))
        return Op::Multiply;
    if (blend.src == BlendFactor::One && blend.dst == BlendFactor::SrcColor) return Op::Screen;
    // Porter-Duff: result = source x Fa + destination x Fb.
    static const Op table[4][4] = {
        //                    Zero       One              SrcAlpha       OneMinusSrcAlpha
        /* Zero */ {Op::Clear, Op::Dst, Op::InReverse, Op::OutReverse},
        /* One */ {Op::Src, Op::Add, Op::Over, Op::Over},
        /* DstAlpha */ {Op::In, Op::Over, Op::Over, Op::Atop},
        /* OneMinusDstAlpha */ {Op::Out, Op::OverReverse, Op::Over, Op::Xor},
    };
    const Source s = sourceTerm(blend.src);
    const Dest d = destTerm(blend.dst);
    if (s == Source::Other || d == Dest::Other) return Op::Over;
    return table[int(s)][int(d)];
}

bool isBounded(BlendOperator op) {
    switch (op) {
        case BlendOperator::Src:
        case BlendOperator::In:
        case BlendOperator::InReverse:
        case BlendOperator::Out:
        case BlendOperator::Clear: return false;
        default: return true;
    }
}

}  // namespace engine
