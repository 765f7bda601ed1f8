// The debug log: its console lines, its file of the last lines kept across
// restarts, and its interval measurements.
#include "DataFiles.h"
#include "TempDir.h"
#include "model/data/LogManager.h"
#include "model/data/TimeData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

constexpr int32_t kLogNow = 1709800000;

class LogManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        TimeData::setClock([] { return kLogNow; });
    }

    std::string logFile() const { return vela::test::readFile(files.files.dir.file("writable/log")); }
    static std::string stamped(const std::string& message)
    {
        return message + LogManager::kTimeSeparator + TimeData::getInstance()->getTimeStringByStamp(kLogNow);
    }

    vela::test::DataFiles files;
};

TEST_F(LogManagerTest, TheFileKeepsItsLinesAcrossARestartAndAppendsStampedOnes)
{
    files.writable("log", "earlier one\nearlier two\n");
    LogManager* log = LogManager::instance();
    testing::internal::CaptureStdout();
    log->writeLogFile("zone %s refused: %d", "north", 3);
    log->writeLog("console %s", "only");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Vela: zone north refused: 3\nVela: console only\n");
    const std::string expected = "earlier one\nearlier two\n" + stamped("zone north refused: 3") + "\n";
    EXPECT_EQ(logFile(), expected);

    LogManager::destroyInstance();
    testing::internal::CaptureStdout();
    LogManager::instance()->writeLogFile("%s", "after the restart");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(logFile(), expected + stamped("after the restart") + "\n");
    // Replaced through a temporary file, which does not stay behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.files.dir.file("writable")),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(LogManagerTest, ALongMessageIsCutForTheConsoleAndTheFile)
{
    const std::string longText(20000, 'x');
    testing::internal::CaptureStdout();
    LogManager::instance()->writeLogFile("%s", longText.c_str());
    const std::string cut = longText.substr(0, LogManager::kMaxMessage);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Vela: " + cut + "\n");
    EXPECT_EQ(LogManager::instance()->fileLines().back(), stamped(cut));
}

TEST_F(LogManagerTest, AFullFileDropsItsOldestLine)
{
    std::string full;
    for (size_t i = 0; i < LogManager::kMaxFileLines; ++i) {
        full += "line " + std::to_string(i) + "\n";
    }
    files.writable("log", full);
    testing::internal::CaptureStdout();
    LogManager::instance()->writeLogFile("newest");
    testing::internal::GetCapturedStdout();
    const std::list<std::string>& lines = LogManager::instance()->fileLines();
    ASSERT_EQ(lines.size(), LogManager::kMaxFileLines);
    EXPECT_EQ(lines.front(), "line 1");
    EXPECT_EQ(lines.back(), stamped("newest"));
    EXPECT_EQ(logFile(), full.substr(full.find('\n') + 1) + stamped("newest") + "\n");
}

TEST_F(LogManagerTest, AFileThatCannotBeReplacedKeepsTheLineInMemoryAndLeavesNothingBehind)
{
    std::filesystem::create_directories(files.files.dir.file("writable/log/inside"));
    testing::internal::CaptureStdout();
    LogManager::instance()->writeLogFile("kept");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(LogManager::instance()->fileLines().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(files.files.dir.file("writable/log/inside")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.files.dir.file("writable")),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(LogManagerTest, IntervalsRunFromTheFirstStartOfTheirKey)
{
    int64_t millis = 5000;
    LogManager* log = LogManager::instance();
    log->setClock([&millis] { return millis; });
    testing::internal::CaptureStdout();
    log->recordEndTimeStamp("never");
    log->recordStartTimeStamp("load");
    millis = 5200;
    log->recordStartTimeStamp("load");
    millis = 5750;
    log->recordEndTimeStamp("load");
    log->recordEndTimeStamp("load");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Vela: record last time stamp not complete! load\n"
              "Vela: time stamp interval info========>load: interval: 750 ms\n");
    EXPECT_TRUE(log->fileLines().empty());
}

TEST_F(LogManagerTest, MillisecondsOfTheTimeOfDayDoNotOverflow)
{
    const int64_t now = LogManager::getTimeStampInMillisecond();
    EXPECT_GT(now, int64_t{kLogNow} * 1000);
}

}  // namespace
