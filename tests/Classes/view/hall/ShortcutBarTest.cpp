/*
 * Drives the hall's shortcut bar by the notices that show it, rebuild its icons and announce the
 * hour, then checks the icons, their remind flags, the season animation and what a tap posts. Each
 * case gets the bar through show(), which posts a notice and fetches the view the stage's mediator
 * keeps. Time comes from a variable that the fixture installs as TimeData's clock, so a case moves
 * the hour by assigning it and then posting the hour notice. Player data lives in a singleton, so
 * a case sets the fields it depends on before it shows or rebuilds the bar.
 */
#include "view/hall/ShortcutBar.h"

#include "LayoutCheck.h"
#include "PostRecorder.h"
#include "ViewStage.h"

#include "Studio/Armature/VLArmature.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "mediator/ApplicationMediator.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "view/hall/HallNotices.h"
#include "view/hall/HallRoutes.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>

namespace vela::test {
namespace {

// 2015-03-07 09:05:02 at UTC+8.
constexpr int32_t kMorning = 1425690302;

// The stamp of that day's local time hh:mm: the elite season runs from 19:00 to 21:00.
int32_t localTimeOfDay(int hour, int minute)
{
    const time_t morning = kMorning;
    // The day is taken in the machine's own time zone, so 19:35 is local wherever the test runs.
    // The struct is copied because localtime returns a pointer to a buffer that it reuses.
    struct tm day = *localtime(&morning);
    day.tm_hour = hour;
    day.tm_min = minute;
    day.tm_sec = 0;
    // With -1, mktime works out daylight saving for the new hour itself instead of keeping the
    // flag localtime found for the morning.
    day.tm_isdst = -1;
    return static_cast<int32_t>(mktime(&day));
}

// The installed clock captures nothing and reads this at each call, so a value assigned in the
// middle of a case counts from the next call on.
int32_t clockAt = 0;

class ShortcutBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set again for each case, as the season case leaves the clock at 21:00.
        clockAt = localTimeOfDay(9, 5);
        TimeData::setClock([] { return clockAt; });
    }

    // Returns null when the mediator keeps no view of that name or one of another type, so a case
    // asserts the result before it uses the bar.
    ShortcutBar* show()
    {
        HallNotices::kShowShortcutBar.post();
        return dynamic_cast<ShortcutBar*>(stage.mediator().keptView("ShortcutBar"));
    }
    // The cast is unchecked and the index is passed on as it is, so callers first make sure that
    // enough icons exist.
    static ui::Button* item(ShortcutBar* bar, unsigned int at)
    {
        return static_cast<ui::Button*>(bar->shortcutItems()->objectAtIndex(at));
    }
    // The season animations on the elite icon.
    static int seasonAnimations(ShortcutBar* bar)
    {
        int count = 0;
        ui::Button* elite = bar->getShortcutByTag(ShortcutBar::kEliteSeason);
        // A missing elite icon stops the loop before its first round, and the count is then 0.
        for (unsigned int i = 0; elite && i < elite->getNodes()->count(); ++i) {
            count += dynamic_cast<extension::VLArmature*>(elite->getNodes()->objectAtIndex(i)) != nullptr;
        }
        return count;
    }

    ViewStage stage;
};

TEST_F(ShortcutBarTest, TheFirstRechargeIconShowsUntilThePlayersFirstRechargeAndTheIconsStayClearOfTheHeader)
{
    HallNotices::kShowCharacterInfoView.post();
    VLNode* header = stage.mediator().keptView(HallRoutes::kCharacterInfoView.name);
    ASSERT_NE(header, nullptr);
    stage.stepSeconds(1.0f);  // it slides in from above
    struct Case {
        int recharged;
        int lastTag;
    };
    // The icon count of each round, kept past the loop so that the two can be compared.
    unsigned int icons[2] = {};
    const Case cases[] = {{0, ShortcutBar::kFirstRecharge}, {60, ShortcutBar::kRecharge}};
    for (unsigned int at = 0; at < 2; ++at) {
        const Case& c = cases[at];
        PlayerInfoData::getInstance()->mutableCharDef()->set_rechargetotalmoney(c.recharged);
        ShortcutBar* bar = show();
        ASSERT_NE(bar, nullptr);
        // show() may hand back the bar of the round before, so the icons are rebuilt from the
        // recharge total just set.
        bar->updateInfo(nullptr);
        icons[at] = bar->shortcutItems()->count();
        // Guards the accesses to icon 1 and to the last icon: with no icons, the unsigned count
        // minus 1 would wrap to a huge index.
        ASSERT_GE(icons[at], 2u) << c.recharged;
        EXPECT_EQ(item(bar, icons[at] - 1)->getTag(), c.lastTag);
        EXPECT_EQ(item(bar, icons[at] - 1)->getParent(), bar->getRootWidget());
        // The row starts at the corner, a step of 113 between icons.
        EXPECT_FLOAT_EQ(item(bar, 0)->getPositionX(), -87);
        // The row grows leftwards from the bar's own point: -87 - 113 = -200.
        EXPECT_FLOAT_EQ(item(bar, 1)->getPositionX(), -200);
        EXPECT_FLOAT_EQ(item(bar, 1)->getPositionY(), -110);
        stage.step();
        // On the screen, none over another, each taking its press, and the player header's buttons theirs.
        EXPECT_EQ(layoutFaults(stage, bar, "ShortcutBar"), std::vector<std::string>{}) << c.recharged;
        EXPECT_EQ(layoutFaults(stage, header, "CharacterInfoView"), std::vector<std::string>{}) << c.recharged;
    }
    EXPECT_EQ(icons[0], icons[1] + 1) << "the first-recharge icon is the one more";
    EXPECT_FLOAT_EQ(show()->getPositionX(), 1280);
    EXPECT_FLOAT_EQ(show()->getPositionY(), 720);
    header->setVisible(false);  // the bar alone
    stage.step();
    stage.expectGolden("goldens/hall/shortcut_bar.png");
}

TEST_F(ShortcutBarTest, TheSignInIconIsFlaggedBeforeTodaysSignInAndTheSignInModuleRebuildsTheIcons)
{
    // 86400 seconds are one day, so the last sign-in was yesterday at 09:05.
    PlayerInfoData::getInstance()->mutableCharDef()->set_lastsignintime(clockAt - 86400);
    ShortcutBar* bar = show();
    ASSERT_NE(bar, nullptr);
    auto* signIn = dynamic_cast<BaseReminderShortcutItem*>(bar->getShortcutByTag(ShortcutBar::kSignIn));
    ASSERT_NE(signIn, nullptr);
    const VLKeepAlive keepSignIn(signIn);  // held, so that a rebuilt icon cannot reuse its address
    EXPECT_TRUE(signIn->remindFlag()->isRemindFlagVisible());
    auto* prizes = dynamic_cast<BaseReminderShortcutItem*>(bar->getShortcutByTag(ShortcutBar::kPrizeCenter));
    ASSERT_NE(prizes, nullptr);
    EXPECT_FALSE(prizes->remindFlag()->isRemindFlagVisible()) << "no prize mail";

    // A minute back is 09:04 of the same day. The new stamp alone leaves the icon as it is; only
    // the sign-in module's notice below makes the bar read it.
    PlayerInfoData::getInstance()->mutableCharDef()->set_lastsignintime(clockAt - 60);
    ManagerNotices::kActivateModule.post("GeneralPanel");
    EXPECT_EQ(bar->getShortcutByTag(ShortcutBar::kSignIn), signIn) << "another module rebuilds nothing";
    ManagerNotices::kActivateModule.post("SignInPanel");
    auto* rebuilt = dynamic_cast<BaseReminderShortcutItem*>(bar->getShortcutByTag(ShortcutBar::kSignIn));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, signIn);
    EXPECT_FALSE(rebuilt->remindFlag()->isRemindFlagVisible()) << "signed in today";
    // The counts agree only if the root widget holds nothing but the current icons; an old icon
    // left behind would make its children outnumber the items.
    EXPECT_EQ(bar->getRootWidget()->getChildrenCount(), bar->shortcutItems()->count()) << "the old icons are gone";
}

TEST_F(ShortcutBarTest, TheSeasonAnimationFollowsTheHourAndARebuildLeavesOneOnTheNewEliteIcon)
{
    ShortcutBar* bar = show();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->seasonAnimation(), nullptr);
    // The clock moves before the notice goes out, because the bar has already reacted when post
    // returns: the next check runs without a frame stepped.
    clockAt = localTimeOfDay(19, 35);
    ManagerNotices::kHourReset.post(VLInteger::create(19));
    ASSERT_NE(bar->seasonAnimation(), nullptr);
    EXPECT_EQ(seasonAnimations(bar), 1);
    ManagerNotices::kHourReset.post(VLInteger::create(19));
    EXPECT_EQ(seasonAnimations(bar), 1) << "an animation that runs stays alone";

    ui::Button* oldElite = bar->getShortcutByTag(ShortcutBar::kEliteSeason);
    // Keeps the old icon's address taken during the rebuild. The release below must balance it, so
    // the checks in between are EXPECTs, which do not leave the case early.
    oldElite->retain();
    bar->updateInfo(nullptr);
    EXPECT_NE(bar->getShortcutByTag(ShortcutBar::kEliteSeason), oldElite);
    EXPECT_EQ(seasonAnimations(bar), 1);
    EXPECT_EQ(bar->seasonAnimation()->getParent(), bar->getShortcutByTag(ShortcutBar::kEliteSeason));
    oldElite->release();

    // 21:00 itself is already out of season, so the end of the range is exclusive.
    clockAt = localTimeOfDay(21, 0);
    ManagerNotices::kHourReset.post(VLInteger::create(21));
    EXPECT_EQ(bar->seasonAnimation(), nullptr);
    EXPECT_EQ(seasonAnimations(bar), 0);
}

// Takes what a tap added to the scene off it again: a modal panel takes every touch, and the next icon's tap must
// reach its icon.
void closeAddedViews(VLScene* scene, const std::set<VLObject*>& before)
{
    VLArray* children = scene->getChildren();
    // Runs from the last child to the first because each removal shrinks the array being walked; a
    // forward loop would skip the child after a removed one. The index is signed so that it can
    // reach -1, which is also where it starts when there is no array.
    for (int i = children ? static_cast<int>(children->count()) - 1 : -1; i >= 0; --i) {
        VLObject* child = children->objectAtIndex(i);
        if (!before.count(child)) {
            static_cast<VLNode*>(child)->removeFromParent();
        }
    }
}

// The scene's children, as they are now.
std::set<VLObject*> childrenOf(VLScene* scene)
{
    // Bare addresses that retain nothing: good for telling old children from new ones, not for
    // reaching a child later.
    std::set<VLObject*> children;
    VLArray* array = scene->getChildren();
    for (unsigned int at = 0; array && at < array->count(); ++at) {
        children.insert(array->objectAtIndex(at));
    }
    return children;
}

TEST_F(ShortcutBarTest, IconsPostWhatOpensTheirPanels)
{
    ShortcutBar* bar = show();
    ASSERT_NE(bar, nullptr);
    stage.step();
    PostRecorder posts({"ShowActivityCenter", "ShowPrizeCenterPanel", "ShowMallPanel"});
    std::vector<int> activityTabs;
    // Reads the boxed tab number while the post is under way, when the object is surely alive. A
    // post with no VLInteger is noted as -1.
    Watcher tabs("ShowActivityCenter", [&activityTabs](VLObject* object) {
        auto* tab = dynamic_cast<VLInteger*>(object);
        activityTabs.push_back(tab ? tab->getValue() : -1);
    });
    for (int tag : {ShortcutBar::kActivityCenter, ShortcutBar::kPrizeCenter, ShortcutBar::kExchangeGold,
                    ShortcutBar::kRecharge, ShortcutBar::kFirstRecharge}) {
        // Taken anew before each tap, so that what this tap adds is removed and what stood there
        // before stays.
        const std::set<VLObject*> before = childrenOf(stage.scene());
        stage.tap(bar->getShortcutByTag(tag));
        closeAddedViews(stage.scene(), before);
        stage.step();
    }
    // Has to end the case on a mismatch, since the lines below index the third and fourth posts.
    ASSERT_EQ(posts.names(), (std::vector<std::string>{"ShowActivityCenter", "ShowPrizeCenterPanel", "ShowMallPanel",
                                                       "ShowMallPanel", "ShowActivityCenter"}));
    // The object pointer itself carries the tab number here, so it is turned into an integer and
    // not followed. The activity notice, by contrast, carries a real VLInteger.
    EXPECT_EQ(reinterpret_cast<intptr_t>(posts.posts[2].object), 1) << "the exchange tab";
    EXPECT_EQ(reinterpret_cast<intptr_t>(posts.posts[3].object), 4) << "the recharge tab";
    EXPECT_EQ(activityTabs, (std::vector<int>{-1, 4})) << "no tab, then the first-recharge tab";
}

}  // namespace
}  // namespace vela::test
