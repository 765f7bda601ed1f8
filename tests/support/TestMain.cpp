// The main() of every test binary: GoogleTest, with the process put back to a
// fresh state after each case (ProcessReset.h), so that a binary's cases can
// share one process in any order. OpenAL takes its output once per process,
// at the first sound any case plays (the shipped sounds play in the scenes
// and battles): the null output, unless the run asks for another. The Python
// programs the cases start (the local game server, the peers) keep their
// compiled modules in the build, so that each start does not compile them again.
#include "ProcessReset.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ResetAfterEachCase : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo&) override { vela::test::resetProcess(); }
};

}  // namespace

int main(int argc, char** argv)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    vela::test::keepPythonModulesCompiled();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachCase);
    return RUN_ALL_TESTS();
}
