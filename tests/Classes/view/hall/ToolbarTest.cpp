/*
 * Exercises the hall's toolbar, whose main button folds and unfolds seven module buttons, together
 * with the remind flags on them. A case shows the bar by notice, steps frames until its buttons
 * take presses, then taps or posts and checks positions, parents, flags and recorded notices.
 * Whether the bar is unfolded is a static of its class, while the flags depend on singletons that
 * hold the section records, the friend request and the alert switches. Timing matters throughout:
 * a tap on the main button before the block runs out does nothing.
 */
#include "view/hall/Toolbar.h"

#include "PostRecorder.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/ViewNotices.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "mediator/ApplicationMediator.h"
#include "model/data/IMData.h"
#include "model/data/PVEData.h"
#include "model/proxy/AlertProxy.h"
#include "view/activity/ActivityNotices.h"
#include "view/hall/HallNotices.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

struct Spot {
    int tag;
    VLPoint at;
};
// Where each button stands unfolded, relative to the corner.
const Spot kUnfolded[] = {{Toolbar::kEquip, {-231, 82}},     {Toolbar::kGeneral, {-361, 82}},
                          {Toolbar::kCharacter, {-491, 82}}, {Toolbar::kTask, {-621, 82}},
                          {Toolbar::kFriend, {-751, 82}},    {Toolbar::kSetting, {-73, 224}},
                          {Toolbar::kRanking, {-73, 372}}};
// Frames past the 0.4 s that a fold or unfold blocks the buttons.
constexpr int kBlockFrames = 13;

class ToolbarTest : public ::testing::Test {
protected:
    // The bar comes up already unfolding and with its buttons blocked, so a case that taps steps
    // kBlockFrames first.
    Toolbar* show()
    {
        HallNotices::kShowToolBar.post();
        return dynamic_cast<Toolbar*>(stage.mediator().keptView("Toolbar"));
    }
    // Stores one pass of the section, with a map id of chapter times 100 plus section: chapter 1,
    // section 7 gives 107. The caller posts the flag update itself.
    static void passSection(int chapter, int section)
    {
        pb::PvePassRecord record;
        record.set_mapid(chapter * 100 + section);
        record.set_chapter(chapter);
        record.set_section(section);
        record.set_times(1);
        PVEData::getInstance()->setPVEPassRecord(record);
    }
    // Puts a pending request into IMData. The friend button's flag needs this, the seventh section
    // passed and its switch on, and the flag case below changes these one at a time.
    static void requestFriendship()
    {
        pb::ImPlayerInfo asking;
        asking.set_charid("c-7");
        asking.set_charname("Ann");
        asking.set_gender(pb::GIRL);
        asking.set_level(3);
        IMData::getInstance()->setFriendRequestInfo(asking);
    }
    // Tag 0 asks for the main button's own flag, which sums up the others while the bar is folded.
    static bool flagShown(Toolbar* bar, int tag) { return bar->remindFlag(tag)->isRemindFlagVisible(); }

    ViewStage stage;
};

TEST_F(ToolbarTest, UnfoldsOnEnteringItsCornerAndBlocksItsButtonsForFourTenths)
{
    Toolbar* bar = show();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), stage.scene());
    EXPECT_FLOAT_EQ(bar->getPositionX(), 1280);
    EXPECT_FLOAT_EQ(bar->getPositionY(), 0);
    // The state turns when the slide starts, not when it ends: it is true here before any frame is
    // stepped.
    EXPECT_TRUE(Toolbar::isOpened);
    EXPECT_FALSE(bar->isButtonTouchEnabled());
    stage.step(7);
    for (const Spot& spot : kUnfolded) {
        ui::Button* button = bar->button(spot.tag);
        ASSERT_NE(button, nullptr) << spot.tag;
        EXPECT_EQ(button->getParent(), bar->getRootWidget()) << spot.tag;
        EXPECT_FLOAT_EQ(button->getPositionX(), spot.at.x) << spot.tag;
        EXPECT_FLOAT_EQ(button->getPositionY(), spot.at.y) << spot.tag;
    }
    EXPECT_FLOAT_EQ(bar->mainButton()->getRotation(), 180);
    EXPECT_FALSE(bar->isButtonTouchEnabled());
    // 7 + 6 = 13 frames since the bar was shown. After 7 the buttons already stood in place but
    // were still blocked, so the block outlasts the slide.
    stage.step(kBlockFrames - 7);
    EXPECT_TRUE(bar->isButtonTouchEnabled());
    stage.expectGolden("goldens/hall/toolbar.png");
}

TEST_F(ToolbarTest, ASecondPressWithinTheBlockDoesNothingAndAFoldTakesTheButtonsOff)
{
    Toolbar* bar = show();
    ASSERT_NE(bar, nullptr);
    stage.step(kBlockFrames);
    PostRecorder posts({"HideMainPopupPanel", "TweenShowMiniChatView"});
    stage.tap(bar->mainButton());
    EXPECT_FALSE(Toolbar::isOpened);
    // Two frames are well inside the block that the first press began. If the next tap counted,
    // isOpened would turn true again.
    stage.step(2);
    stage.tap(bar->mainButton());
    EXPECT_FALSE(Toolbar::isOpened) << "blocked for 0.4 s";
    // Each fold posts the hide twice (the fold, the press) and tells the chat it is folded.
    ASSERT_EQ(posts.names(),
              (std::vector<std::string>{"TweenShowMiniChatView", "HideMainPopupPanel", "HideMainPopupPanel"}));
    EXPECT_EQ(reinterpret_cast<intptr_t>(posts.posts[0].object), 1);
    stage.step(kBlockFrames);
    for (const Spot& spot : kUnfolded) {
        // button() still answers for a button that is off the bar, so it is the missing parent,
        // not a null button, that tells a folded one.
        EXPECT_EQ(bar->button(spot.tag)->getParent(), nullptr) << spot.tag << " is still on";
    }
    EXPECT_FLOAT_EQ(bar->mainButton()->getRotation(), 0);
    stage.tap(bar->mainButton());
    EXPECT_TRUE(Toolbar::isOpened) << "it unfolds again after the block";
    stage.step(kBlockFrames);
    EXPECT_NE(bar->button(Toolbar::kFriend)->getParent(), nullptr);
}

TEST_F(ToolbarTest, TheGuidesUnfoldChangesNothingWhenUnfoldedAndAFoldMidSlideSendsTheButtonsIntoTheCorner)
{
    Toolbar* bar = show();
    ASSERT_NE(bar, nullptr);
    // Three frames leave the buttons between the corner and their places, so the fold below cuts
    // the unfold short.
    stage.step(3);
    PostRecorder posts({"ShowMiniChatView"});
    HallNotices::kUnfoldToolBar.post(true);
    EXPECT_TRUE(Toolbar::isOpened);
    EXPECT_TRUE(posts.posts.empty());
    // The notice folds the bar although a press would still be ignored at this point: the block
    // holds back the buttons, not the notice.
    HallNotices::kUnfoldToolBar.post(false);
    EXPECT_FALSE(Toolbar::isOpened);
    stage.step(7);
    ui::Button* friends = bar->button(Toolbar::kFriend);
    ASSERT_NE(friends->getParent(), nullptr) << "still fading";
    // Both buttons end near the corner: the friend button at x -121 instead of the unfolded -751,
    // the ranking button below at y 116 instead of 372. The interrupted unfold does not shift
    // these end points.
    EXPECT_FLOAT_EQ(friends->getPositionX(), -121);
    EXPECT_FLOAT_EQ(bar->button(Toolbar::kRanking)->getPositionY(), 116);
    stage.step(kBlockFrames - 7);
    EXPECT_EQ(friends->getParent(), nullptr);
}

TEST_F(ToolbarTest, FlagsWaitForTheSeventhSectionAndAPressedButtonsFlagWaitsForItsModuleToSwitchItOn)
{
    // The request is in place before the bar exists, so the flag can be hidden below only because
    // the section is not passed yet.
    requestFriendship();
    Toolbar* bar = show();
    ASSERT_NE(bar, nullptr);
    stage.step(kBlockFrames);
    EXPECT_FALSE(flagShown(bar, Toolbar::kFriend)) << "before the first chapter's seventh section";
    passSection(1, 7);
    ManagerNotices::kUpdateRemindFlagState.post();
    EXPECT_TRUE(flagShown(bar, Toolbar::kFriend));
    EXPECT_FALSE(flagShown(bar, 0)) << "no summary while unfolded";

    stage.tap(bar->mainButton());
    stage.step(20);  // the rotation back, then 0.4 s, then the flags
    EXPECT_TRUE(flagShown(bar, 0)) << "the folded main button sums up the friend flag";
    stage.tap(bar->mainButton());
    EXPECT_FALSE(flagShown(bar, 0));
    stage.step(kBlockFrames);

    // A press clears the flag and also turns off the button's switch in AlertProxy. The next
    // update therefore keeps the flag hidden although the request is still pending, until the
    // switch is turned on again.
    stage.tap(bar->button(Toolbar::kFriend));
    EXPECT_EQ(bar->lastTouchedButton(), bar->button(Toolbar::kFriend));
    EXPECT_FALSE(flagShown(bar, Toolbar::kFriend));
    EXPECT_FALSE(AlertProxy::getInstance()->isFriendRemindOn());
    ManagerNotices::kUpdateRemindFlagState.post();
    EXPECT_FALSE(flagShown(bar, Toolbar::kFriend)) << "the request is still there, but its switch is off";
    AlertProxy::getInstance()->setFriendRemindOn(true);  // a new request arrives
    ManagerNotices::kUpdateRemindFlagState.post();
    EXPECT_TRUE(flagShown(bar, Toolbar::kFriend));
}

TEST_F(ToolbarTest, ModuleButtonsOpenTheirPanelsAndSwitchTheirRedPointsOff)
{
    Toolbar* bar = show();
    ASSERT_NE(bar, nullptr);
    stage.step(kBlockFrames);
    // The object is the number posted in the pointer's place: 1 for the bag, 0 for a notice that
    // carries nothing.
    struct Case {
        int tag;
        const char* posted;
        intptr_t object;
    };
    // The setting panel last: it is a modal pop-up over the toolbar.
    const Case cases[] = {{Toolbar::kCharacter, "SHOW_BAG_PANEL", 1},
                          {Toolbar::kGeneral, "ShowGeneralPanel", 0},
                          {Toolbar::kTask, "ShowTaskPanel", 0},
                          {Toolbar::kEquip, "ShowEquipUpgradePanel", 0},
                          {Toolbar::kSetting, "ShowSettingPanel", 0}};
    for (const Case& c : cases) {
        // A new recorder each round listens for this round's notice alone, so one entry means that
        // the tap posted it exactly once.
        PostRecorder posts({c.posted});
        stage.tap(bar->button(c.tag));
        ASSERT_EQ(posts.posts.size(), 1u) << c.posted;
        EXPECT_EQ(reinterpret_cast<intptr_t>(posts.posts[0].object), c.object) << c.posted;
        // The task panel is modal too: it goes, so that the next button takes its tap.
        ActivityNotices::kCloseTaskPanel.post();
        // A full-screen panel it opened (the generals list, the bag) covers the toolbar: it goes before the next tap.
        ViewNotices::kHideFullScreenPanel.post();
        stage.step(kBlockFrames);
    }
    AlertProxy* alert = AlertProxy::getInstance();
    EXPECT_FALSE(alert->isBagRemindOn());
    EXPECT_FALSE(alert->isGeneralRemindOn());
    EXPECT_FALSE(alert->isTaskRemindOn());
    EXPECT_FALSE(alert->isEquipRemindOn());
    // The friend button was not pressed in this case, so its switch shows that a press turns off
    // its own button's switch and leaves the others alone.
    EXPECT_TRUE(alert->isFriendRemindOn());
}

}  // namespace
}  // namespace vela::test
