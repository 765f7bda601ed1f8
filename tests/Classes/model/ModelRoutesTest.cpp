/*
 * Posts notices into the model's registered routes and checks the effects on the singleton data,
 * the log and the views. The reset tests prepare a player record, post, and read back the counters
 * and the follow-up notices. The other two put recording views in place first, so that boxes and
 * the closing of the game end up in a list of events. The data singletons outlive each test, so
 * values are set before use or cleared after.
 */
#include "model/ModelRoutes.h"

#include "ObservedRoutes.h"
#include "SeamFakes.h"

#include "cocoa/VLBoxedValues.h"
#include "common/ConfigManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/LogManager.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SignInData.h"
#include "support/VLNotificationCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// The model's routes, registered as the start-up registers them.
class ModelRoutesTest : public ::testing::Test {
protected:
    // The routes live as long as the fixture, so each test posts into a fresh registration.
    ModelRoutesTest() { registerModelRoutes(routes); }

    static void post(const char* name, VLObject* object = nullptr)
    {
        VLNotificationCenter::sharedNotificationCenter()->postNotification(name, object);
    }

    ObservedRoutes routes;
};

TEST_F(ModelRoutesTest, DailyResetRefillsThePlayersCountersAndPostsTheRefreshesInOrder)
{
    // Goods with a daily limit, bought today: their count starts again.
    GoodsData* goods = GoodsData::getInstance();
    pb::GoodsTemplateDef daily;
    daily.set_templateid(7001);
    daily.set_buylimittype(pb::DAILY_LIMIT);
    goods->setGoodsTemplate(daily);
    pb::BuyRecord bought;
    bought.set_templateid(7001);
    bought.set_count(3);
    goods->setGoodsBuyRecord(bought);

    // The refreshes read the day's records already started again: the
    // sign-in mark cleared and the activities reset before them.
    SignInData::getInstance()->setTodayPrizeGained(true);
    std::vector<std::string> posted;
    const char* const names[] = {"UpdateGeneralCardDrawInfo",     "ActivityProxyDailyReset",
                                 "UpdateExchangeGoldCountInfo",   "UpdateBuySinewCountInfo",
                                 "REFRESH_DRAW_CARD_RECORD_INFO", "UPDATE_GOODS_BUY_LIMIT_INFO",
                                 "UPDATE_CLIMB_TOWER_COUNT"};
    std::vector<VLNotificationSubscription> refreshes;
    for (const char* name : names) {
        refreshes.emplace_back(name, [&posted, name](VLObject*) {
            // Each entry notes whether the sign-in mark was still set when the notice arrived.
            // Only the first is expected with it, so the mark must be cleared between the first
            // and the second notice.
            posted.push_back(std::string(name) + (SignInData::getInstance()->isTodayPrizeGained() ? " signed" : ""));
        });
    }
    pb::CharDef& record = *PlayerInfoData::getInstance()->mutableCharDef();
    // Starts from 0 so that the refill to the configured daily total can be seen.
    record.set_remainranksportstimes(0);
    post(ManagerNotices::kDailyReset.name);
    EXPECT_EQ(posted, (std::vector<std::string>{"UpdateGeneralCardDrawInfo signed", "ActivityProxyDailyReset",
                                                "UpdateExchangeGoldCountInfo", "UpdateBuySinewCountInfo",
                                                "REFRESH_DRAW_CARD_RECORD_INFO", "UPDATE_GOODS_BUY_LIMIT_INFO",
                                                "UPDATE_CLIMB_TOWER_COUNT"}));
    EXPECT_EQ(record.remainranksportstimes(), ConfigManager::getInstance()->dailyTotalRankSportsTimes);
    EXPECT_EQ(goods->getGoodsBuyRecord(7001)->count(), 0);
    // The goods data is a singleton: the buy record and the template 7001 must not reach the next
    // test.
    goods->clearPlayerState();
    goods->goodsTemplates.erase(7001);
}

TEST_F(ModelRoutesTest, HourResetGivesTheFreeStreetRushResetAtItsHourOnly)
{
    int announced = 0;
    VLNotificationSubscription announcement("RESET_STREET_RUSH_COUNT", [&announced](VLObject*) { ++announced; });
    const int resetHour = ConfigManager::getInstance()->StreetRushResetHour;
    // No hour, the wrong hour and the right one. The expected number stands for both the free
    // resets given and the announcements made, as the two go together.
    const struct {
        VLObject* hour;
        int freeResets;
    } cases[] = {{nullptr, 0}, {VLInteger::create(resetHour + 1), 0}, {VLInteger::create(resetHour), 1}};
    for (const auto& c : cases) {
        pb::CharDef& record = *PlayerInfoData::getInstance()->mutableCharDef();
        // Set back for each case, so a reset given in one cannot pass for one given in the next.
        record.set_freeresetstreetrushtimes(0);
        post(ManagerNotices::kHourReset.name, c.hour);
        EXPECT_EQ(record.freeresetstreetrushtimes(), c.freeResets);
        EXPECT_EQ(announced, c.freeResets);
        announced = 0;
    }
}

// A lost connection is kept in the log file and offers to reconnect, also
// before the game was entered (the box's confirm then starts nothing).
TEST_F(ModelRoutesTest, ALostConnectionIsLoggedToTheFileAndOffersToReconnect)
{
    // Declared before the views that write to it, so it is destroyed after them.
    std::vector<std::string> events;
    BoxRecordedViews views(events);
    post("OnServerDisconnected");
    EXPECT_EQ(events, std::vector<std::string>{"box " + LanguageManager::translate("SERVER_DISCONNECT")});
    const std::list<std::string>& lines = LogManager::instance()->fileLines();
    ASSERT_FALSE(lines.empty());
    // The log may hold lines of earlier tests, so only the last one is looked at; rfind from
    // position 0 gives 0 only if the line starts with this text.
    EXPECT_EQ(lines.back().rfind("ApplicationMediator::onServerDisconnected", 0), 0u) << lines.back();
}

// Leaving the game asks first: only the box's confirm closes the game.
TEST_F(ModelRoutesTest, TheExitAsksFirstAndOnlyItsConfirmClosesTheGame)
{
    // Records the box like its base, but holds back the answer so that the test can press the
    // buttons itself.
    struct ExitViews : BoxRecordedViews {
        using BoxRecordedViews::BoxRecordedViews;
        void showConfirmBox(const std::string& text, VLObject* owner, ConfirmBoxAnswer boxAnswer) override
        {
            // The base gets the text and a null answer; the real one is moved into the member
            // below.
            BoxRecordedViews::showConfirmBox(text, owner, nullptr);
            answer = std::move(boxAnswer);
        }
        void closeGame() override { events.push_back("close game"); }
        std::function<void(ConfirmBoxResultType)> answer;
    };
    std::vector<std::string> events;
    ExitViews views(events);
    post("ExitApplication");
    // Calling an empty std::function would throw, so the test stops here if no box was shown.
    ASSERT_TRUE(views.answer);
    // A cancel must add no event. The stored answer can be called again, so the same box is then
    // confirmed.
    views.answer(CONFIRM_BOX_CANCEL);
    const std::string box = "box " + LanguageManager::translate("SERVER_DISCONNECT");
    EXPECT_EQ(events, std::vector<std::string>{box});
    views.answer(CONFIRM_BOX_CONFIRM);
    EXPECT_EQ(events, (std::vector<std::string>{box, "close game"}));
}

}  // namespace
}  // namespace vela::test
