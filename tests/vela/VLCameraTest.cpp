/*
 * Checks when a camera rebuilds its matrix and when it reuses the cached one, judged by what
 * locate() leaves on the kazmath model-view stack. Each test changes the camera, applies it to an
 * identity top through located(), and compares the sixteen elements with a tolerance.
 */
#include "VLCamera.h"

#include "math/VLGLMatrix.h"

#include <gtest/gtest.h>

namespace vela {

namespace {
class VLCameraTest : public testing::Test {
protected:
    void SetUp() override
    {
        // kmGLLoadIdentity acts on the current stack only, while located() reads the model-view
        // one, so that mode must be selected first.
        kmGLMatrixMode(kmGLModelViewMode);
        kmGLLoadIdentity();
    }
    // The matrix stacks are global; freeing them keeps one test's matrices from reaching the next.
    void TearDown() override { kmGLFreeAll(); }

    // The model-view top after one locate() from the identity.
    kmMat4 located()
    {
        kmGLLoadIdentity();
        camera.locate();
        kmMat4 top;
        kmGLGetMatrix(kmGLModelViewMode, &top);
        return top;
    }
    static void expectMatrix(const kmMat4& m, const kmMat4& expected)
    {
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(m.mat[i], expected.mat[i], 1e-6f) << "element " << i;
        }
    }

    VLCamera camera;
    kmMat4 identity = *kmMat4Identity(&identity);
};
}  // namespace

TEST_F(VLCameraTest, DefaultCameraChangesNothing)
{
    EXPECT_FALSE(camera.isDirty());
    expectMatrix(located(), identity);
    float x, y, z;
    camera.getEyeXYZ(&x, &y, &z);
    EXPECT_EQ(z, VLCamera::getZEye());
    EXPECT_EQ(VLCamera::getZEye(), 1.1920929e-07f);
}

TEST_F(VLCameraTest, MovedEyeRebuildsTheMatrixOnceAndThenReusesIt)
{
    camera.setEyeXYZ(0, 0, 10);
    EXPECT_TRUE(camera.isDirty());
    kmMat4 backTen;
    // An eye at z = 10 looking at the origin shifts the world by -10.
    kmMat4Translation(&backTen, 0, 0, -10);
    expectMatrix(located(), backTen);
    EXPECT_FALSE(camera.isDirty());

    // Without the dirty flag the cached matrix is used as it is.
    camera.setCenterXYZ(5, 0, 0);
    // Clearing the flag by hand hides the new centre, so the translation by -10 must come back
    // unchanged.
    camera.setDirty(false);
    expectMatrix(located(), backTen);
}

TEST_F(VLCameraTest, RestoreReturnsToTheIdentityEvenWhenDirty)
{
    camera.setEyeXYZ(3, 4, 5);
    // This first locate() caches a matrix for the eye at (3,4,5), so restore() has a real matrix
    // to discard.
    camera.locate();
    camera.setUpXYZ(1, 0, 0);
    camera.restore();
    EXPECT_FALSE(camera.isDirty());
    expectMatrix(located(), identity);
    EXPECT_EQ(camera.description(), "<VLCamera | center = (0.00,0.00,0.00)>");
}

}  // namespace vela
