#pragma once

#include "Studio/Armature/animation/VLArmatureAnimation.h"
#include "base/BaseView.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "manager/WealthSeams.h"

#include <memory>
#include <string>

namespace vela {
class VLScene;
namespace ui {
class Button;
class ImageView;
class Label;
class Widget;
}  // namespace ui
}  // namespace vela
struct Zone;

// The title screen: it plays the title animation, starts the store's login
// (the enter button starts it again until one came back), chooses a zone
// (the last login's, else the recommended one, asking for the list every
// 2 s until one arrives, its label saying meanwhile that a request failed;
// again when the store's login comes back), lets the
// player open the zone list, and on the enter button checks that the zone
// can be entered (listed, open, not under repair) and opens the game
// connection to it; the login starts when the connection reports that it is
// open. A connection lost or never opened before the game is entered, or a
// zone list that came without a zone, shows the network alert, whose answer
// closes the game. Main thread only.
//
//     ModelViews::current().replaceScene(SceneNames::kEnterGame);
class EnterGameScene : public BaseView<vela::VLLayer> {
public:
    static constexpr float kZoneListRetrySeconds = 2.0f;

    static vela::VLScene* scene();
    static EnterGameScene* create() { return vela::vlCreate<EnterGameScene>(); }
    const char* viewName() const override { return "EnterGameScene"; }

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // The title's steps, on timers of their own (public for the tests' clock).
    void onWaitLogin(float);
    void onPlayAnimationTimer(float);
    void onPlayAnimationTimeout(float);
    void onEnableButtonTouch(float);
    void onTimer(float);
    void onConfirmExitApplication(ConfirmBoxResultType result);

private:
    void chooseZone();
    void onRecentLoginRecord(int zoneId);
    void getRecommendZone();
    void onUpdateZoneList();
    void onNoZones();
    void updateZoneInfo(const std::string& zoneName);
    void onUpdateZoneInfo();
    void onEnterGame();
    // The firm's channel clears its login and opens its login scene to switch accounts.
    void onSwitchLogin();
    void onServerDisconnected();
    void onMovementEventHandler(vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                                const char* name);
    void onPlayAnimationComplete();
    void setTitleTouchable(bool touchable);
    void showNetworkDisabled();
    bool zoneNotOpenYet(const Zone& zone) const;

    vela::ui::Label* versionLabel = nullptr;
    vela::ui::Label* zoneLabel = nullptr;
    vela::ui::ImageView* decorImage = nullptr;
    vela::ui::Button* enterButton = nullptr;
    vela::ui::Widget* zonePanel = nullptr;
    vela::ui::Button* switchButton = nullptr;
    vela::extension::VLArmature* armature = nullptr;
    bool zoneKnown = false;
    bool zoneListFailed = false;  // the last zone-list request failed and none has come since
    std::shared_ptr<Zone> pickedZone;
    bool waitingLogin = false;
    bool titleShown = false;
    bool retrying = false;
    vela::VLNotificationSubscription zoneListWait;
};
