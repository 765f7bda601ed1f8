#include "view/hall/ShortcutBar.h"

#include "PostRecorder.h"
#include "ViewStage.h"

#include "Studio/Armature/VLArmature.h"
#include "base/BaseView.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "mediator/ApplicationMediator.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "view/activity/ActivityNotices.h"
#include "view/activity/ActivityRoutes.h"
#include "view/hall/HallNotices.h"
#include "view/mall/MallRoutes.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string_view>

namespace vela::test {
namespace {

// 2015-03-07 09:05:02 at UTC+8.
constexpr int32_t kMorning = 1425690302;

// The stamp of that day's local time hh:mm: the elite season runs from 19:00 to 21:00.
int32_t localTimeOfDay(int hour, int minute)
{
    const time_t morning = kMorning;
    struct tm day = *localtime(&morning);
    day.tm_hour = hour;
    day.tm_min = minute;
    day.tm_sec = 0;
    day.tm_isdst = -1;
    return static_cast<int32_t>(mktime(&day));
}

int32_t clockAt = 0;

class ShortcutBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clockAt = localTimeOfDay(9, 5);
        TimeData::setClock([] { return clockAt; });
    }

    ShortcutBar* show()
    {
        HallNotices::kShowShortcutBar.post();
        return dynamic_cast<ShortcutBar*>(stage.mediator().keptView("ShortcutBar"));
    }
    static ui::Button* item(ShortcutBar* bar, unsigned int at)
    {
        return static_cast<ui::Button*>(bar->shortcutItems()->objectAtIndex(at));
    }
    // The season animations on the elite icon.
    static int seasonAnimations(ShortcutBar* bar)
    {
        int count = 0;
        ui::Button* elite = bar->getShortcutByTag(ShortcutBar::kEliteSeason);
        for (unsigned int i = 0; elite && i < elite->getNodes()->count(); ++i) {
            count += dynamic_cast<extension::VLArmature*>(elite->getNodes()->objectAtIndex(i)) != nullptr;
        }
        return count;
    }

    ViewStage stage;
};

TEST_F(ShortcutBarTest, TheFirstRechargeIconShowsUntilThePlayersFirstRecharge)
{
    struct Case {
        int recharged;
        unsigned int icons;
        int lastTag;
        float lastX;
    };
    const Case cases[] = {{0, 7, ShortcutBar::kFirstRecharge, -765}, {60, 6, ShortcutBar::kRecharge, -652}};
    for (const Case& c : cases) {
        PlayerInfoData::getInstance()->mutableCharDef()->set_rechargetotalmoney(c.recharged);
        ShortcutBar* bar = show();
        ASSERT_NE(bar, nullptr);
        bar->updateInfo(nullptr);
        ASSERT_EQ(bar->shortcutItems()->count(), c.icons) << c.recharged;
        ui::Button* last = item(bar, c.icons - 1);
        EXPECT_EQ(last->getTag(), c.lastTag);
        EXPECT_FLOAT_EQ(last->getPositionX(), c.lastX);
        EXPECT_FLOAT_EQ(last->getPositionY(), -110);
        EXPECT_EQ(last->getParent(), bar->getRootWidget());
    }
    EXPECT_FLOAT_EQ(show()->getPositionX(), 1280);
    EXPECT_FLOAT_EQ(show()->getPositionY(), 720);
    stage.step();
    stage.expectGolden("goldens/hall/shortcut_bar.png");
}

TEST_F(ShortcutBarTest, TheSignInIconIsFlaggedBeforeTodaysSignInAndTheSignInModuleRebuildsTheIcons)
{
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

    PlayerInfoData::getInstance()->mutableCharDef()->set_lastsignintime(clockAt - 60);
    ManagerNotices::kActivateModule.post("GeneralPanel");
    EXPECT_EQ(bar->getShortcutByTag(ShortcutBar::kSignIn), signIn) << "another module rebuilds nothing";
    ManagerNotices::kActivateModule.post("SignInPanel");
    auto* rebuilt = dynamic_cast<BaseReminderShortcutItem*>(bar->getShortcutByTag(ShortcutBar::kSignIn));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, signIn);
    EXPECT_FALSE(rebuilt->remindFlag()->isRemindFlagVisible()) << "signed in today";
    EXPECT_EQ(bar->getRootWidget()->getChildrenCount(), bar->shortcutItems()->count()) << "the old icons are gone";
}

TEST_F(ShortcutBarTest, TheSeasonAnimationFollowsTheHourAndARebuildLeavesOneOnTheNewEliteIcon)
{
    ShortcutBar* bar = show();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->seasonAnimation(), nullptr);
    clockAt = localTimeOfDay(19, 35);
    ManagerNotices::kHourReset.post(VLInteger::create(19));
    ASSERT_NE(bar->seasonAnimation(), nullptr);
    EXPECT_EQ(seasonAnimations(bar), 1);
    ManagerNotices::kHourReset.post(VLInteger::create(19));
    EXPECT_EQ(seasonAnimations(bar), 1) << "an animation that runs stays alone";

    ui::Button* oldElite = bar->getShortcutByTag(ShortcutBar::kEliteSeason);
    oldElite->retain();
    bar->updateInfo(nullptr);
    EXPECT_NE(bar->getShortcutByTag(ShortcutBar::kEliteSeason), oldElite);
    EXPECT_EQ(seasonAnimations(bar), 1);
    EXPECT_EQ(bar->seasonAnimation()->getParent(), bar->getShortcutByTag(ShortcutBar::kEliteSeason));
    oldElite->release();

    clockAt = localTimeOfDay(21, 0);
    ManagerNotices::kHourReset.post(VLInteger::create(21));
    EXPECT_EQ(bar->seasonAnimation(), nullptr);
    EXPECT_EQ(seasonAnimations(bar), 0);
}

// Takes the mall, and the advertisement it shows on entering the exchange tab, off the scene if an icon opened it.
void closeModals(VLScene* scene)
{
    VLArray* children = scene->getChildren();
    for (int i = children ? static_cast<int>(children->count()) - 1 : -1; i >= 0; --i) {
        auto* view = dynamic_cast<NamedView*>(children->objectAtIndex(i));
        const std::string_view name = view ? view->viewName() : "";
        if (name == MallRoutes::kMallPanel.name || name == MallRoutes::kFirstRechargePrizePanel.name ||
            name == ActivityRoutes::kCPrizeCenterPanel.name) {
            dynamic_cast<VLNode*>(view)->removeFromParent();
        }
    }
}

TEST_F(ShortcutBarTest, IconsPostWhatOpensTheirPanels)
{
    ShortcutBar* bar = show();
    ASSERT_NE(bar, nullptr);
    stage.step();
    PostRecorder posts({"ShowActivityCenter", "ShowPrizeCenterPanel", "ShowMallPanel"});
    std::vector<int> activityTabs;
    Watcher tabs("ShowActivityCenter", [&activityTabs](VLObject* object) {
        auto* tab = dynamic_cast<VLInteger*>(object);
        activityTabs.push_back(tab ? tab->getValue() : -1);
    });
    for (int tag : {ShortcutBar::kActivityCenter, ShortcutBar::kPrizeCenter, ShortcutBar::kExchangeGold,
                    ShortcutBar::kRecharge, ShortcutBar::kFirstRecharge}) {
        stage.tap(bar->getShortcutByTag(tag));
        // The activity centre, the prize centre and the mall are modal: they go, so that the next icon takes its tap.
        ActivityNotices::kRemoveActivityCenter.post();
        closeModals(stage.scene());
    }
    ASSERT_EQ(posts.names(), (std::vector<std::string>{"ShowActivityCenter", "ShowPrizeCenterPanel", "ShowMallPanel",
                                                       "ShowMallPanel", "ShowActivityCenter"}));
    EXPECT_EQ(reinterpret_cast<intptr_t>(posts.posts[2].object), 1) << "the exchange tab";
    EXPECT_EQ(reinterpret_cast<intptr_t>(posts.posts[3].object), 4) << "the recharge tab";
    EXPECT_EQ(activityTabs, (std::vector<int>{-1, 4})) << "no tab, then the first-recharge tab";
}

}  // namespace
}  // namespace vela::test
