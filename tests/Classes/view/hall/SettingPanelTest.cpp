/*
 * Opens the settings panel, taps its switches and checks both the marks it shows and the state
 * behind them. That state lives outside the panel, in the AudioManager and PlayerInfoData
 * singletons and in the device's VLUserDefault store. Tests therefore set the values they rely on
 * before opening the panel, which draws its marks from them. A tap changes state and mark
 * together, while a change made elsewhere is shown on a notice.
 */
#include "view/hall/SettingPanel.h"

#include "ViewStage.h"

#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AudioManager.h"
#include "model/ModelNotices.h"
#include "model/data/PlayerInfoData.h"
#include "support/user_default/VLUserDefault.h"
#include "view/hall/HallNotices.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

class SettingPanelTest : public ::testing::Test {
protected:
    // The buttons each have a child of this same name, so the search has to start at the button
    // and not at the panel. A visible tag means the switch is off.
    static ui::Widget* tagOf(VLNode* panel, const char* button)
    {
        return ViewStage::widget(ViewStage::widget(panel, button), "disable_tag");
    }

    ViewStage stage;
    AudioManager* audio = AudioManager::sharedAudioManager();
};

TEST_F(SettingPanelTest, OpensWithTheSwitchesAsTheyStand)
{
    // Music is paused before the panel opens and sound is left on, so the two tags must differ
    // from the first frame.
    audio->pauseBackgroundMusic();
    HallNotices::kShowSettingPanel.post();
    auto* panel = dynamic_cast<SettingPanel*>(stage.scene()->getChildren()->lastObject());
    ASSERT_NE(panel, nullptr);
    stage.step(10);
    EXPECT_TRUE(tagOf(panel, "button_music")->isVisible());
    EXPECT_FALSE(tagOf(panel, "button_sound")->isVisible());
    EXPECT_FALSE(tagOf(panel, "button_notification")->isVisible());
    EXPECT_TRUE(ViewStage::widget(panel, "refuse_invatation")->isVisible());
    stage.expectGolden("goldens/hall/setting_panel.png");
}

TEST_F(SettingPanelTest, SwitchesActAtOnceAndTwoTouchesLeaveTheStateAsItWas)
{
    VLNode* panel = stage.open("SettingPanel");
    ASSERT_NE(panel, nullptr);
    stage.step(10);
    // The taps toggle, so the expectations below hold only from a known starting state.
    ASSERT_FALSE(audio->isSoundPaused());
    stage.tap(stage.widget(panel, "button_sound"));
    EXPECT_TRUE(audio->isSoundPaused());
    EXPECT_TRUE(tagOf(panel, "button_sound")->isVisible());
    stage.tap(stage.widget(panel, "button_sound"));
    EXPECT_FALSE(audio->isSoundPaused());
    EXPECT_FALSE(tagOf(panel, "button_sound")->isVisible());

    stage.tap(stage.widget(panel, "button_music"));
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    // A touch that a switch takes must not also count as one beside the widgets, which would close
    // the panel.
    EXPECT_EQ(panel->getParent(), stage.scene());
}

TEST_F(SettingPanelTest, TurningNotificationsOffIsRememberedOnTheDevice)
{
    VLNode* panel = stage.open("SettingPanel");
    stage.step(10);
    stage.tap(stage.widget(panel, "button_notification"));
    EXPECT_FALSE(PlayerInfoData::getInstance()->isNotificationEnabled());
    // The fallback is the opposite of the expected value, here and in the second read below, so a
    // key that was never written fails the check.
    EXPECT_FALSE(VLUserDefault::sharedUserDefault()->getBoolForKey(SettingPanel::kNotificationKey, true));
    EXPECT_TRUE(tagOf(panel, "button_notification")->isVisible());
    stage.tap(stage.widget(panel, "button_notification"));
    EXPECT_TRUE(VLUserDefault::sharedUserDefault()->getBoolForKey(SettingPanel::kNotificationKey, false));
}

TEST_F(SettingPanelTest, TheInvitationCheckMarkFollowsTheUserData)
{
    // The tick means refusal, so it is the reverse of the stored flag: not allowed shows it,
    // allowed hides it.
    PlayerInfoData* player = PlayerInfoData::getInstance();
    player->setBattleInviteAllowed(false);
    VLNode* panel = stage.open("SettingPanel");
    ui::Widget* check = ViewStage::widget(ViewStage::widget(panel, "refuse_invatation"), "check_img");
    EXPECT_TRUE(check->isVisible());
    player->setBattleInviteAllowed(true);
    // The flag was changed behind the panel's back, and this notice makes it read the flag again.
    ModelNotices::kUpdateUserSetupData.post();
    EXPECT_FALSE(check->isVisible());
}

// The check box and its words both flip the switch, and the tick shows at once.
TEST_F(SettingPanelTest, ATapOnTheInvitationBoxOrItsWordsFlipsItsTick)
{
    PlayerInfoData* player = PlayerInfoData::getInstance();
    player->setBattleInviteAllowed(true);
    VLNode* panel = stage.open("SettingPanel");
    stage.step(10);
    ui::Widget* box = stage.widget(panel, "refuse_invatation");
    ui::Widget* check = ViewStage::widget(box, "check_img");
    ASSERT_FALSE(check->isVisible());
    stage.tap(box);
    EXPECT_FALSE(player->isBattleInviteAllowed());
    EXPECT_TRUE(check->isVisible());
    stage.expectGolden("goldens/hall/setting_panel_refusing.png");
    // The words are a widget of their own beside the box. Tapping them undoes the first tap, which
    // shows that both act on the same flag.
    stage.tap(stage.widget(panel, "refuse_invatation_txt"));
    EXPECT_TRUE(player->isBattleInviteAllowed());
    EXPECT_FALSE(check->isVisible());
    EXPECT_EQ(panel->getParent(), stage.scene()) << "the taps do not close the panel";
}

TEST_F(SettingPanelTest, ATouchNoWidgetTakesAndTheCloseButtonClose)
{
    VLNode* panel = stage.open("SettingPanel");
    stage.step(10);
    stage.tap(VLPoint(40, 40));
    EXPECT_EQ(panel->getParent(), nullptr);
    // The first touch has closed the panel, so it is opened afresh to try the close button by
    // itself.
    panel = stage.open("SettingPanel");
    stage.step(10);
    stage.tap(stage.widget(panel, "button_close"));
    EXPECT_EQ(panel->getParent(), nullptr);
}

}  // namespace
}  // namespace vela::test
