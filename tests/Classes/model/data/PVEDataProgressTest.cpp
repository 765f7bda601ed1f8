/*
 * Feeds map, pass and battle records into PVEData through its setters and checks the progress it
 * derives from them: stars, current chapter, locks, entry and recommendation. No table file is
 * loaded, so a chapter exists only as far as a test adds its maps. Passes accumulate within a test
 * and later expectations build on earlier ones, so the statements cannot be reordered freely.
 * Sections from 1 are normal, from 101 advanced and from 201 the third kind; chapters above 100
 * are not story chapters. The mode tests at the end call static functions and need no instance.
 */
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// 2026-03-10 12:00 in the tests' fixed zone (UTC+8).
constexpr int32_t kNoon = 1773115200;

// Destroying first makes getInstance build an empty object, so records of an earlier test cannot
// count here. The reference holds until the next destroyInstance.
PVEData& freshData()
{
    PVEData::destroyInstance();
    return *PVEData::getInstance();
}

// The member pveData is initialised while the fixture is constructed, so the new instance already
// exists when SetUp runs. TearDown destroys it, and pveData must not be used after that.
class PVEDataProgressTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The player is a singleton too: a VIP level left by the mystery-lock test would open
        // sections elsewhere.
        PlayerInfoData::getInstance()->clearPlayerState();
        TimeData::setClock([] { return kNoon; });
    }
    void TearDown() override
    {
        PVEData::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
        TimeData::setClock(nullptr);
    }

    // Map records of `chapter` for each section, with an optional star limit.
    void addMaps(int chapter, std::initializer_list<int> sections, int starLimit = 0)
    {
        for (int section : sections) {
            pb::PveMap map;
            // Ids follow from the place, so chapter 3, section 105 becomes 3105 and a pass record
            // made by pass() gets the same id as its map.
            map.set_mapid(chapter * 1000 + section);
            map.set_chapter(chapter);
            map.set_section(section);
            map.set_enterstarlimit(starLimit);
            pveData.setPVEMap(map);
        }
    }
    // Chapters 1..last of ten normal and ten advanced sections.
    void addChapters(int last)
    {
        for (int chapter = 1; chapter <= last; ++chapter) {
            for (int section = 1; section <= 10; ++section) {
                addMaps(chapter, {section, section + 100});
            }
        }
    }
    // Needs no map of the section: several tests pass sections whose maps were not added.
    void pass(int chapter, std::initializer_list<int> sections, int stars = 3)
    {
        for (int section : sections) {
            pb::PvePassRecord record;
            record.set_mapid(chapter * 1000 + section);
            record.set_chapter(chapter);
            record.set_section(section);
            record.set_times(1);
            record.set_starcount(stars);
            pveData.setPVEPassRecord(record);
        }
    }
    void passRange(int chapter, int first, int last)
    {
        for (int section = first; section <= last; ++section) {
            pass(chapter, {section});
        }
    }
    bool locked(int chapter, int section) { return pveData.isSectionLocked(pveData.getPveMap(chapter, section)); }

    PVEData& pveData = freshData();
};

// The two markers rise separately. After 1-9 and then 2-1 they read chapter 2 and section 9, a
// pair that was not passed together.
TEST_F(PVEDataProgressTest, PassRecordsRaiseTheNewPassMarkersOnlyWhenAdded)
{
    pass(1, {9}, 2);
    EXPECT_EQ(pveData.newPassChapter(), 1);
    EXPECT_EQ(pveData.newPassSection(), 9);
    pass(2, {1}, 2);
    EXPECT_EQ(pveData.newPassChapter(), 2);
    EXPECT_EQ(pveData.newPassSection(), 9);
    pveData.clearNewPass();
    // Works on a copy, so the stored record changes only through the setter. The update carries 4
    // times and no star count: the times are replaced, the 2 stars stay, and the cleared markers
    // are not raised because the record already existed.
    pb::PvePassRecord again = *pveData.getPVEPassRecord(2, 1);
    again.set_times(4);
    again.clear_starcount();
    pveData.setPVEPassRecord(again);
    EXPECT_EQ(pveData.newPassChapter(), 0);
    EXPECT_EQ(pveData.getPVEPassRecord(2, 1)->times(), 4);
    EXPECT_EQ(pveData.getPVEPassRecord(2, 1)->starcount(), 2);
    EXPECT_TRUE(pveData.isPassSection(2, 1));
    EXPECT_FALSE(pveData.isPassSection(2, 2));
}

TEST_F(PVEDataProgressTest, BattleRecordsKeepTheirResetsAndCountOnlyTheSameLocalDate)
{
    pb::PveBattleRecord record;
    record.set_mapid(1001);
    record.set_chapter(1);
    record.set_section(1);
    record.set_todaybattletimes(2);
    record.set_lastbattletime(kNoon - 11 * 3600);  // 01:00 the same local day, the day before in UTC
    record.set_todayresettimes(1);
    pveData.setPVEBattleRecord(record);
    // A field absent from the incoming record leaves the stored value, so the one reset survives
    // while the battle count goes from 2 to 3.
    record.clear_todayresettimes();
    record.set_todaybattletimes(3);
    pveData.setPVEBattleRecord(record);
    EXPECT_EQ(pveData.getPVEBattleRecord(1, 1)->todayresettimes(), 1);
    EXPECT_EQ(pveData.getPveTodayBattleCount(1, 1), 3);

    // The same day of another month or year is another date.
    for (int64_t stale : {int64_t{kNoon} - 13 * 3600, int64_t{kNoon} - 28 * 86400, int64_t{kNoon} - 365 * 86400}) {
        // The three times are 23:00 on 9 March, noon on 10 February and noon on 10 March 2025. The
        // last two share the day number 10, so comparing the day of the month alone would count
        // them as today.
        record.set_lastbattletime(stale);
        pveData.setPVEBattleRecord(record);
        EXPECT_EQ(pveData.getPveTodayBattleCount(1, 1), 0) << stale;
        // The stored battle count and time are zeroed as well, not just the returned figure; the
        // reset count is left alone.
        EXPECT_EQ(pveData.getPVEBattleRecord(1, 1)->todaybattletimes(), 0);
        EXPECT_EQ(pveData.getPVEBattleRecord(1, 1)->lastbattletime(), 0);
        EXPECT_EQ(pveData.getPVEBattleRecord(1, 1)->todayresettimes(), 1);
    }
    EXPECT_EQ(pveData.getPveTodayBattleCount(5, 5), 0);
    // Asking for the count of an unknown place gives 0 and creates no record.
    EXPECT_EQ(pveData.getPVEBattleRecord(5, 5), nullptr);
}

TEST_F(PVEDataProgressTest, StarsAndMaxima)
{
    addChapters(2);
    addMaps(3, {1});
    pass(1, {3, 7, 105}, 2);
    pass(101, {1}, 3);
    // Three sections at 2 stars make 6. The 3 stars of chapter 101 show in its own total but not
    // in this one.
    EXPECT_EQ(pveData.getCurrentGainedStarCount(), 6);
    EXPECT_EQ(pveData.getGainedStarCountByChapter(101), 3);
    EXPECT_EQ(pveData.getGainedStarCountByChapter(9), 0);
    EXPECT_EQ(pveData.getTotalStarCountByChapter(1), 30);
    addMaps(2, {200});
    // The total is not three stars per record, which would make 63 for 21 maps.
    EXPECT_EQ(pveData.getTotalStarCountByChapter(2), 30);  // 21 records
    EXPECT_EQ(pveData.getTotalStarCountByChapter(9), 0);
    // Normal and advanced maxima are separate: passing 105 does not lift the normal maximum above
    // 7.
    EXPECT_EQ(pveData.getPassedMaxSectionByChapter(1), 7);
    EXPECT_EQ(pveData.getPassedMaxSectionByChapter2Star(1), 105);
    EXPECT_EQ(pveData.getPassedMaxChapter(), 1);

    // Neither 112 nor 501 raises the maximum chapter above 3, and neither supplies the mystery
    // section; 103 does.
    addMaps(112, {1});
    addMaps(501, {1});
    EXPECT_EQ(pveData.getMinChapter(), 1);
    EXPECT_EQ(pveData.getMaxChapter(), 3);
    EXPECT_EQ(pveData.getMysterySection(), nullptr);
    addMaps(103, {1});
    EXPECT_EQ(pveData.getMysterySection(), pveData.getPveMap(103, 1));
}

TEST_F(PVEDataProgressTest, CurrentChapterFollowsTheModeAndStopsAtTheLastStoryChapter)
{
    addChapters(5);
    pveData.updateCurrentMaxChapter(false);
    EXPECT_EQ(pveData.currentChapter(), 0);
    passRange(1, 1, 10);
    // Answers 1 although no advanced section has been passed yet.
    EXPECT_EQ(pveData.getPassedMaxChapterByStar2(), 1);
    passRange(2, 1, 4);
    // A partly passed chapter 2 is current itself; once its section 10 is passed the next chapter
    // is. After chapter 5 there is no sixth, so the value stays 5.
    pveData.updateCurrentMaxChapter(false);
    EXPECT_EQ(pveData.currentChapter(), 2);
    passRange(2, 5, 10);
    pveData.updateCurrentMaxChapter(false);
    EXPECT_EQ(pveData.currentChapter(), 3);
    for (int chapter = 3; chapter <= 5; ++chapter) {
        passRange(chapter, 1, 10);
    }
    pveData.updateCurrentMaxChapter(false);
    EXPECT_EQ(pveData.currentChapter(), 5);

    pveData.updateCurrentMaxChapter(true);
    EXPECT_EQ(pveData.currentChapter(), 1);
    // A single advanced pass in chapter 4 makes it current, although chapters 1 to 3 have no
    // advanced passes.
    pass(4, {101});
    EXPECT_EQ(pveData.getPassedMaxChapterByStar2(), 4);
    pveData.updateCurrentMaxChapter(true);
    EXPECT_EQ(pveData.currentChapter(), 4);
    passRange(4, 102, 110);
    pveData.updateCurrentMaxChapter(true);
    EXPECT_EQ(pveData.currentChapter(), 5);
}

TEST_F(PVEDataProgressTest, LocksOfNormalAdvancedAndThirdSections)
{
    addChapters(3);
    addMaps(3, {205});
    EXPECT_TRUE(pveData.isSectionLocked(nullptr));
    EXPECT_FALSE(locked(1, 1));
    EXPECT_TRUE(locked(3, 1));
    // Nine of ten sections do not open the next chapter; the last normal section, 10, does.
    passRange(2, 1, 9);
    EXPECT_TRUE(locked(3, 1));
    pass(2, {10});
    EXPECT_FALSE(locked(3, 1));
    EXPECT_TRUE(locked(3, 5));
    // Only the section just before matters: 5 opens after 4 with 1 to 3 still unpassed.
    pass(3, {4});
    EXPECT_FALSE(locked(3, 5));

    // Advanced 105 of chapter 3: its normal 5, the last normal 10, chapter 2's 110 and 104.
    struct Step {
        int section;
        bool lockedAfter;
    } steps[] = {{5, true}, {10, true}, {110, true}, {104, false}};
    // The lock must hold after the first three steps and fall with the fourth. Sections 6 to 9
    // stay unpassed throughout, so 10 alone stands for the end of the chapter.
    for (const Step& step : steps) {
        pass(step.section == 110 ? 2 : 3, {step.section});
        EXPECT_EQ(locked(3, 105), step.lockedAfter) << step.section;
    }
    EXPECT_TRUE(locked(3, 101));
    pass(3, {1});
    EXPECT_FALSE(locked(3, 101));
    // Chapter 1 has no chapter before it, so its 101 needs just its own sections 1 and 10.
    EXPECT_TRUE(locked(1, 101));
    pass(1, {1, 10});
    EXPECT_FALSE(locked(1, 101));

    // A third section follows its advanced counterpart: 205 opens with 105.
    EXPECT_TRUE(locked(3, 205));
    pass(3, {105});
    EXPECT_FALSE(locked(3, 205));
}

TEST_F(PVEDataProgressTest, StarLimitsAndVipLocksOfMysteryChapters)
{
    addMaps(1, {1}, 12);
    addMaps(103, {4, 104, 204});
    // Three sections at 3 stars and one at 2 give 11, one short of the limit of 12. One more star
    // reaches it, and reaching it is enough.
    pass(2, {1, 2, 3}, 3);
    pass(103, {1, 2, 3}, 3);  // mystery stars do not count
    pass(2, {4}, 2);
    EXPECT_TRUE(locked(1, 1));  // 11 stars
    pass(2, {5}, 1);
    EXPECT_FALSE(locked(1, 1));

    // VIP 2 and 3 sit on either side of the step for section 104; 204 is still locked at 3 and
    // open at 6.
    struct Case {
        int vip;
        bool locked104;
        bool locked204;
    } cases[] = {{0, true, true}, {2, true, true}, {3, false, true}, {6, false, false}};
    for (const Case& c : cases) {
        PlayerInfoData::getInstance()->mutableCharDef()->set_viplevel(c.vip);
        EXPECT_FALSE(locked(103, 4)) << c.vip;
        EXPECT_EQ(locked(103, 104), c.locked104) << c.vip;
        EXPECT_EQ(locked(103, 204), c.locked204) << c.vip;
    }
}

TEST_F(PVEDataProgressTest, EntryOfPassedSectionsNeedsTheChapterAndTheAdvancedSectionBefore)
{
    addChapters(1);
    EXPECT_FALSE(pveData.isSectionCanEnter(nullptr));
    passRange(1, 1, 9);
    pass(1, {103});
    // Section 4 looks for advanced 103, which is passed, but the chapter's last normal section 10
    // is not. Section 104 looks for 103 too and must also be passed itself; section 6 fails for
    // want of 105.
    EXPECT_FALSE(pveData.isSectionCanEnter(pveData.getPveMap(1, 4)));
    pass(1, {10});
    EXPECT_TRUE(pveData.isSectionCanEnter(pveData.getPveMap(1, 4)));
    EXPECT_FALSE(pveData.isSectionCanEnter(pveData.getPveMap(1, 104)));
    pass(1, {104});
    EXPECT_TRUE(pveData.isSectionCanEnter(pveData.getPveMap(1, 104)));
    EXPECT_FALSE(pveData.isSectionCanEnter(pveData.getPveMap(1, 6)));
    // Sections 1 and 101 would need a section 100, which is no normal section's advanced form.
    EXPECT_FALSE(pveData.isSectionCanEnter(pveData.getPveMap(1, 1)));

    // A chapter whose last normal section is 100, or that has none: never.
    addMaps(6, {1, 100});
    // Here section 100 exists and is passed, yet section 1 is still refused.
    pass(6, {1, 100});
    EXPECT_FALSE(pveData.isSectionCanEnter(pveData.getPveMap(6, 1)));
    addMaps(7, {101});
    pass(7, {101});
    EXPECT_FALSE(pveData.isSectionCanEnter(pveData.getPveMap(7, 101)));
}

TEST_F(PVEDataProgressTest, RecommendedSectionIsTheEasiestUnpassedOfTheFirstOpenChapter)
{
    addMaps(1, {1, 2});
    pass(1, {1, 2});
    // Compared as numbers: as text "1200" would sort before "900" and section 1 would win. Of the
    // two equal values the earlier section, 2, is taken.
    const char* difficulties[] = {"1200", "900", "900"};
    for (int section = 1; section <= 3; ++section) {
        pb::PveMap map;
        map.set_mapid(2000 + section);
        map.set_chapter(2);
        map.set_section(section);
        map.set_difficultydesc(difficulties[section - 1]);
        pveData.setPVEMap(map);
    }
    EXPECT_EQ(pveData.getRecommendPveMap(), pveData.getPveMap(2, 2));
    pass(2, {1, 2, 3});
    EXPECT_EQ(pveData.getRecommendPveMap(), nullptr);
}

TEST_F(PVEDataProgressTest, RecommendationStopsAtAMissingChapter)
{
    addMaps(1, {1});
    addMaps(3, {1});
    pass(1, {1});
    // Chapter 2 has no maps, and the search does not skip ahead to the unpassed chapter 3.
    EXPECT_EQ(pveData.getRecommendPveMap(), nullptr);
}

TEST(PVEDataModesTest, ChapterTests)
{
    EXPECT_TRUE(PVEData::isTowerMode(501, 3));
    EXPECT_TRUE(PVEData::isTowerMode(501, 0));
    // The chapter is the first argument; 501 as the second does not make a tower.
    EXPECT_FALSE(PVEData::isTowerMode(1, 501));
    EXPECT_TRUE(PVEData::isCorpseLevel(201, 7));
    EXPECT_TRUE(PVEData::isStoryMode(99));
    // Chapter 100 belongs to neither side: story ends at 99 and mystery starts at 101.
    EXPECT_FALSE(PVEData::isStoryMode(100));
    EXPECT_TRUE(PVEData::isMysteryScene(101));
    EXPECT_FALSE(PVEData::isMysteryScene(100));
}

}  // namespace
