/*
 * Checks a fight log kept per character, which writes itself to disk on an add and reads itself
 * back on a load. A log keeps nothing until it has been loaded for a character id, so the tests
 * load first, then add, and compare the records in memory with the bytes in the writable folder.
 * The fixture's DataFiles provides that folder, and a second log object reads what the first one
 * wrote.
 */
#include "model/data/ArenaFightLog.h"

#include "DataFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

pb::RankSportsLogRecord fight(const std::string& name, int order, bool won, int64_t time)
{
    pb::RankSportsLogRecord record;
    record.set_charname(name);
    record.set_order(order);
    record.set_iswin(won);
    record.set_time(time);
    return record;
}

class ArenaFightLogTest : public testing::Test {
protected:
    std::string read(const std::string& path) const
    {
        // Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty
        // string, so a missing file shows up as a mismatch in the comparison.
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    std::string writable(const std::string& name) const { return dataFiles.files.dir.file("writable/" + name); }

    vela::test::DataFiles dataFiles{false};
};

TEST_F(ArenaFightLogTest, TheFileIsTheRecordsEncodingPerCharacter)
{
    ArenaFightLog log;
    log.add(fight("early", 1, true, 1));  // before a load: not kept
    EXPECT_TRUE(log.records().empty());
    ASSERT_TRUE(log.load("c1"));
    EXPECT_TRUE(log.records().empty());
    log.add(fight("abc", 5, true, 1400000000));
    EXPECT_EQ(log.path(), writable("rank_sports_logs_c1"));
    // The outer 0x0f counts the 15 bytes of the one record, and the last five bytes are 1400000000
    // as a varint. The literal is split around abc because those letters are hex digits and would
    // be swallowed by the \x03 escape.
    EXPECT_EQ(read(log.path()), std::string("\x0a\x0f\x0a\x03"
                                            "abc"
                                            "\x10\x05\x18\x01\x20\x80\x9c\xc9\x9b\x05",
                                            17));
    EXPECT_FALSE(std::filesystem::exists(log.path() + ".new"));

    // Another character has a log of its own; the first one's loads back.
    ArenaFightLog other;
    ASSERT_TRUE(other.load("c2"));
    EXPECT_TRUE(other.records().empty());
    ASSERT_TRUE(other.load("c1"));
    ASSERT_EQ(other.records().size(), 1u);
    EXPECT_EQ(other.records()[0].charname(), "abc");
    // A second load replaces, never doubles.
    ASSERT_TRUE(other.load("c1"));
    EXPECT_EQ(other.records().size(), 1u);
    // An id cannot reach outside the folder.
    ASSERT_TRUE(other.load("../x"));
    EXPECT_EQ(other.path(), writable("rank_sports_logs_x"));
}

TEST_F(ArenaFightLogTest, TheTwentyLatestStayInTimeOrder)
{
    ArenaFightLog log;
    ASSERT_TRUE(log.load("c1"));
    for (int i = 20; i >= 1; --i) {
        // Times arrive from 120 down to 101, so the front is 101 only if the log orders by time
        // and not by arrival.
        log.add(fight("p" + std::to_string(i), i, i % 2 == 0, 100 + i));
    }
    ASSERT_EQ(log.records().size(), 20u);
    EXPECT_EQ(log.records().front().time(), 101);
    // The twenty-first record pushes out the earliest, time 101, which leaves 102 at the front.
    log.add(fight("late", 1, false, 500));
    EXPECT_EQ(log.records().size(), 20u);
    EXPECT_EQ(log.records().front().time(), 102);
    EXPECT_EQ(log.records().back().charname(), "late");
    log.add(fight("no time", 1, false, 0));  // the earliest: dropped at once
    EXPECT_EQ(log.records().front().time(), 102);

    ArenaFightLog again;
    ASSERT_TRUE(again.load("c1"));
    ASSERT_EQ(again.records().size(), 20u);
    EXPECT_EQ(again.records().back().time(), 500);
}

TEST_F(ArenaFightLogTest, AnEmptyFileIsAnEmptyLogAndABadOneIsKeptAside)
{
    dataFiles.writable("rank_sports_logs_c1", "");
    ArenaFightLog log;
    EXPECT_TRUE(log.load("c1"));
    EXPECT_TRUE(log.records().empty());

    // The length byte announces 15 bytes but only 5 follow, so the record is cut short and cannot
    // be parsed.
    const std::string damaged(
        "\x0a\x0f\x0a\x03"
        "abc",
        7);
    dataFiles.writable("rank_sports_logs_c1", damaged);
    EXPECT_FALSE(log.load("c1"));
    EXPECT_TRUE(log.records().empty());
    EXPECT_EQ(read(writable("rank_sports_logs_c1.bad")), damaged);
    EXPECT_FALSE(std::filesystem::exists(writable("rank_sports_logs_c1")));
    // After the failed load the log still belongs to c1: this add starts a new file, and the
    // damaged copy stays as it was.
    log.add(fight("abc", 5, true, 7));
    EXPECT_EQ(read(writable("rank_sports_logs_c1.bad")), damaged);
    ASSERT_TRUE(log.load("c1"));
    EXPECT_EQ(log.records().size(), 1u);
}

}  // namespace
