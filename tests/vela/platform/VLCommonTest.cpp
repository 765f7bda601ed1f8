/*
 * Captures standard output to check the exact lines the logger writes, both when called directly
 * and through the guard macro.
 */
#include "platform/VLCommon.h"

#include <gtest/gtest.h>

#include <string>

namespace vela {

namespace {
// For a negative value the macro logs the message and returns its second argument, -1; otherwise
// control goes on to the doubling.
int guarded(int value)
{
    VL_RETURN_IF(value < 0, -1, "negative value %d", value);
    return value * 2;
}
}  // namespace

TEST(VLCommonTest, LogCutsLongMessagesAndGuardsLogTheirFunction)
{
    testing::internal::CaptureStdout();
    VLLog("%s", std::string(20000, 'x').c_str());
    EXPECT_EQ(guarded(-3), -1);
    EXPECT_EQ(guarded(4), 8);
    std::string out = testing::internal::GetCapturedStdout();

    std::string longLine = "Vela: " + std::string(16383, 'x') + "\n";
    // substr throws when its start lies past the end, so a short output has to stop the test here.
    ASSERT_GE(out.size(), longLine.size());
    EXPECT_EQ(out.substr(0, longLine.size()), longLine);
    EXPECT_EQ(out.substr(longLine.size()), "Vela: guarded: negative value -3\n");
}

TEST(VLCommonTest, LogShowsControlCharactersEscapedOnItsOneLine)
{
    testing::internal::CaptureStdout();
    VLLog("opponent %s", "x\nended 1\r\x1b[1G\tz\x7f");
    // Both trailing newlines are dropped and the logger adds its own single one.
    VLLog("a format's own end\n\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Vela: opponent x\\x0aended 1\\x0d\\x1b[1G\tz\\x7f\n"
              "Vela: a format's own end\n");
}

}  // namespace vela
