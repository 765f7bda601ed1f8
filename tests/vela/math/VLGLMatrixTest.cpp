/*
 * Drives the matrix stacks through their GL-like calls and compares the top matrices, written row
 * by row, with values worked out by hand. The three stacks and the selected mode are global state,
 * so the fixture frees them around each test. A first push, transform or read then has to set the
 * stacks up by itself, which several tests rely on.
 */
#include "math/VLGLMatrix.h"

#include "MatrixExpect.h"

#include <gtest/gtest.h>

namespace vela {

using test::expectMatrixRows;
using test::kIdentityRows;

namespace {
// Every test starts from stacks that are not set up yet.
class VLGLMatrixTest : public testing::Test {
protected:
    void SetUp() override { kmGLFreeAll(); }
    void TearDown() override { kmGLFreeAll(); }

    static kmMat4 top(unsigned int mode)
    {
        kmMat4 m;
        kmGLGetMatrix(mode, &m);
        return m;
    }
};
using VLGLMatrixDeathTest = VLGLMatrixTest;
}  // namespace

TEST_F(VLGLMatrixTest, FirstPushSetsUpIdentitiesOnModelView)
{
    kmGLPushMatrix();
    // Two items: the identity from setting up, and the copy that the push put on top of it.
    ASSERT_EQ(modelview_matrix_stack.item_count, 2);
    expectMatrixRows(modelview_matrix_stack.slots[0], kIdentityRows);
    expectMatrixRows(modelview_matrix_stack.slots[1], kIdentityRows);
    EXPECT_EQ(projection_matrix_stack.item_count, 1);
    EXPECT_EQ(texture_matrix_stack.item_count, 1);
    expectMatrixRows(top(kmGLProjectionMode), kIdentityRows);
}

TEST_F(VLGLMatrixTest, LoadMultiplyPushAndPopWorkOnTheSelectedStack)
{
    kmMat4 ortho;
    // The box 4 wide and 2 high gives scales 2/4 = 0.5 and 2/2 = 1, with both lower edges moved to
    // -1.
    kmMat4OrthographicProjection(&ortho, 0, 4, 0, 2, -1, 1);
    kmGLMatrixMode(kmGLProjectionMode);
    kmGLLoadMatrix(&ortho);
    kmGLMatrixMode(kmGLModelViewMode);
    kmGLLoadIdentity();

    kmGLTranslatef(10, 0, 0);
    kmGLPushMatrix();
    kmGLScalef(2, 2, 2);
    kmMat4 move;
    kmMat4Translation(&move, 0, 5, 0);
    kmGLMultMatrix(&move);
    // top = translate(10) × scale(2) × translate(0, 5): (1, 0, 0) goes to (12, 10, 0).
    expectMatrixRows(top(kmGLModelViewMode), {{2, 0, 0, 10}, {0, 2, 0, 10}, {0, 0, 2, 0}, {0, 0, 0, 1}});

    // Popping drops the scale and the move made after the push, leaving the translation by 10.
    kmGLPopMatrix();
    expectMatrixRows(top(kmGLModelViewMode), {{1, 0, 0, 10}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    kmGLRotatef(90, 0, 0, 1);
    // The module takes 180 degrees as 3.14154, so a quarter turn falls about 0.00003 short, which
    // is more than the default tolerance allows.
    expectMatrixRows(top(kmGLModelViewMode), {{0, -1, 0, 10}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 1e-4f);

    expectMatrixRows(top(kmGLProjectionMode), {{0.5f, 0, 0, -1}, {0, 1, 0, -1}, {0, 0, -1, 0}, {0, 0, 0, 1}});
    expectMatrixRows(top(kmGLTextureMode), kIdentityRows);

    kmMat4 unchanged = ortho;
    // Reading with an unknown mode leaves the output matrix as it was, whereas selecting such a
    // mode stops the process.
    kmGLGetMatrix(1234, &unchanged);
    expectMatrixRows(unchanged, {{0.5f, 0, 0, -1}, {0, 1, 0, -1}, {0, 0, -1, 0}, {0, 0, 0, 1}});
}

TEST_F(VLGLMatrixTest, FreeAllStartsAgainFromIdentities)
{
    // A stack other than model-view is selected, so that freeing has a selection to reset as well.
    kmGLMatrixMode(kmGLTextureMode);
    kmGLScalef(3, 3, 3);
    kmGLPushMatrix();
    kmGLFreeAll();
    EXPECT_EQ(texture_matrix_stack.item_count, 0);
    // Reading the top sets the stacks up again, hence a count of 0 before this line and 1 after
    // it.
    expectMatrixRows(top(kmGLTextureMode), kIdentityRows);
    EXPECT_EQ(texture_matrix_stack.item_count, 1);
    kmGLPushMatrix();  // the model-view stack is selected again
    EXPECT_EQ(modelview_matrix_stack.item_count, 2);
}

TEST_F(VLGLMatrixTest, TransformsFirstSetUpTheStacks)
{
    kmGLTranslatef(1, 2, 0);
    expectMatrixRows(top(kmGLModelViewMode), {{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    kmGLFreeAll();
    kmGLScalef(2, 3, 1);
    expectMatrixRows(top(kmGLModelViewMode), {{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    kmGLFreeAll();
    kmGLRotatef(90, 0, 0, 1);
    expectMatrixRows(top(kmGLModelViewMode), {{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 1e-4f);
}

TEST_F(VLGLMatrixDeathTest, MisuseStopsTheProcess)
{
    // Each death statement runs in a child process, so the stacks here are still not set up for
    // the next one.
    EXPECT_DEATH(kmGLPopMatrix(), "Cannot Pop empty matrix stack");
    EXPECT_DEATH(kmGLMatrixMode(1234), "Invalid matrix mode specified");
    // The bottom matrix stays: popping it would leave no top to draw with.
    kmGLPushMatrix();
    kmGLPopMatrix();
    EXPECT_DEATH(kmGLPopMatrix(), "Cannot pop the bottom matrix");
}

}  // namespace vela
