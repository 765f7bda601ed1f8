#pragma once

#include "base/BaseRemindFlagDelegate.h"
#include "base/BaseView.h"
#include "base/RemindBarView.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"

#include <memory>
#include <string>

namespace vela {
class VLScene;
namespace extension {
class VLArmature;
}
namespace ui {
class Button;
}
}  // namespace vela
class AsynchronousBlockView;

// The hall, the town every player comes back to: a painted background with
// ambient animations (a helicopter and a bird pass at random intervals), six
// mode buttons, greyed while the guide has not opened their modules, red
// dots on three of them, the reminder bar, and the guide hand on the PVE
// button. On entry it asks for its heads-up views (toolbar, shortcut bar,
// player header), the sign-in view and the announcements, and blocks
// touches until the guide's information has arrived (10 s at most). Each
// entry builds a new scene. Main thread only.
//
//     ModelViews::current().replaceScene(SceneNames::kHall);
class HallScene : public BaseView<vela::VLLayer> {
public:
    static constexpr const char* kLayout = "ui/hall.json";
    static constexpr const char* kBackground = "ui_background/hall_bg.jpg";
    static constexpr const char* kHelicopterTimer = "helicopter";
    static constexpr const char* kBirdTimer = "bird";
    // The ambient interval is kAmbientMinSeconds + (r mod kAmbientSpread).
    static constexpr int kAmbientMinSeconds = 30;
    static constexpr int kAmbientSpread = 180;
    // The guide hand is for players below kGuideHandLevel; the hall keeps the
    // reminder bar only for players below kReminderLevel.
    static constexpr int kGuideHandLevel = 7;
    static constexpr int kReminderLevel = 100;
    // The tag of the button texts' pulse.
    static constexpr int kPulseTag = 1;
    static constexpr float kScaleTextDelay = 40;

    // True until an entry finds the newcomer guide running.
    static bool isShowFirstSevenDayView;

    // A new scene holding the hall; posts "ResetMainPopupPanelMediatorState".
    static vela::VLScene* scene();
    // The hall's layer is in the running scene.
    static bool isInRunningScene();
    static HallScene* create() { return vela::vlCreate<HallScene>(); }
    const char* viewName() const override { return "HallScene"; }
    ~HallScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Scheduler and timer callbacks (public for the tests' clock).
    void onTimer(float);
    void onScaleTextTimer(float);
    void onPlayHelicopterAnimation();
    void onPlayBirdAnimation();

    void activateModule(const std::string& module, bool active);
    void validateReminderBar();
    void showReminderBar(ModuleViewFlag flag);
    void updatePVETextState();

    vela::extension::VLArmature* guideHandArmature() const { return guideHand; }
    AsynchronousBlockView* blockingView() const { return blocker; }
    const BaseRemindFlagDelegate* pveRemindFlag() const { return pveFlag.get(); }
    RemindBarView* reminderBar() const { return remindBar; }

private:
    bool bindButtons();
    void addArmatures();
    void addObservers();
    void grayInactiveButtons();
    void updateRemindFlag();
    void onRookieGuideActived(bool guideActive);
    void onShowAsynchronousBlockView();
    void onUpdateHandGuide();
    void onCharacterLevelChanged();
    void checkFirstSevenDayAndSignIn();
    void playAmbient(const char* timer, vela::extension::VLArmature* armature);
    void releaseBlocker();
    void lowerTouchMask();
    // Only the touch's release on an allowed button acts; a locked one alerts.
    void onOpenPVP();
    void onOpenPVE();
    void onOpenCardShop();
    void onOpenWharf();

    vela::ui::Button* pvpButton = nullptr;
    vela::ui::Button* pveButton = nullptr;
    vela::ui::Button* cardShopButton = nullptr;
    vela::ui::Button* mallButton = nullptr;
    vela::ui::Button* activityCenterButton = nullptr;
    vela::ui::Button* wharfButton = nullptr;
    vela::extension::VLArmature* helicopter = nullptr;
    vela::extension::VLArmature* bird = nullptr;
    vela::extension::VLArmature* guideHand = nullptr;
    std::unique_ptr<BaseRemindFlagDelegate> pveFlag;
    std::unique_ptr<BaseRemindFlagDelegate> cardShopFlag;
    std::unique_ptr<BaseRemindFlagDelegate> activityCenterFlag;
    RemindBarView* remindBar = nullptr;        // retained
    AsynchronousBlockView* blocker = nullptr;  // retained while kept
    bool maskRaised = false;
};
