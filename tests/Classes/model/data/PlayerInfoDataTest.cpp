/*
 * Checks the player's exchange prices, quality classes, daily reset and clearing, and the switches
 * read from the stored settings. The fixture fixes the clock on a March morning and clears the
 * shared player before each test. Its dailyReset() runs the reset with known limits and returns
 * the notifications posted meanwhile, in order. The last test needs the very first creation of the
 * singleton and therefore runs in a child process.
 */
#include "model/data/PlayerInfoData.h"

#include "DataFiles.h"
#include "common/ConfigManager.h"
#include "model/data/TimeData.h"
#include "support/VLNotificationCenter.h"
#include "support/user_default/VLUserDefault.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// 2015-03-07 09:05:02 at UTC+8.
constexpr int32_t kMarch7 = 1425690302;

// playerData refers to the singleton, which lives on between tests; clearing it in SetUp gives
// each test an empty player.
class PlayerInfoDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        TimeData::setClock([] { return kMarch7; });
        playerData.clearPlayerState();
    }
    void TearDown() override
    {
        TimeData::setClock(nullptr);
        // Done while dataFiles still exists, as members are destroyed only after TearDown. The
        // next user of the settings creates a new object.
        vela::VLUserDefault::purgeSharedUserDefault();
    }

    // The daily reset with the built-in game settings; the posts it made.
    std::vector<std::string> dailyReset()
    {
        ConfigManager settings(std::make_unique<ConfigHost>());
        // Four different limits, so a count refilled from the wrong one shows up in the test.
        settings.dailyTotalRankSportsTimes = 7;
        settings.dailyTotalCorpseBattleCounts = 3;
        settings.dailyGeneralBattleCount = 9;
        settings.maxTrainingModeTimes = 4;
        // Both observers write to one log, which therefore also records the order of the posts.
        // They are local and stop listening when the helper returns.
        Observer month("MONTH_RESET", postsMade), refresh("REFRESH_SIGN_IN_PRIZE_GAIN_RECORD", postsMade);
        // A test may call the helper several times; each call reports its own posts only.
        postsMade.clear();
        playerData.dailyReset(settings);
        return postsMade;
    }

    // One observed name.
    struct Observer : vela::VLObject {
        Observer(const char* name, std::vector<std::string>& log) : observedName(name), postLog(log)
        {
            vela::VLNotificationCenter::sharedNotificationCenter()->addObserver(
                this, VL_CALLFUNCO_SELECTOR(Observer::onPost), name, nullptr);
        }
        // Unregisters itself, so a post made after the helper has returned does not reach a
        // destroyed object.
        ~Observer() override { vela::VLNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
        void onPost(vela::VLObject*) { postLog.push_back(observedName); }
        std::string observedName;
        std::vector<std::string>& postLog;
    };

    vela::test::DataFiles dataFiles{false};
    PlayerInfoData& playerData = *PlayerInfoData::getInstance();
    std::vector<std::string> postsMade;
};

TEST_F(PlayerInfoDataTest, ExchangePricesAndAmounts)
{
    // Counts on both sides of a step are listed: 19 costs 20 and 20 costs 25, 149 costs 85 and 150
    // costs 90, where the price stays. Counts of 0 or less cost nothing.
    const std::vector<std::pair<int, int>> goldPrices = {{0, 0},    {-3, 0},   {1, 10},   {2, 10},  {3, 15},
                                                         {5, 20},   {19, 20},  {20, 25},  {29, 25}, {30, 30},
                                                         {149, 85}, {150, 90}, {1000, 90}};
    for (auto [n, price] : goldPrices) {
        EXPECT_EQ(PlayerInfoData::getExchangeGoldPrice(n), price) << n;
    }
    // Unlike gold, a count of 0 or below costs the lowest price, 25; from 7 on the price stays at
    // 150.
    const std::vector<std::pair<int, int>> sinewPrices = {{-1, 25}, {0, 25},  {2, 25},  {3, 50},
                                                          {4, 50},  {6, 100}, {7, 150}, {40, 150}};
    for (auto [n, price] : sinewPrices) {
        EXPECT_EQ(PlayerInfoData::getExchangeSinewPrice(n), price) << n;
    }
    playerData.mutableCharDef()->set_level(1);
    // The amount is 10000, plus 250 per level, plus 100 per exchange already made: 10250 at level
    // 1. Passing true adds the 100 of one more exchange. At level 30 after 4 exchanges it is
    // 17900.
    EXPECT_EQ(playerData.moneyToGoldExchangeNumberEveryTime(false), 10250);
    EXPECT_EQ(playerData.moneyToGoldExchangeNumberEveryTime(true), 10350);
    playerData.mutableCharDef()->set_level(30);
    playerData.mutableCharDef()->set_exchangegoldtimes(4);
    EXPECT_EQ(playerData.moneyToGoldExchangeNumberEveryTime(false), 10000 + 7500 + 400);
}

TEST_F(PlayerInfoDataTest, QualityClassesAndIcons)
{
    // The classes cover suit levels 1, 2-3, 4-6, 7-10 and 11-16; anything else listed gives 0.
    const std::vector<std::pair<int, int>> classes = {{1, 1},  {2, 2},  {3, 2},  {4, 3},  {6, 3}, {7, 4},
                                                      {10, 4}, {11, 5}, {16, 5}, {17, 0}, {0, 0}, {-2, 0}};
    for (auto [suit, quality] : classes) {
        EXPECT_EQ(playerData.getCharacterQuality(suit), quality) << suit;
    }
    playerData.mutableCharDef()->set_suitlevel(8);
    // -1 asks for the player's own suit level, here 8 and so class 4, whereas -2 above is simply
    // out of range.
    EXPECT_EQ(playerData.getCharacterQuality(-1), 4);

    EXPECT_STREQ(PlayerInfoData::getCharacterGenderHeadIcon(pb::GIRL), "ui/common/avatar/girl_ico2.png");
    EXPECT_STREQ(PlayerInfoData::getCharacterGenderHeadIcon(pb::BOY), "ui/common/avatar/boy_ico2.png");
    // A gender outside the enum falls back to the boy's icon.
    EXPECT_STREQ(PlayerInfoData::getCharacterGenderHeadIcon(static_cast<pb::Gender>(7)),
                 "ui/common/avatar/boy_ico2.png");
}

TEST_F(PlayerInfoDataTest, DailyResetClearsTheDayAndRefillsTheCounts)
{
    // The same reference is read again after the reset, which must therefore change this record in
    // place.
    pb::CharDef& character = *playerData.mutableCharDef();
    character.set_exchangegoldtimes(5);
    character.set_exchangeactionpowertimes(4);
    character.set_trainingmodetimes(2);
    character.set_buytrainingmodetimes(2);
    // Starts at 0 because the reset refills this count to 1, while most of the others are cleared.
    character.set_towermoderemianresettimes(0);
    character.set_buyranksportstimes(3);
    character.set_dailyresetstreetrushmodecount(2);
    character.set_sendgifttimes(20);
    pb::DrawCardRecord draws;
    // The last free draw was ten seconds ago, on the same date: the reset clears the record
    // whatever its time.
    draws.set_lastfreetimenormalmode(kMarch7 - 10);
    draws.set_todayfreetimesnormalmode(2);
    playerData.setDrawCardRecord(draws);

    EXPECT_TRUE(dailyReset().empty());  // no sign-in yet
    EXPECT_EQ(character.exchangegoldtimes(), 0);
    EXPECT_EQ(character.exchangeactionpowertimes(), 0) << "the action power bought is yesterday's";
    EXPECT_EQ(character.buytrainingmodetimes(), 0) << "the training attempts bought are yesterday's";
    EXPECT_EQ(character.buyranksportstimes(), 0) << "the fights bought are yesterday's";
    EXPECT_EQ(character.dailyresetstreetrushmodecount(), 0) << "the street-rush resets paid are yesterday's";
    EXPECT_EQ(character.sendgifttimes(), 0) << "the gifts given are yesterday's";
    // Both training fields start at 2, but the attempts left are refilled from the settings while
    // the attempts bought go to 0.
    EXPECT_EQ(character.trainingmodetimes(), 4) << "the new day's training attempts";
    EXPECT_EQ(character.towermoderemianresettimes(), 1);
    EXPECT_EQ(character.remainranksportstimes(), 7);
    EXPECT_EQ(character.remaincorpsebattletimes(), 3);
    EXPECT_EQ(character.dailyremaingeneralbattlemodetimes(), 9);
    EXPECT_EQ(playerData.getDrawCardRecord().lastfreetimenormalmode(), 0);
    EXPECT_EQ(playerData.getDrawCardRecord().todayfreetimesnormalmode(), 0);
}

TEST_F(PlayerInfoDataTest, DailyResetStartsANewSignInMonthByTheFullDate)
{
    struct Case {
        const char* lastSignIn;
        bool monthReset;
    } cases[] = {
        {"2015-03-01 00:00:00", false},  // this month
        {"2015-02-28 23:59:59", true},   // last month
        {"2014-03-07 09:00:00", true},   // the same month a year ago
    };
    for (const Case& c : cases) {
        // Year and month both count. The last case has the same month and day as the clock, so
        // only the year tells it apart; the first lies at the very start of the current month.
        playerData.mutableCharDef()->set_lastsignintime(
            TimeData::getInstance()->getTimeStampByDateString(c.lastSignIn));
        // Set again in each round, since a month reset brings it to 0.
        playerData.mutableCharDef()->set_totalsignintimes(6);
        const std::vector<std::string> posts = dailyReset();
        if (c.monthReset) {
            // The month notice must come before the refresh of the prize record.
            EXPECT_EQ(posts, (std::vector<std::string>{"MONTH_RESET", "REFRESH_SIGN_IN_PRIZE_GAIN_RECORD"}))
                << c.lastSignIn;
            EXPECT_EQ(playerData.getCharDef().totalsignintimes(), 0) << c.lastSignIn;
        } else {
            EXPECT_TRUE(posts.empty()) << c.lastSignIn;
            EXPECT_EQ(playerData.getCharDef().totalsignintimes(), 6) << c.lastSignIn;
        }
    }
}

TEST_F(PlayerInfoDataTest, ClearingKeepsNothingOfThePlayerButTheSwitches)
{
    playerData.mutableCharDef()->set_gold(50);
    // Both limits are part of the player's state and fall back to 0, while the amount per purchase
    // reads 60 after clearing.
    playerData.setExchangeGoldTimesLimit(3);
    playerData.setBuyActionPowerTimesLimit(2);
    playerData.setNotificationEnabled(false);
    playerData.clearPlayerState();
    EXPECT_EQ(playerData.getCharDef().gold(), 0);
    EXPECT_EQ(playerData.getExchangeGoldTimesLimit(), 0);  // read 0 until the VIP configurations arrive
    EXPECT_EQ(playerData.getBuyActionPowerTimesLimit(), 0);
    EXPECT_EQ(playerData.getActionPowerPerPurchase(), 60);
    // The switch is a setting, not player data, so the false set above outlasts the clearing.
    EXPECT_FALSE(playerData.isNotificationEnabled());
}

}  // namespace

namespace {

// The instance is created in a child process, so that this is its first
// creation however the tests are run.
TEST(PlayerInfoDataSwitchesTest, TheSwitchesStartFromTheStoredSettings)
{
    // In this style the child runs the test program anew up to this test, so no singleton made by
    // the parent exists there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto firstCreation = [] {
        vela::test::DataFiles files(false);
        // The settings must be stored before getInstance, because the switches take their values
        // when the instance is created. The second key forbids invitations, so true must come out
        // as not allowed.
        vela::VLUserDefault::sharedUserDefault()->setBoolForKey("enable_notification", false);
        vela::VLUserDefault::sharedUserDefault()->setBoolForKey("forbide_invite_battle", true);
        const PlayerInfoData* player = PlayerInfoData::getInstance();
        const bool asStored = !player->isNotificationEnabled() && !player->isBattleInviteAllowed() &&
                              player->getActionPowerPerPurchase() == 60;
        // Called by hand because std::exit does not destroy local objects such as files.
        vela::VLUserDefault::purgeSharedUserDefault();
        // The exit code carries the verdict to the parent, where EXPECT_EXIT compares it with 0.
        std::exit(asStored ? 0 : 1);
    };
    EXPECT_EXIT(firstCreation(), testing::ExitedWithCode(0), "");
}

}  // namespace
