// The main() of every test binary: GoogleTest, with the process put back to a
// fresh state after each case (ProcessReset.h), so that a binary's cases can
// share one process in any order. OpenAL takes its output once per process,
// at the first sound any case plays (the shipped sounds play in the scenes
// and battles): the null output, unless the run asks for another. The Python
// programs the cases start (the local game server, the peers) keep their
// compiled modules in the build, so that each start does not compile them
// again, and the GL driver its compiled shaders. VELA_CASE_CPU=FILE appends
// each case's processor seconds (its own and its children's) and name to FILE.
// Each run keeps its saved data (settings, downloads) in a folder of its own,
// shared only with the child processes it starts: runs side by side (the
// shards of one binary) would otherwise read each other's.
#include "ProcessReset.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

double cpuSeconds()
{
    double total = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        total +=
            usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return total;
}

class ResetAfterEachCase : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { start = cpuSeconds(); }
    void OnTestEnd(const testing::TestInfo& info) override
    {
        vela::test::resetProcess();
        if (const char* file = std::getenv("VELA_CASE_CPU")) {
            if (FILE* out = std::fopen(file, "a")) {
                std::fprintf(out, "%.2f %s.%s\n", cpuSeconds() - start, info.test_suite_name(), info.name());
                std::fclose(out);
            }
        }
    }

private:
    double start = 0;
};

// The data folder of this run, made here and removed at its end; empty when
// a parent test process made it.
std::string ownDataFolder()
{
    if (std::getenv("VELA_TEST_DATA_HOME") != nullptr) {
        return {};
    }
    std::string folder = (std::filesystem::temp_directory_path() / "vela-test-data-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::perror("the test run's data folder");
        return {};
    }
    setenv("VELA_TEST_DATA_HOME", folder.c_str(), 1);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    return folder;
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    vela::test::keepPythonModulesCompiled();
    vela::test::keepShadersCompiled();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachCase);
    const std::string dataFolder = ownDataFolder();
    const int failed = RUN_ALL_TESTS();
    if (!dataFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }
    return failed;
}
