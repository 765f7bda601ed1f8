/*
 * Checks the buffer's channel depths, then draws two colours and reads one pixel of each back.
 */
#include "GLTestContext.h"

#include <gtest/gtest.h>

namespace vela::test {

TEST(GLTestContextTest, HeadlessBufferHasTheRequestedFormatAndRenders)
{
    GLTestContext gl(32, 16);
    ASSERT_TRUE(gl.isValid());
    EXPECT_EQ(GLTestContext::bits(GL_RED_BITS), 5);
    EXPECT_EQ(GLTestContext::bits(GL_GREEN_BITS), 6);
    EXPECT_EQ(GLTestContext::bits(GL_BLUE_BITS), 5);
    EXPECT_EQ(GLTestContext::bits(GL_DEPTH_BITS), 24);
    EXPECT_EQ(GLTestContext::bits(GL_STENCIL_BITS), 8);

    // Clear the left half red and the right half blue through a scissor.
    glEnable(GL_SCISSOR_TEST);
    // glClear obeys the scissor box, so this one fills only columns 0 to 15 of the 32.
    glScissor(0, 0, 16, 16);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(16, 0, 16, 16);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // Column 3 lies in the red half and column 28 in the blue.
    GLTestContext::Pixel left = gl.readPixel(3, 8);
    GLTestContext::Pixel right = gl.readPixel(28, 8);
    // Full 5-bit intensity, 31, reads back as exactly 255.
    EXPECT_EQ(left.r, 255);
    EXPECT_EQ(left.b, 0);
    EXPECT_EQ(right.r, 0);
    EXPECT_EQ(right.b, 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace vela::test
