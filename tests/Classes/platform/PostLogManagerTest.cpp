/*
 * Covers three parts of PostLogManager: sending funnel points at most once and in rising order,
 * building the JSON report, and mapping battles and chapters to points. The last point sent is
 * kept in VLUserDefault, where the first test reads it back after its calls. The report takes its
 * player values from PlayerInfoData, so these are set before it is built.
 */
#include "platform/PostLogManager.h"

#include "FramePump.h"
#include "ScopedFileUtils.h"
#include "common/ConfigManager.h"
#include "model/data/PlayerInfoData.h"
#include "support/user_default/VLUserDefault.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

// The default of 0 stands for "nothing sent yet", as every point sent here is above it.
int storedPoint()
{
    return VLUserDefault::sharedUserDefault()->getIntegerForKey(PostLogManager::kRemainPointKey, 0);
}

TEST(PostLogManagerTest, PointsAreSentOnceInRisingOrderAndStoredOnlyWhenSent)
{
    ScopedFileUtils files;
    PostLogManager* reports = PostLogManager::getInstance();
    ConfigHost& host = ConfigManager::getInstance()->host();
    host.setReportUrl("");
    // A refused point must not be stored, or the same point could not be sent once an address is
    // set, as happens below.
    EXPECT_FALSE(reports->reportRemain(1)) << "nowhere to send it";
    EXPECT_EQ(storedPoint(), 0);

    // A closed port: the post is handed over (its failure only logged).
    host.setReportUrl("http://127.0.0.1:9");
    EXPECT_TRUE(reports->reportRemain(1));
    EXPECT_FALSE(reports->reportRemain(1));
    // Points may be skipped but not taken back: after 1, 19 is accepted, and then 16 is refused
    // because it lies below the stored 19.
    EXPECT_TRUE(reports->reportRemain(19));
    EXPECT_FALSE(reports->reportRemain(16));
    EXPECT_FALSE(reports->reportRemain(0));
    EXPECT_EQ(storedPoint(), 19);
    pumpFrame();
}

TEST(PostLogManagerTest, TheBodyHoldsEveryMemberInOrderAsEscapedText)
{
    ScopedFileUtils files;
    // A quote and a backslash, and a line break in the info below, each break a JSON string unless
    // escaped.
    PlayerInfoData::getInstance()->mutableCharDef()->set_charid("c\"1\\");
    PlayerInfoData::getInstance()->mutableCharDef()->set_level(7);
    const std::string body = PostLogManager::getInstance()->reportBody("10", "line\nbreak");
    // None of the values set here holds a space, so this checks that the text is written without
    // padding.
    EXPECT_EQ(body.find(' '), std::string::npos) << body;
    rapidjson::Document report;
    report.Parse(body.c_str());
    ASSERT_TRUE(report.IsObject()) << body;
    std::vector<std::string> keys;
    for (const auto& member : report.GetObject()) {
        // Numbers are sent as text too: level 7 must be "7".
        EXPECT_TRUE(member.value.IsString()) << member.name.GetString();
        keys.emplace_back(member.name.GetString());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"key", "appkey", "charId", "level", "zoneId", "uid", "deviceId",
                                              "line1Number", "network", "mac", "deviceModel", "systemVersion",
                                              "channel", "version", "reportType", "reportInfo"}));
    EXPECT_STREQ(report["charId"].GetString(), "c\"1\\");
    EXPECT_STREQ(report["level"].GetString(), "7");
    EXPECT_STREQ(report["reportInfo"].GetString(), "line\nbreak");
}

TEST(PostLogManagerTest, FunnelPointsOfStoryBattlesAndChapters)
{
    // In chapter 1, section 1 gives 11, section 2 gives 16 and section 7 gives 32, while sections
    // 0 and 8 lie outside and give 0, meaning no point. Chapter 100 has a point only for its
    // section 100.
    const struct {
        int chapter, section, point;
    } battles[] = {{1, 1, 11}, {1, 2, 16}, {1, 7, 32}, {1, 8, 0}, {2, 1, 0}, {100, 1, 0}, {100, 100, 5}, {1, 0, 0}};
    for (const auto& c : battles) {
        EXPECT_EQ(PostLogManager::getRemainPoint(c.chapter, c.section), c.point) << c.chapter << "-" << c.section;
    }
    EXPECT_EQ(PostLogManager::getRemainPointByChapter(1), 10);
    EXPECT_EQ(PostLogManager::getRemainPointByChapter(2), 35);
    EXPECT_EQ(PostLogManager::getRemainPointByChapter(3), 0);
}

}  // namespace
}  // namespace vela::test
