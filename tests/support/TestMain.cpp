// The main() of every test binary: GoogleTest, with the process put back to a
// fresh state after each case (ProcessReset.h), so that a binary's cases can
// share one process in any order.
#include "ProcessReset.h"

#include <gtest/gtest.h>

namespace {

class ResetAfterEachCase : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo&) override { vela::test::resetProcess(); }
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachCase);
    return RUN_ALL_TESTS();
}
