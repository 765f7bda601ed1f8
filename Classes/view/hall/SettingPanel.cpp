/*
 * Shows four switches whose state lives elsewhere: the two audio ones in AudioManager, the
 * notification and invitation ones in PlayerInfoData. init binds the widgets and paints the
 * current state; each tap handler changes the owner's state first and then repaints from what the
 * owner reports. The panel keeps no copy of the state, so the order of change and repaint matters.
 */
#include "view/hall/SettingPanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/AudioManager.h"
#include "manager/LanguageManager.h"
#include "manager/ViewManager.h"
#include "model/ModelNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginManager.h"
#include "support/user_default/VLUserDefault.h"
#include "utils/VLColorUtil.h"

using namespace vela;

bool SettingPanel::init()
{
    if (!BaseTouchLayer::init(ViewDepths::kPopup.touchPriority)) {
        return false;
    }
    addDimLayer();
    ui::Label* refuseText = nullptr;
    // The chain stops at the first widget that is missing, and init then fails, so the handlers
    // can use the bound members without null checks. The names must match the layout file letter
    // by letter.
    if (!loadLayout("ui/setting_panel.json", ViewDepths::kPopup.widgetPriority()) ||
        !bind(refuseText, "refuse_invatation_txt") || !onTap("button_close", [this] { close(); }) ||
        !bind(musicButton, "button_music") || !bind(soundButton, "button_sound") ||
        !bind(notificationButton, "button_notification") || !bind(refuseInvitation, "refuse_invatation") ||
        !onTap("button_music", [this] { onSwitchBackgroundState(); }) ||
        !onTap("button_sound", [this] { onSwitchSoundState(); }) ||
        !onTap("button_notification", [this] { onSwitchNotificationState(); }) ||
        !onTap("refuse_invatation", [this] { onSwitchInvitationState(); }) ||
        !onTap("refuse_invatation_txt", [this] { onSwitchInvitationState(); })) {
        return false;
    }
    // The three buttons each hold a child of the same name, \"disable_tag\", so it is looked up
    // inside its own button, which must be bound before.
    if (!bindIn(musicDisableTag, musicButton, "disable_tag") || !bindIn(soundDisableTag, soundButton, "disable_tag") ||
        !bindIn(notificationDisableTag, notificationButton, "disable_tag") ||
        !bindIn(refuseInvitationCheck, refuseInvitation, "check_img")) {
        return false;
    }
    centreLayoutRoot();
    refuseText->setText(LanguageManager::translate("SETTING_CLOSE_INVATATION_TXT"));
    AudioManager* audio = AudioManager::sharedAudioManager();
    showSwitch(musicButton, musicDisableTag, audio->isBackgroundMusicPaused());
    showSwitch(soundButton, soundDisableTag, audio->isSoundPaused());
    showSwitch(notificationButton, notificationDisableTag, !PlayerInfoData::getInstance()->isNotificationEnabled());
    onUpdateUserData();
    return true;
}

void SettingPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
    // The user data can change while the panel is open; this notice renews the tick from
    // PlayerInfoData.
    observe(ModelNotices::kUpdateUserSetupData, [this] { onUpdateUserData(); });
    ViewManager::runPopupViewAction(this, nullptr);
}

bool SettingPanel::vlTouchBegan(VLTouch*, VLEvent*)
{
    // Returning true claims the touch that closes the panel.
    close();
    return true;
}

void SettingPanel::onUpdateUserData()
{
    refuseInvitationCheck->setVisible(!PlayerInfoData::getInstance()->isBattleInviteAllowed());
}

void SettingPanel::showSwitch(ui::Button* button, ui::Widget* disableTag, bool off)
{
    if (off) {
        VLColorUtil::addGray(button, false);
    } else {
        VLColorUtil::removeGray(button, false);
    }
    disableTag->setVisible(off);
}

// Takes member function pointers so that music and sound share one rule: with paused true it calls
// resume, with false it calls pause.
void SettingPanel::flipAudio(bool paused, void (AudioManager::*resume)(), void (AudioManager::*pause)())
{
    AudioManager* audio = AudioManager::sharedAudioManager();
    (audio->*(paused ? resume : pause))();
}

void SettingPanel::onSwitchBackgroundState()
{
    AudioManager* audio = AudioManager::sharedAudioManager();
    flipAudio(audio->isBackgroundMusicPaused(), &AudioManager::resumeBackgroundMusic,
              &AudioManager::pauseBackgroundMusic);
    // The state is read again after the flip, so the button shows what the manager now holds.
    showSwitch(musicButton, musicDisableTag, audio->isBackgroundMusicPaused());
}

void SettingPanel::onSwitchSoundState()
{
    AudioManager* audio = AudioManager::sharedAudioManager();
    flipAudio(audio->isSoundPaused(), &AudioManager::resumeSound, &AudioManager::pauseSound);
    showSwitch(soundButton, soundDisableTag, audio->isSoundPaused());
}

void SettingPanel::onSwitchNotificationState()
{
    PlayerInfoData* player = PlayerInfoData::getInstance();
    player->setNotificationEnabled(!player->isNotificationEnabled());
    showSwitch(notificationButton, notificationDisableTag, !player->isNotificationEnabled());
    // The request carries the negated state, while the device setting below stores it as it is:
    // switching notifications off sends true and saves false.
    LoginManager::getInstance()->sendUpdatePlayerUserDataReq(!player->isNotificationEnabled());
    VLUserDefault* settings = VLUserDefault::sharedUserDefault();
    settings->setBoolForKey(kNotificationKey, player->isNotificationEnabled());
    settings->flush();
}

void SettingPanel::onSwitchInvitationState()
{
    PlayerInfoData* player = PlayerInfoData::getInstance();
    player->setBattleInviteAllowed(!player->isBattleInviteAllowed());
    onUpdateUserData();
    // Again the negated state, read after the flip: when invitations were allowed, the tap sets
    // them to refused, shows the tick and sends true. The tick does not wait for the server's
    // answer.
    LoginManager::getInstance()->sendForbidInviteBattleReq(!player->isBattleInviteAllowed());
}
