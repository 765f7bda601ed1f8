#pragma once

#include "base/BaseTouchLayer.h"

class AudioManager;
namespace vela::ui {
class Button;
class Widget;
}  // namespace vela::ui

// The modal pop-up of the switches: background music and sound effects act
// on the audio manager at once; push notifications change the player's user
// data, tell the server and are remembered on the device
// ("enable_notification"); the check box beside "Refuse battle invitations"
// is ticked while invitations are refused, and a tap on it flips the player's
// user data and tells the server, whose user data then renews the tick. A
// switch that is off is grey with its disable tag. A touch that none of its
// widgets takes closes it. Main thread only.
class SettingPanel : public BaseTouchLayer {
public:
    static constexpr const char* kNotificationKey = "enable_notification";

    static SettingPanel* create() { return vela::vlCreate<SettingPanel>(); }
    const char* viewName() const override { return "SettingPanel"; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    void onSwitchBackgroundState();
    void onSwitchSoundState();
    void onSwitchNotificationState();
    void onSwitchInvitationState();
    // Ticks the invitation check box when invitations are not allowed.
    void onUpdateUserData();

private:
    // Resumes when paused, else pauses.
    static void flipAudio(bool paused, void (AudioManager::*resume)(), void (AudioManager::*pause)());
    static void showSwitch(vela::ui::Button* button, vela::ui::Widget* disableTag, bool off);

    vela::ui::Button* musicButton = nullptr;
    vela::ui::Button* soundButton = nullptr;
    vela::ui::Button* notificationButton = nullptr;
    vela::ui::Widget* musicDisableTag = nullptr;
    vela::ui::Widget* soundDisableTag = nullptr;
    vela::ui::Widget* notificationDisableTag = nullptr;
    vela::ui::Widget* refuseInvitation = nullptr;
    vela::ui::Widget* refuseInvitationCheck = nullptr;
};
