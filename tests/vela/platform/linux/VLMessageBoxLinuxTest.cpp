/*
 * Checks that a message box is written to the log and, once a presenter is set, also reaches it
 * with message and title in that order.
 */
#include "platform/VLCommon.h"

#include <gtest/gtest.h>

#include <string>

namespace vela::test {
namespace {

std::string s_shown;

void presenter(const char* message, const char* title)
{
    s_shown = std::string(title ? title : "(none)") + ": " + (message ? message : "(none)");
}

TEST(VLMessageBoxTest, LogsAndHandsTheBoxToTheWindow)
{
    testing::internal::CaptureStdout();
    VLMessageBox("Language package parse failed!", nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Vela: [] Language package parse failed!\n");

    VLSetMessageBoxPresenter(presenter);
    testing::internal::CaptureStdout();
    VLMessageBox("Disconnected", "Network");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(s_shown, "Network: Disconnected");
    // The presenter is process-wide, so it is cleared for later tests.
    VLSetMessageBoxPresenter(nullptr);
}

}  // namespace
}  // namespace vela::test
