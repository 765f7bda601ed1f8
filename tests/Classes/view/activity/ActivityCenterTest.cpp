// The activity centre against the local server with both clocks pinned:
// opened from the hall's shortcut bar and the header's VIP button, its tabs
// of the types open on the server's date, a free action power claimed by a
// tap, a day change that closes one type and opens another.
#include "ActivityServerFixture.h"

#include "view/activity/ActivityCenter.h"
#include "view/activity/ActivityCenterPages.h"
#include "view/activity/GiffGaffPowerView.h"
#include "view/activity/VipPopView.h"
#include "view/activity/VipPrivilegeView.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "model/data/ActivityData.h"
#include "model/login/LoginPlatform.h"
#include "model/proxy/ActivityProxy.h"
#include "model/proxy/PaymentProxy.h"
#include "model/proxy/PlayerProxy.h"
#include "platform/PlatformManager.h"
#include "view/hall/HallNotices.h"

#include <vector>

namespace vela::test {
namespace {

// The numbers tabs report through getActivityType(). They name types and not positions: the first
// test expects 7 and 8 ahead of 3.
constexpr int kLoginDays = 1;
constexpr int kLevelGifts = 2;
constexpr int kRechargeWeek = 3;
constexpr int kFreePower = 7;
constexpr int kWelfare = 8;
constexpr int kVipGifts = 13;
constexpr int kMonthCard = 15;
constexpr int kLifeLong = 16;
constexpr int kFirstRecharge = 4;
constexpr int kSecondRecharge = 5;
constexpr int kLevelRace = 6;
constexpr int kSevenDayRecharge = 17;

// Keeps the order of the tabs, so comparing the result checks their order as well as their
// presence.
std::vector<int> typesOf(const ActivityCenter* centre)
{
    std::vector<int> types;
    for (ActivityCenterTab* tab : centre->tabs()) {
        types.push_back(tab->getActivityType());
    }
    return types;
}

// The VIP levels' configurations, as the player proxy asks for them after a login.
bool askVipConfigs()
{
    // Declared before the watcher, whose callback writes to it by reference, so it outlives the
    // watcher.
    bool configured = false;
    // Listening starts before init() asks, so the answer cannot pass unheard. If it does not come,
    // pumpUntil's result tells the caller.
    Watcher configs("NetConnection_20040", [&](VLObject*) { configured = true; });
    CPlayerProxy::getInstance()->init();
    return pumpUntil([&] { return configured; });
}

// The centre the hall header's VIP button opens, or null.
ActivityCenter* tapTheHeadersVipButton(ViewStage& stage)
{
    // The notice brings up the header, which is then looked up among the mediator's kept views.
    // Without it there is nothing to tap and the result is null.
    HallNotices::kShowCharacterInfoView.post();
    VLNode* header = stage.mediator().keptView("CharacterInfoView");
    if (!header) {
        return nullptr;
    }
    stage.step(2);
    stage.tap(stage.widget(header, "button_vip"));
    header->setVisible(false);  // the goldens hold the centre alone
    // The cast gives null both when no centre is kept and when the kept view is of another class,
    // so callers assert on the result before using it.
    return dynamic_cast<ActivityCenter*>(stage.mediator().keptView("ActivityCenter"));
}

// Adds nothing to the server fixture; it gives these tests a suite of their own, apart from the
// recharging one below.
class ActivityCenterTest : public ActivityServerTest {};

TEST_F(ActivityCenterTest, AFreePowerClaimedByATapTurnsItsRowClaimedAndTakesTheRedDot)
{
    // Noon plus 1800 seconds is 12:30, inside the 12:00-14:00 window and before the 18:00-20:00
    // one. The row, red dot and prompt expectations below all depend on that time.
    ASSERT_TRUE(start(localNoon(2027, 1, 3) + 1800, "centre-power", "Ember"));
    ActivityCenter* centre = openFromShortcutBar();
    ASSERT_NE(centre, nullptr);
    // The whole list is compared, so a new, missing or reordered tab fails here. The VIP tab
    // closes it.
    EXPECT_EQ(typesOf(centre),
              (std::vector<int>{kLoginDays, kLevelGifts, kFreePower, kWelfare, kRechargeWeek, kVipGifts, kMonthCard,
                                kLifeLong, kFirstRecharge, kSecondRecharge, kSevenDayRecharge, kLevelRace, 9, 10, 11,
                                12, 19, ActivityCenter::kVipType}));
    EXPECT_EQ(centre->selectedTab(), centre->tabs().front());

    ActivityCenterTab* power = tabOf(centre, kFreePower);
    ASSERT_NE(power, nullptr);
    EXPECT_TRUE(power->hasRedDot()) << "12:30: the noon prize waits";
    EXPECT_FALSE(tabOf(centre, kLevelGifts)->hasRedDot()) << "level 1 reaches no gift";
    stage.tap(power);
    auto* page = dynamic_cast<GiffGaffPowerView*>(centre->currentPage());
    ASSERT_NE(page, nullptr);
    // While the noon prize is unclaimed the prompt names the window already open; it moves on to
    // the evening only after the claim.
    EXPECT_EQ(page->promptLabel()->getStringValue(), std::string("Next free action power: 12:00-14:00"));
    EXPECT_TRUE(page->noonRow()->gainButton()->isTouchEnabled());
    EXPECT_FALSE(page->nightRow()->gainButton()->isTouchEnabled()) << "the evening window is closed";
    stage.step(4);
    stage.expectGolden("goldens/activity/activity_centre.png");

    // Copied as a number before the tap, because the player's data is read again after the claim.
    const int power0 = PlayerInfoData::getInstance()->getCharDef().actionpower();
    stage.tap(page->noonRow()->gainButton());
    // The claim is answered by the server, so frames are stepped until the data marks the noon
    // prize as gained; the row, the dot and the prompt are checked only then.
    ASSERT_TRUE(stage.stepUntil([&] { return ActivityData::getInstance()->isGainedPrize(GiffGaffPowerView::kNoon); }));
    EXPECT_FALSE(page->noonRow()->gainButton()->isEnabled()) << "claimed: no button";
    EXPECT_FALSE(power->hasRedDot());
    EXPECT_EQ(page->promptLabel()->getStringValue(), std::string("Next free action power: 18:00-20:00"));
    ASSERT_TRUE(fetchRecord());
    // The balance must have grown by exactly one prize, which shows that the claim reached the
    // player's record and not just the page.
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().actionpower(), power0 + GiffGaffPowerViewItem::kPower);
}

// At one midnight the login days and the seven-day recharge of a character made seven days before close and the
// recharge week opens.
TEST_F(ActivityCenterTest, TheDayChangeSwapsAClosedTypesTabForAnOpenedOneAndSelectsTheFirst)
{
    // The character is made on 25 December, so the 31st is its seventh day (25, 26, 27, 28, 29,
    // 30, 31) and the last on which both seven-day types are open.
    ASSERT_TRUE(start(localNoon(2026, 12, 25), "centre-reset", "Dusk"));
    setClock(localNoon(2026, 12, 31));
    ActivityCenter* centre = openFromShortcutBar();
    ASSERT_NE(centre, nullptr);
    // Kept as numbers and not as tab pointers, so the later comparison does not touch tabs that
    // the day change took away.
    const std::vector<int> before = typesOf(centre);
    EXPECT_EQ(tabOf(centre, kRechargeWeek), nullptr);
    ActivityCenterTab* days = tabOf(centre, kLoginDays);
    ASSERT_NE(days, nullptr);
    // Selects the very tab that midnight will remove, so that the centre has to choose another
    // one.
    stage.tap(days);
    ASSERT_EQ(centre->selectedTab(), days);

    // Noon of 1 January less twelve hours is 00:00 of that day, the first moment of the new date.
    crossMidnight(localNoon(2027, 1, 1) - 12 * 3600);
    stage.step(2);
    const std::vector<int> after = typesOf(centre);
    // Two types close and one opens, hence one tab fewer than before.
    EXPECT_EQ(after.size(), before.size() - 1);
    EXPECT_EQ(tabOf(centre, kLoginDays), nullptr);
    EXPECT_EQ(tabOf(centre, kSevenDayRecharge), nullptr);
    EXPECT_NE(tabOf(centre, kRechargeWeek), nullptr);
    EXPECT_EQ(after.back(), ActivityCenter::kVipType);
    EXPECT_EQ(centre->selectedTab(), centre->tabs().front());
}

TEST_F(ActivityCenterTest, TheHeadersVipButtonOpensTheLastTabOnTheServersLevels)
{
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "centre-vip", "Crown"));
    ASSERT_TRUE(askVipConfigs());

    ActivityCenter* centre = tapTheHeadersVipButton(stage);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->selectedTab()->getActivityType(), ActivityCenter::kVipType);
    EXPECT_FLOAT_EQ(centre->scrollTarget(), 100) << "the VIP tab is the last";
    auto* page = dynamic_cast<VipPrivilegeView*>(centre->currentPage());
    ASSERT_NE(page, nullptr);
    VipPrivilegeInfoView* info = page->infoView();
    EXPECT_EQ(info->shownLevel(), 1) << "VIP 0 shows the first level";
    EXPECT_EQ(info->lines()->lineCount(), 5)
        << "the gift, 10 gold exchanges, 4 action power purchases, 2 corpse-mode battles, 2 arena fights";
    stage.step(6);
    stage.expectGolden("goldens/activity/vip_page.png");

    // Up from 1 to 2, then two taps back: the first returns to 1 and the second must change
    // nothing.
    stage.tap(stage.widget(info, "next_btn"));
    EXPECT_EQ(info->shownLevel(), 2);
    stage.tap(stage.widget(info, "pre_btn"));
    stage.tap(stage.widget(info, "pre_btn"));
    EXPECT_EQ(info->shownLevel(), 1) << "never below the first level";
}

// A player whose recharge the server confirmed at once (300: VIP 1 of the 500 VIP 2 needs).
class RechargedVipPageTest : public ActivityServerTest {
protected:
    // The base is constructed first, with the option that confirms recharges at once. Only then
    // does the body replace the platform manager, so the new one is made for this test's
    // connection.
    RechargedVipPageTest() : ActivityServerTest({"--confirm-recharges", "0"})
    {
        PlatformManager::destroyInstance();  // a fresh one hears this connection's order replies
        PlatformManager::getInstance();
    }
};

TEST_F(RechargedVipPageTest, TheVipPageShowsTheServersLevelAndWhatTheNextOneNeeds)
{
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "centre-payer", "Payer"));
    ASSERT_TRUE(askVipConfigs());
    PaymentProxy::getInstance()->sendBatchRequest();
    // The purchase below names product 2, so its recharge configuration has to be there first.
    ASSERT_TRUE(stage.stepUntil([] { return GoodsData::getInstance()->getRechargeConfig(2) != nullptr; }));
    LoginPlatform::current().buyProduct("2");
    // The new level's pop-up comes first: the player closes it.
    VipPopView* pop = nullptr;
    // The pop-up is looked for as the scene's last child. Each try assigns pop anew, so once the
    // wait succeeds it holds the view to close.
    ASSERT_TRUE(stage.stepUntil([&] {
        VLArray* shown = stage.scene()->getChildren();
        return (pop = shown ? dynamic_cast<VipPopView*>(shown->lastObject()) : nullptr) != nullptr;
    }));
    stage.step(10);
    stage.tap(stage.widget(pop, "close_btn"));
    stage.step(2);
    // The level is already 1 before the record is fetched, whereas the recharge total the page
    // counts with comes only with the record.
    ASSERT_EQ(PlayerInfoData::getInstance()->getCharDef().viplevel(), 1);
    ASSERT_TRUE(fetchRecord());  // the recharge total, as the next login brings it

    ActivityCenter* centre = tapTheHeadersVipButton(stage);
    ASSERT_NE(centre, nullptr);
    auto* page = dynamic_cast<VipPrivilegeView*>(centre->currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(std::string(page->promptLabel()->getStringValue()), "Your VIP level: 1");
    VipPrivilegeInfoView* info = page->infoView();
    EXPECT_EQ(info->shownLevel(), 1);
    // 500 needed less 300 recharged leaves 200, and 300 of 500 fills the bar to 60 percent.
    EXPECT_EQ(std::string(static_cast<ui::Label*>(stage.widget(info, "vip_info_txt"))->getStringValue()),
              "Recharge 200 more for the next VIP level");
    EXPECT_EQ(static_cast<ui::LoadingBar*>(stage.widget(info, "ProgressBar_vip"))->getPercent(), 60);
}

}  // namespace
}  // namespace vela::test
