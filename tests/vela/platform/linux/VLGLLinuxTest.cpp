/*
 * Makes one GL call fail and one succeed under VL_CHECK_GL, and checks that just the failure is
 * logged, with its code, text and place.
 */
#include "platform/VLGL.h"

#include "GLTestContext.h"

#include <gtest/gtest.h>

#include <string>

namespace vela {
namespace {

TEST(VLGLLinuxTest, CheckedCallNamesTheFailingCallWithItsFileAndLine)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the check is compiled out of release builds";
#else
    test::GLTestContext gl(4, 4);
    ASSERT_TRUE(gl.isValid());
    testing::internal::CaptureStdout();
    VL_CHECK_GL(glEnable(0x1234));
    // Must stay directly below the failing call, since the line number is worked out from this
    // position.
    const int line = __LINE__ - 1;
    VL_CHECK_GL(glDisable(GL_BLEND));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("OpenGL error 0x0500 in glEnable(0x1234) at "), std::string::npos) << log;
    EXPECT_NE(log.find("VLGLLinuxTest.cpp:" + std::to_string(line)), std::string::npos) << log;
    EXPECT_EQ(log.find("glDisable"), std::string::npos) << "a clean call logs nothing";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the check drains the error";
#endif
}

}  // namespace
}  // namespace vela
