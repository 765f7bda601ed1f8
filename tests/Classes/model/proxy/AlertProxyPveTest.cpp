/*
 * Tests the star box reminders of the story chapters. Two small JSON tables are parsed into
 * PVEData, the helpers then add pass records with stars and mark prizes as gained, and AlertProxy
 * is asked again after each step. A box shows once its chapter has the needed stars, until its
 * prize id is among the character's gained ones.
 */
#include "DataFiles.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/AlertProxy.h"

#include <gtest/gtest.h>

namespace {

// Two story chapters; chapter 1 has boxes for 3 and 6 stars, chapter 2 one for 3.
class AlertProxyPveTest : public testing::Test {
protected:
    void SetUp() override
    {
        PVEData::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
        // Both tables have to be in place before parseJsonData reads the folder.
        files.ship("dbc/pve_map.json", R"({"Items": [{"MapId": 1001, "Chapter": 1, "Section": 1},
            {"MapId": 2001, "Chapter": 2, "Section": 1}]})");
        files.ship("dbc/pve_star_prize.json", R"({"Items": [{"PrizeId": 11, "Chapter": 1, "NeedStar": 3},
            {"PrizeId": 12, "Chapter": 1, "NeedStar": 6}, {"PrizeId": 21, "Chapter": 2, "NeedStar": 3}]})");
        PVEData::getInstance()->parseJsonData("dbc/");
    }
    void TearDown() override
    {
        PVEData::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
        AlertProxy::destroyInstance();
    }
    static void stars(int chapter, int count)
    {
        pb::PvePassRecord record;
        // Matches the map ids of the table above: chapter 2 gives 2 * 1000 + 1 = 2001.
        record.set_mapid(chapter * 1000 + 1);
        record.set_chapter(chapter);
        record.set_section(1);
        record.set_times(1);
        record.set_starcount(count);
        PVEData::getInstance()->setPVEPassRecord(record);
    }
    static void gained(int prizeId)
    {
        PlayerInfoData::getInstance()->mutableCharDef()->add_gainedpvestarprizeids(prizeId);
    }
    AlertProxy& alerts() { return *AlertProxy::getInstance(); }

    vela::test::DataFiles files{false};
};

TEST_F(AlertProxyPveTest, AStarBoxShowsWhileItsStarsAreReachedAndItsPrizeIsNotGained)
{
    EXPECT_FALSE(alerts().isShowChapterPveStar(0)) << "no stars";
    stars(1, 2);
    EXPECT_FALSE(alerts().isShowPveStarBox(1, 0)) << "2 of 3";
    stars(1, 3);
    EXPECT_TRUE(alerts().isShowPveStarBox(1, 0));
    EXPECT_TRUE(alerts().isShowChapterPveStar(0));
    EXPECT_FALSE(alerts().isShowChapterPveStar(1)) << "the chapter excepted";
    // With prize 11 gained, the three stars of chapter 1 fall short of the six for prize 12.
    gained(11);
    EXPECT_FALSE(alerts().isShowPveStarBox(1, 0)) << "the next box needs 6";
    stars(2, 3);
    EXPECT_TRUE(alerts().isShowChapterPveStar(1)) << "another chapter's box";
    // Now neither chapter has a box that is both reached and not gained.
    gained(21);
    EXPECT_FALSE(alerts().isShowChapterPveStar(0));
    EXPECT_FALSE(alerts().isShowPveStarBox(7, 0)) << "a chapter without boxes";
}

}  // namespace
