#include "battle/BattleAchievement.h"

#include "AchievementLog.h"
#include "city/CityFixture.h"
#include "pb/battle.pb.h"

#include <climits>
#include <vector>

namespace {

using Reports = AchievementLog::Reports;

class BattleAchievementTest : public CityFixture {
protected:
    void SetUp() override
    {
        BattleAchievementModel::install(&model);
        CityFixture::SetUp();
        map->setIsCloseSendtroopsRateLimit(true);
        city(1)->playerEnter(red, 0);
        city(2)->playerEnter(red, 0);
        model.reports.clear();
    }
    void TearDown() override
    {
        CityFixture::TearDown();
        BattleAchievementModel::install(nullptr);
    }

    static pb::SoldierOpt sendOrder(std::vector<int> from, int to)
    {
        pb::SoldierOpt order;
        order.set_charid("red");
        for (int id : from) {
            order.add_frommapcityids(id);
        }
        order.set_tomapcityid(to);
        return order;
    }

    AchievementLog model;
};

// Red's army size is 10 (conscription 50 over 5): city 1 sends 15 in two
// armies, city 2 a small send of 4.
TEST_F(BattleAchievementTest, AnOrderReportsItsSoldiersExtraArmiesAndSmallSends)
{
    BattleAchievement* achievements = BattleAchievement::getInstance();
    city(1)->setCurSoldiers(30, false);
    city(2)->setCurSoldiers(9, false);
    achievements->checkSendtropsEvent(sendOrder({1, 2, 2}, 3));
    EXPECT_EQ(model.reports, (Reports{{13, 15}, {13, 4}, {13, 4}, {14, 1}, {18, 1}, {17, 1}}));
    EXPECT_EQ(achievements->getSmallSends().size(), 1u);

    // Half of 10 is no small send: the record of city 2 goes, and with one
    // army nothing counts as extra.
    model.reports.clear();
    city(2)->setCurSoldiers(10, false);
    achievements->checkSendtropsEvent(sendOrder({2, 7}, 3));
    EXPECT_EQ(model.reports, (Reports{{13, 5}}));
    EXPECT_TRUE(achievements->getSmallSends().empty());
}

TEST_F(BattleAchievementTest, EachStepReportsTheOwnGarrisonsAndNoEmptySieges)
{
    city(1)->setCurSoldiers(12.7, false);
    city(2)->setCurSoldiers(30.5, false);
    BattleAchievement::getInstance()->checkFrameEvent();
    EXPECT_EQ(model.reports, (Reports{{11, 12}, {11, 30}, {12, 43}}));

    // A battle without an own player on this client (a watcher) measures nothing.
    model.reports.clear();
    CBattleDataManager::sharedBattleDataManager()->setSelfCharId("nobody");
    BattleAchievement::getInstance()->checkFrameEvent();
    EXPECT_TRUE(model.reports.empty());
}

// The garrisons' sum is exact and saturates: a script's count past int's range is held at INT_MAX by the
// city, and two such cities sum past it.
TEST_F(BattleAchievementTest, TheGarrisonsSumExactlyAndSaturate)
{
    const struct {
        double first, second;
        int single1, single2, all;
    } table[] = {
        {4294967295.0, 4294967295.0, INT_MAX, INT_MAX, INT_MAX},
        {2147483600.0, 2147483600.0, 2147483600, 2147483600, INT_MAX},
        {16777217.0, 1.0, 16777217, 1, 16777218},
    };
    for (const auto& row : table) {
        model.reports.clear();
        city(1)->setCurSoldiers(row.first, false);
        city(2)->setCurSoldiers(row.second, false);
        BattleAchievement::getInstance()->checkFrameEvent();
        EXPECT_EQ(model.reports, (Reports{{11, row.single1}, {11, row.single2}, {12, row.all}})) << row.first;
    }
}

}  // namespace
