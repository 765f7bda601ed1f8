#include "battle/BattleStarConditions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Conditions = CBattleStarConditions::ConditionsData;

CBattleStarConditions* starsWith(int type, std::vector<int> params)
{
    CBattleStarConditions* stars = CBattleStarConditions::sharedStarConditions();
    stars->clear();
    Conditions data;
    data.cond1 = type;
    data.params1 = std::move(params);
    stars->setConditions(data);
    return stars;
}

// One condition judged on a set of counters: whether it is met, whether lost.
struct Judged {
    int type;
    std::vector<int> params;
    double elapsed;
    int generalType;  // one entry of this type (0: none)
    int captures;
    int ownTaken;
    int casts;
    bool over;
    bool met;
    bool lost;
};

TEST(BattleStarConditionsTest, EachTypeIsMetAndLostByItsRule)
{
    const Judged table[] = {
        // A time limit of 3 minutes.
        {1, {3}, 180.0, 0, 0, 0, 0, true, true, false},
        {1, {3}, 180.0, 0, 0, 0, 0, false, false, false},
        {1, {3}, 180.5, 0, 0, 0, 0, true, false, true},
        // At most 0 entries of type 1; then no entry of type 2 at all.
        {2, {0}, 10.0, 1, 0, 0, 0, true, false, true},
        {2, {1}, 10.0, 1, 0, 0, 0, true, true, false},
        {6, {}, 10.0, 2, 0, 0, 0, true, false, true},
        {6, {}, 10.0, 1, 0, 0, 0, true, true, false},
        // No cast before 60 s, or exactly one after it.
        {8, {60}, 60.0, 0, 0, 0, 0, false, true, false},
        {8, {60}, 59.0, 0, 0, 0, 0, false, false, false},
        {8, {60}, 30.0, 0, 0, 0, 1, false, false, true},
        {8, {60}, 61.0, 0, 0, 0, 1, false, true, false},
        // Three captures within 100 s.
        {9, {100, 3}, 90.0, 0, 3, 0, 0, false, true, false},
        {9, {100, 3}, 100.0, 0, 2, 0, 0, false, false, true},
        {9, {100, 3}, 99.0, 0, 2, 0, 0, false, false, false},
        // Own cities taken: p1 + 1 of them in time loses, p1 at the end earns.
        {11, {50, 1}, 40.0, 0, 0, 2, 0, false, false, true},
        {11, {50, 1}, 10.0, 0, 0, 1, 0, true, true, false},
        {12, {50}, 10.0, 0, 0, 0, 0, true, true, false},
        {12, {50}, 10.0, 0, 0, 1, 0, true, false, true},
        // Exactly one entry of type 3 within 30 s.
        {15, {30, 1}, 20.0, 3, 0, 0, 0, false, true, false},
        {15, {30, 1}, 30.0, 0, 0, 0, 0, false, false, true},
        // Types outside 1 to 15, and lists too short for their rule.
        {0, {}, 1000.0, 1, 5, 5, 5, true, false, false},
        {16, {1, 1}, 1000.0, 1, 5, 5, 5, true, false, false},
        {1, {}, 1000.0, 0, 0, 0, 0, true, false, false},
        {9, {100}, 1000.0, 0, 0, 0, 0, true, false, false},
    };
    for (const Judged& row : table) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << " at " << row.elapsed << " s");
        CBattleStarConditions* stars = starsWith(row.type, row.params);
        stars->setElapsedTime(row.elapsed);
        stars->addGeneralEnter(row.generalType);
        for (int i = 0; i < row.captures; ++i) {
            stars->addCapture();
        }
        for (int i = 0; i < row.ownTaken; ++i) {
            stars->addOwnCityTaken();
        }
        for (int i = 0; i < row.casts; ++i) {
            stars->addSkillCast();
        }
        if (row.over) {
            stars->setBattleOver();
        }
        EXPECT_EQ(stars->checkComplete(row.type, 1), row.met);
        EXPECT_EQ(stars->checkNotComplete(row.type, 1), row.lost);
    }
}

TEST(BattleStarConditionsTest, ALostStarIsNeverEarnedAndAnEarnedOneStaysEarned)
{
    CBattleStarConditions* stars = CBattleStarConditions::sharedStarConditions();
    Conditions data;
    data.cond1 = 5;  // no type 1 general
    data.cond2 = 9;  // two captures within 100 s
    data.params2 = {100, 2};
    data.cond3 = 1;  // within one minute
    data.params3 = {1};
    stars->setConditions(data);

    stars->setElapsedTime(20);
    stars->addGeneralEnter(1);
    stars->updateBattleStar();
    stars->updateNotShowStar();
    EXPECT_TRUE(stars->isLost(1));
    stars->addCapture();
    stars->addCapture();
    stars->updateBattleStar();
    EXPECT_TRUE(stars->isEarned(2));
    EXPECT_EQ(stars->getStarCount(), 1);

    // Past the minute: star 3 is lost, star 2 stays earned.
    stars->setElapsedTime(120);
    stars->updateNotShowStar();
    stars->updateNotShowStar();
    EXPECT_TRUE(stars->isLost(3));
    EXPECT_FALSE(stars->isLost(2));  // two captures are not fewer than two
    EXPECT_TRUE(stars->isEarned(2));
    stars->setBattleOver();
    EXPECT_FALSE(stars->isEarned(1));
    EXPECT_FALSE(stars->isEarned(3));
    EXPECT_EQ(stars->getStarCount(), 1);
    EXPECT_EQ(stars->getLostCount(), 2);
}

TEST(BattleStarConditionsTest, ClearKeepsTheTotalTimeSectionAndChapter)
{
    CBattleStarConditions* stars = starsWith(9, {100, 1});
    stars->setTotalTime(300);
    stars->setSection(12);
    stars->setChapter(3);
    stars->addCapture();
    stars->addSkillCast();
    stars->addGeneralEnter(2);
    stars->updateBattleStar();
    ASSERT_EQ(stars->getStarCount(), 1);
    stars->clear();
    EXPECT_EQ(stars->getCaptures() + stars->getSkillCasts() + stars->getGeneralEnters(2) + stars->getStarCount(), 0);
    EXPECT_EQ(stars->getConditions().cond1, 0);
    EXPECT_TRUE(stars->getConditions().params1.empty());
    EXPECT_EQ(stars->getTotalTime(), 300);
    EXPECT_EQ(stars->getSection(), 12);
    EXPECT_EQ(stars->getChapter(), 3);
}

}  // namespace
