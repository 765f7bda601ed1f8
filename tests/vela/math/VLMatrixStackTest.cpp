/*
 * Fills a matrix stack to its first capacity and empties it again, checking that the contents
 * survive growth and that the top pointer follows.
 */
#include "math/VLMatrixStack.h"

#include <gtest/gtest.h>

namespace vela {

namespace {
// The number is the x translation, which lies at mat[12] and so identifies the matrix.
kmMat4 numbered(float n)
{
    kmMat4 m;
    kmMat4Translation(&m, n, 0, 0);
    return m;
}
}  // namespace

TEST(VLMatrixStackTest, GrowsByFiftyAndKeepsItsContents)
{
    km_mat4_stack stack;
    km_mat4_stack_initialize(&stack);
    EXPECT_EQ(stack.capacity, 30);
    EXPECT_EQ(stack.topMatrix, nullptr);
    for (int i = 1; i <= 30; ++i) {
        kmMat4 m = numbered(static_cast<float>(i));
        km_mat4_stack_push(&stack, &m);
    }
    // The push that fills the 30th slot already grows the stack, to 30 + 50 = 80.
    EXPECT_EQ(stack.capacity, 80);
    EXPECT_EQ(stack.item_count, 30);
    // The top points into the slots, so it has to be set anew when they are reallocated.
    EXPECT_EQ(stack.topMatrix, &stack.slots[29]);
    EXPECT_EQ(stack.topMatrix->mat[12], 30);

    for (int i = 29; i >= 1; --i) {
        km_mat4_stack_pop(&stack);
        EXPECT_EQ(stack.topMatrix->mat[12], i);
    }
    // Popping the last matrix leaves an empty stack with no top.
    km_mat4_stack_pop(&stack);
    EXPECT_EQ(stack.item_count, 0);
    EXPECT_EQ(stack.topMatrix, nullptr);

    km_mat4_stack_release(&stack);
    EXPECT_EQ(stack.capacity, 0);
    EXPECT_EQ(stack.slots, nullptr);
}

TEST(VLMatrixStackDeathTest, PoppingAnEmptyStackStops)
{
    km_mat4_stack stack;
    km_mat4_stack_initialize(&stack);
    EXPECT_DEATH(km_mat4_stack_pop(&stack), "Cannot pop an empty stack");
}

}  // namespace vela
