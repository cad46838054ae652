// Blend functions to compositing operators, and which operators the renderer must keep
// inside the quad.
#include <gtest/gtest.h>

#include "engine/render/software/BlendMapping.h"

using namespace engine;

namespace {

// Source factors One and SrcAlpha lead to the same operator in pairs such as OVER, SRC and ADD.
// Pixman works on premultiplied colours, where the source alpha is already multiplied in.
TEST(BlendMapping, BlendFunctionsPickTheirOperators) {
    using F = BlendFactor;
    const struct {
        BlendFunc blend;
        pixman_op_t op;
    } cases[] = {
        {{F::One, F::OneMinusSrcAlpha}, PIXMAN_OP_OVER},
        {{F::SrcAlpha, F::OneMinusSrcAlpha}, PIXMAN_OP_OVER},
        {{F::SrcAlpha, F::Zero}, PIXMAN_OP_SRC},  // the hole punch
        {{F::One, F::Zero}, PIXMAN_OP_SRC},
        {{F::SrcAlpha, F::One}, PIXMAN_OP_ADD},
        {{F::One, F::One}, PIXMAN_OP_ADD},
        {{F::Zero, F::OneMinusSrcAlpha}, PIXMAN_OP_OUT_REVERSE},
        {{F::DstAlpha, F::OneMinusSrcAlpha}, PIXMAN_OP_ATOP},
        {{F::OneMinusDstAlpha, F::One}, PIXMAN_OP_OVER_REVERSE},
        {{F::DstAlpha, F::Zero}, PIXMAN_OP_IN},
        {{F::Zero, F::Zero}, PIXMAN_OP_CLEAR},
        {{F::DstColor, F::Zero}, PIXMAN_OP_MULTIPLY},
        {{F::Zero, F::SrcColor}, PIXMAN_OP_MULTIPLY},
        {{F::One, F::SrcColor}, PIXMAN_OP_SCREEN},
        {{F::SrcColor, F::DstColor}, PIXMAN_OP_OVER},  // no match: drawn normally
    };
    // The factors are printed as numbers, so a failure tells which row of the table it came from.
    for (const auto& c : cases)
        EXPECT_EQ(compositeOperator(c.blend), c.op) << int(c.blend.src) << "," << int(c.blend.dst);
}

// The test is what a fully transparent source does to a pixel. OVER gives 0 + dst * (1 - 0) = dst
// and leaves it alone, while SRC gives 0 and wipes it, so SRC has to be confined to the quad.
TEST(BlendMapping, OnlyOperatorsThatChangeUncoveredPixelsAreUnbounded) {
    for (pixman_op_t op : {PIXMAN_OP_SRC, PIXMAN_OP_IN, PIXMAN_OP_IN_REVERSE, PIXMAN_OP_OUT, PIXMAN_OP_CLEAR})
        EXPECT_FALSE(isBoundedOperator(op)) << op;
    for (pixman_op_t op : {PIXMAN_OP_OVER, PIXMAN_OP_ADD, PIXMAN_OP_ATOP, PIXMAN_OP_OUT_REVERSE, PIXMAN_OP_MULTIPLY})
        EXPECT_TRUE(isBoundedOperator(op)) << op;
}

}  // namespace
