// The activity centre's membership, VIP gift and login-day pages against the
// local server with both clocks pinned: a membership bought by a tap on the
// page (the server's store side confirms it at once), its prize claimed;
// the VIP gifts by the character's level; the login days' prizes by the
// dates the player logged in on, one a date.
#include "ActivityServerFixture.h"
#include "LayoutCheck.h"

#include "view/activity/ActivityCenterGoodsItem.h"
#include "view/activity/ActivityCenterPages.h"
#include "view/activity/LoginSevenDayRewardView.h"
#include "view/activity/MembershipPages.h"
#include "view/activity/SendVipView.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "cocoa/VLArray.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/proxy/GoodsProxy.h"
#include "pb/activity.pb.h"
#include "pb/general.pb.h"
#include "pb/recharge.pb.h"
#include "platform/PlatformManager.h"
#include "sprite_nodes/VLSprite.h"
#include "textures/VLTextureCache.h"
#include "tips/CommonAlert.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vela::test {
namespace {

int money()
{
    return PlayerInfoData::getInstance()->getCharDef().money();
}

// The texture of the image view of that name under the node, null when it shows none.
VLTexture2D* textureOf(VLNode* node, const char* name)
{
    auto* image = dynamic_cast<ui::ImageView*>(ViewStage::widget(node, name));
    auto* sprite = image ? dynamic_cast<VLSprite*>(image->getVirtualRenderer()) : nullptr;
    return sprite ? sprite->getTexture() : nullptr;
}

std::string promptOf(const BaseActivityCenterType1Page* page)
{
    return page->promptLabel()->getStringValue();
}

class MembershipPageTest : public ActivityServerTest {
protected:
    MembershipPageTest() : ActivityServerTest({"--confirm-recharges", "0"})
    {
        PlatformManager::destroyInstance();  // a fresh one hears this connection's order replies
        PlatformManager::getInstance();
    }

    template <typename Page>
    Page* openPage(ActivityCenter* centre)
    {
        tapTab(centre, Page::kType);
        return dynamic_cast<Page*>(centre->currentPage());
    }

    // Activity info asked again, as after a day change; the centre refreshes its page with the reply.
    bool askActivityInfo()
    {
        bool informed = false;
        Watcher info("NetConnection_20128", [&](VLObject*) { informed = true; });
        CActivityProxy::getInstance()->sendGetActivtyInfo();
        return stage.stepUntil([&] { return informed; });
    }
};

TEST_F(MembershipPageTest, AMonthCardBoughtByATapCountsItsDaysAndGivesItsMoneyOnceADate)
{
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "card-buyer", "Coin"));
    ActivityCenter* centre = openFromShortcutBar();
    ASSERT_NE(centre, nullptr);
    auto* page = openPage<MonthCardView>(centre);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(promptOf(page), "Buy the month card for money every day");
    ASSERT_NE(page->rewardRow(), nullptr);
    EXPECT_FALSE(page->rewardRow()->isEarned()) << "no card: nothing to claim";

    stage.tap(ViewStage::widget(page->purchasePanel(), "buy_btn"));
    ASSERT_TRUE(stage.stepUntil([] { return ActivityData::getInstance()->isMonthCardVip(); }));
    EXPECT_EQ(promptOf(page), "Your month card runs 30 more days");
    EXPECT_EQ(page->list()->getItems()->count(), 3u) << "header, purchase panel, reward row";
    ASSERT_TRUE(page->rewardRow()->isEarned());
    ASSERT_TRUE(fetchRecord());
    const int before = money();
    stage.tap(page->rewardRow()->gainButton());
    ASSERT_TRUE(stage.stepUntil([] { return ActivityData::getInstance()->isGainedPrize(8001); }));
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(money(), before + 50);
    EXPECT_FALSE(page->rewardRow()->gainButton()->isEnabled()) << "claimed for today";

    // The next date: one day less, the prize due again.
    setClock(localNoon(2027, 1, 4));
    ASSERT_TRUE(askActivityInfo());
    EXPECT_EQ(promptOf(page), "Your month card runs 29 more days");
    EXPECT_TRUE(page->rewardRow()->isEarned());
    // From the 30th date after the start the card has run out.
    setClock(localNoon(2027, 2, 2));
    ASSERT_TRUE(askActivityInfo());
    EXPECT_EQ(promptOf(page), "Buy the month card for money every day");
}

TEST_F(MembershipPageTest, BecomingALifeLongMemberReplacesThePurchasePanelByTheDailyPrize)
{
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "life-buyer", "Ever"));
    ActivityCenter* centre = openFromShortcutBar();
    ASSERT_NE(centre, nullptr);
    auto* page = openPage<LifelongMemberView>(centre);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(promptOf(page), "Become a member for money every day");
    EXPECT_EQ(page->rewardRow(), nullptr);

    stage.tap(ViewStage::widget(page->purchasePanel(), "buy_btn"));
    ASSERT_TRUE(stage.stepUntil([] { return PlayerInfoData::getInstance()->getCharDef().issvip(); }));
    EXPECT_EQ(promptOf(page), "You are a member for life");
    EXPECT_EQ(page->purchasePanel(), nullptr);
    ASSERT_NE(page->rewardRow(), nullptr);
    EXPECT_EQ(page->list()->getItems()->count(), 2u) << "header and reward row";

    ASSERT_TRUE(fetchRecord());
    const int before = money();
    stage.tap(page->rewardRow()->gainButton());
    ASSERT_TRUE(
        stage.stepUntil([] { return ActivityData::getInstance()->isGainedPrize(ActivityData::kLifeLongPrize); }));
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(money(), before + 100);
}

// The prize-list pages of the centre: the total recharge the server stored, the order paid at once (no store
// takes part).
class PrizeListPageTest : public ActivityServerTest {
protected:
    PrizeListPageTest() : ActivityServerTest({"--confirm-recharges", "0"}) {}
};

TEST_F(PrizeListPageTest, TheServersRechargeTotalFillsThePromptAndReachesTheTotalRechargePrize)
{
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "total-payer", "Payer"));
    pb::msg_rechargeReq order;
    order.set_productid("4");  // 1280 money, paid at once
    ASSERT_TRUE(ask(pb::RECHARGE, &order, pb::RECHARGE));
    ASSERT_TRUE(fetchRecord());
    ASSERT_EQ(PlayerInfoData::getInstance()->getCharDef().rechargetotalmoney(), 1280)
        << "the record tells the stored total";

    ActivityCenter* centre = openFromShortcutBar();
    ASSERT_NE(centre, nullptr);
    ASSERT_TRUE(tapTab(centre, TotalRechargeView::kType));
    auto* page = dynamic_cast<TotalRechargeView*>(centre->currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(promptOf(page), "Recharged so far: 128") << "a tenth, rounded down";
    auto* row = dynamic_cast<ActivityCenterGoodsItem*>(page->list()->getItem(1));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->activityId(), 3001);
    ASSERT_TRUE(row->isEarned()) << "300 reached";
    ASSERT_TRUE(fetchRecord());
    const int before = money();
    stage.tap(row->gainButton());
    ASSERT_TRUE(stage.stepUntil([] { return ActivityData::getInstance()->isGainedPrize(3001); }));
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(money(), before + 100) << "the server granted it";
}

// The first-recharge icon opens the centre on the first-recharge page; a recharge the server confirms turns
// both recharge pages' prompts, and the prize the page claims the activity list no longer gives.
TEST_F(PrizeListPageTest, TheFirstRechargeIconOpensItsPageAndTheConfirmedRechargeItsPrizeOnce)
{
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "first-payer", "Payer"));
    ASSERT_TRUE(tapShortcut(ShortcutBar::kFirstRecharge));
    stage.stepSeconds(0.3f);  // past the centre's jump to the tab
    auto* centre = dynamic_cast<ActivityCenter*>(stage.mediator().keptView("ActivityCenter"));
    ASSERT_NE(centre, nullptr);
    auto* first = dynamic_cast<FirstRechargeView*>(centre->currentPage());
    ASSERT_NE(first, nullptr) << "the icon's own page, not the first tab";
    ASSERT_TRUE(tabOf(centre, FirstRechargeView::kType)->isSelected());
    const std::string none = LanguageManager::translate("ACTIVITY_NOT_HAVE_RECHARGE_RECORD");
    EXPECT_EQ(promptOf(first), none);
    stage.stepSeconds(1.0f);
    stage.expectGolden("goldens/activity/first_recharge_page.png");
    EXPECT_EQ(layoutFaults(stage, centre, "ActivityCenter"), std::vector<std::string>{});
    auto* row = dynamic_cast<ActivityCenterGoodsItem*>(first->list()->getItem(1));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->activityId(), 4001);
    EXPECT_FALSE(row->isEarned());
    // The grey CLAIM before a recharge sends nothing and says why.
    stage.tap(row->gainButton());
    auto* alert = dynamic_cast<CommonAlert*>(stage.scene()->getChildren()->lastObject());
    ASSERT_NE(alert, nullptr) << "a word, not silence";
    EXPECT_EQ(alert->label()->getString(), LanguageManager::translate("ACTIVITY_PRIZE_NOT_EARNED"));
    ASSERT_TRUE(stage.stepUntil([&] { return !onRunningScene(alert); }));
    EXPECT_FALSE(ActivityData::getInstance()->isGainedPrize(4001));
    ASSERT_TRUE(tapTab(centre, FirstRechargeMorrowView::kType));
    auto* morrow = dynamic_cast<FirstRechargeMorrowView*>(centre->currentPage());
    ASSERT_NE(morrow, nullptr);
    EXPECT_EQ(promptOf(morrow), none);

    pb::msg_rechargeReq order;
    order.set_productid("1");  // paid at once
    ASSERT_TRUE(ask(pb::RECHARGE, &order, pb::RECHARGE));
    ASSERT_TRUE(stage.stepUntil([] { return ActivityData::getInstance()->getFirstRechargeTime() > 0; }));
    stage.step(2);
    EXPECT_EQ(promptOf(morrow), "First recharge on 2027-1-3") << "the local date, a four-digit year";
    ASSERT_TRUE(fetchRecord());  // the recharge total the prize's completion reads
    const int before = money();
    ASSERT_TRUE(tapTab(centre, FirstRechargeView::kType));
    EXPECT_EQ(promptOf(first), LanguageManager::translate("ACTIVITY_HAVE_RECHARGE_RECORD"));
    ASSERT_TRUE(row->isEarned());
    stage.tap(row->gainButton());
    ASSERT_TRUE(stage.stepUntil([] { return ActivityData::getInstance()->isGainedPrize(4001); }));
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(money(), before + 100);

    pb::msg_gainPlayerActivityReq listed;
    listed.set_templateid(105);  // the activity list's first recharge, the same prize
    pb::msg_gainPlayerActivityRes refused;
    ASSERT_TRUE(askFor(pb::GAIN_PLAYER_ACTIVITY, &listed, refused));
    EXPECT_EQ(refused.result(), pb::msg_gainPlayerActivityRes::FAILED);
}

// The level race and the seven-day recharge, reached by their tabs; every new character starts at level 40.
class LevelRacePageTest : public ActivityServerTest {
protected:
    LevelRacePageTest() : ActivityServerTest({"--confirm-recharges", "0", "--new-character-level", "40"}) {}
};

TEST_F(LevelRacePageTest, TheRaceTabCountsTheLevel40PlayersAndClaimsTheChosenGoods)
{
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "race-first", "Racer"));
    GoodsProxy::getInstance()->sendBatchRequest();  // the bag, as after a login
    ActivityCenter* centre = openFromShortcutBar();
    ASSERT_NE(centre, nullptr);
    ASSERT_TRUE(tapTab(centre, SevenDayRechargeRewardView::kType));
    auto* week = dynamic_cast<SevenDayRechargeRewardView*>(centre->currentPage());
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(promptOf(week), "Day 1 of your first seven");

    ASSERT_TRUE(tapTab(centre, LevelRankRewardView::kType));
    auto* race = dynamic_cast<LevelRankRewardView*>(centre->currentPage());
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(promptOf(race), "Your level: 40. Players at level 40: 1");
    auto* row = dynamic_cast<ActivityCenterGoodsItem*>(race->list()->getItem(1));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->activityId(), 6001);
    ASSERT_TRUE(row->cell(1)->isPleaseSelectShown()) << "the first place chooses";
    stage.tap(row->cell(1));  // ten drill manuals
    stage.step(2);
    ASSERT_EQ(row->selectedCell(), row->cell(1));
    stage.tap(row->gainButton());
    ASSERT_TRUE(stage.stepUntil([] { return ActivityData::getInstance()->isGainedPrize(6001); }));
    EXPECT_TRUE(stage.stepUntil(
        [] { return GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(200101, true) == 10; }));
    EXPECT_EQ(GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(426001, true), 0) << "the chosen alone";
}

// A page of text alone, reached by its tab, shows its layout's text.
TEST_F(PrizeListPageTest, AStaticTextTabShowsItsLayoutsText)
{
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "reader", "Reader"));
    ActivityCenter* centre = openFromShortcutBar();
    ASSERT_NE(centre, nullptr);
    // Each type of text alone has its layout (welfare 1 to 5 for types 8 to 12, welfare 6 for 19) and its text.
    const std::pair<int, const char*> kTexts[] = {{8, "Log in every day for the game's gifts."},
                                                  {9, "Newcomers get a gift at each level."},
                                                  {10, "New events start every week."},
                                                  {11, "Join friends to fight together."},
                                                  {12, "Play fair: the server checks every battle."},
                                                  {19, "Watch this page for news."}};
    for (const auto& [type, text] : kTexts) {
        ASSERT_TRUE(tapTab(centre, type)) << type;
        auto* page = dynamic_cast<StaticTextView*>(centre->currentPage());
        ASSERT_NE(page, nullptr) << type;
        EXPECT_EQ(promptOf(page), text) << type;
    }
}

// Day numbers count midnights in a zone with daylight saving: the night of the spring change has 23 hours.
TEST(SevenDayRechargeDayTest, DaysAreCalendarDaysAcrossADaylightSavingChange)
{
    struct Zone {
        Zone() : before(std::getenv("TZ") ? std::getenv("TZ") : "")
        {
            setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);  // 2027: summer time from 28 March
            tzset();
        }
        ~Zone()
        {
            setenv("TZ", before.c_str(), 1);
            tzset();
        }
        std::string before;
    } zone;
    const auto at = [](int month, int day, int hour, int minute) {
        std::tm date{};
        date.tm_year = 2027 - 1900;
        date.tm_mon = month - 1;
        date.tm_mday = day;
        date.tm_hour = hour;
        date.tm_min = minute;
        date.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&date));
    };
    const struct {
        int64_t now;
        int day;
    } kDays[] = {
        {at(3, 27, 23, 59), 1},
        {at(3, 28, 0, 30), 2},
        {at(3, 29, 0, 30), 3},
        {at(4, 2, 12, 0), 7},
    };
    for (const auto& c : kDays) {
        EXPECT_EQ(SevenDayRechargeRewardView::dayNumber(c.now, "2027-03-27 12:00:00"), c.day) << c.now;
    }
}

class VipGiftPageTest : public ActivityServerTest {
protected:
    VipGiftPageTest() : ActivityServerTest({"--new-character-level", "14"}) {}
};

TEST_F(VipGiftPageTest, ALevel14CharacterClaimsTheGiftsOf7And10ByATapEachOnce)
{
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "gift-taker", "Gale"));
    ActivityCenter* centre = openFromShortcutBar();
    ASSERT_NE(centre, nullptr);
    ASSERT_TRUE(tapTab(centre, SendVipView::kType));
    auto* page = dynamic_cast<SendVipView*>(centre->currentPage());
    ASSERT_NE(page, nullptr);
    std::vector<bool> claimable;
    std::vector<bool> badges;
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(page->card(i), nullptr) << i;
        claimable.push_back(page->card(i)->isClaimable());
        badges.push_back(ViewStage::widget(page->card(i), "vip_image")->isVisible());
    }
    EXPECT_EQ(claimable, (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(badges, (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_GT(page->card(0)->getPositionY(), page->card(2)->getPositionY()) << "the first row at the top";
    stage.step(4);
    stage.expectGolden("goldens/activity/vip_gifts.png");

    const int before = money();
    stage.tap(page->card(2));
    stage.tap(page->card(0));
    ASSERT_TRUE(stage.stepUntil([] { return ActivityData::getInstance()->isGainedPrize(13001); }));
    EXPECT_FALSE(page->card(0)->isClaimable());
    EXPECT_FALSE(ViewStage::widget(page->card(0), "bg2")->isVisible()) << "claimed: the grey background";
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(money(), before + 10) << "the waiting gift's tap sent nothing";
}

// The level gifts' tab: the level in the prompt, the gift of level 10 claimed by a tap, that of 15 not yet.
TEST_F(VipGiftPageTest, TheLevelGiftsTabClaimsTheGiftsTheLevelReached)
{
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "level-gifts", "Lev"));
    ActivityCenter* centre = openFromShortcutBar();
    ASSERT_NE(centre, nullptr);
    ASSERT_TRUE(tapTab(centre, LevelGiftView::kType));
    auto* page = dynamic_cast<LevelGiftView*>(centre->currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(promptOf(page), "Your level: 14");
    auto* ten = dynamic_cast<ActivityCenterGoodsItem*>(page->list()->getItem(1));
    auto* fifteen = dynamic_cast<ActivityCenterGoodsItem*>(page->list()->getItem(2));
    ASSERT_TRUE(ten && fifteen);
    ASSERT_EQ((std::vector<int>{ten->activityId(), fifteen->activityId()}), (std::vector<int>{2001, 2002}));
    EXPECT_FALSE(fifteen->isEarned());
    ASSERT_TRUE(fetchRecord());
    const int before = money();
    stage.tap(ten->gainButton());
    ASSERT_TRUE(stage.stepUntil([] { return ActivityData::getInstance()->isGainedPrize(2001); }));
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(money(), before + 10) << "the server granted the row's money";
}

class LoginDaysPageTest : public ActivityServerTest {};

TEST_F(LoginDaysPageTest, ThreeLoginDatesReachTheSecondDaysPrizeAndAClaimClosesTheDate)
{
    // Logged in on the first date and still playing on the next two.
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "days-player", "Dawn"));
    GoodsProxy::getInstance()->sendBatchRequest();  // the bag, as after a login
    pb::msg_activityInfo info;
    setClock(localNoon(2027, 1, 4));
    ASSERT_TRUE(askFor(pb::GET_ACTIVITY_INFO, nullptr, info));
    setClock(localNoon(2027, 1, 5));
    ASSERT_TRUE(informActivities());
    ASSERT_EQ(ActivityData::getInstance()->getCumulativeLoginDays(), 3);
    ActivityCenter* centre = openFromShortcutBar();
    ASSERT_NE(centre, nullptr);
    auto* page = dynamic_cast<LoginSevenDayRewardView*>(centre->currentPage());
    ASSERT_NE(page, nullptr) << "the login days are the first tab";
    for (int i = 0; i < LoginSevenDayRewardView::kCards; ++i) {
        ASSERT_NE(page->card(i), nullptr) << i;
        EXPECT_EQ(page->card(i)->prizeId(), 1002 + i);
    }
    EXPECT_EQ(page->card(6), nullptr) << "the first day's prize has no card";
    EXPECT_TRUE(page->card(0)->gainButton()->isTouchEnabled());
    EXPECT_FALSE(page->card(1)->gainButton()->isTouchEnabled()) << "the third day's waits for the second";
    EXPECT_NE(page->card(1)->highlight(), nullptr) << "an unclaimed money day shines";
    EXPECT_EQ(page->card(0)->highlight(), nullptr) << "a general's day does not";
    // The second and the seventh day show their general's small picture and name.
    for (const auto& [at, file, name] : {std::tuple(0, "Common/general_4206small.png", "Orla"),
                                         std::tuple(5, "Common/general_4314small.png", "Tamsin")}) {
        VLTexture2D* picture = VLTextureCache::sharedTextureCache()->addImage(file);
        ASSERT_NE(picture, nullptr) << file << " is shipped";
        EXPECT_EQ(textureOf(page->card(at), "icon"), picture) << file;
        EXPECT_EQ(ViewStage::labelText(page->card(at), "info_txt"), name);
    }
    stage.step(4);
    stage.expectGolden("goldens/activity/login_days.png");

    // The general the card shows is what the server pays: the souls that activate it, and no gold.
    const int gold = PlayerInfoData::getInstance()->getCharDef().gold();
    stage.tap(page->card(0)->gainButton());
    ASSERT_TRUE(stage.stepUntil([] { return ActivityData::getInstance()->isGainedPrize(1002); }));
    EXPECT_TRUE(page->card(0)->isGainedShown());
    EXPECT_FALSE(page->card(1)->gainButton()->isTouchEnabled()) << "one login day's prize a date";
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().gold(), gold);
    const pb::GeneralTemplateDef2* orla = GeneralData2::getInstance()->getGeneralTemplate(4206);
    ASSERT_NE(orla, nullptr);
    EXPECT_TRUE(stage.stepUntil([orla] {
        return GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(orla->activategoodstemplateid(), true) ==
               static_cast<int>(orla->activategoodstemplatecount());
    }));
}

}  // namespace
}  // namespace vela::test
