/*
 * Implements the blocking views with a turning halo: one for an outstanding request, one for a
 * lost connection. Both build their panel through initSpinner and start a one-shot timer on
 * entering, which the shared onExit cancels. When the time runs out the request view removes
 * itself, while the reconnect view swaps its panel for an alert box and starts over once that box
 * is gone.
 */
#include "view/common/BlockViews.h"

#include "VLDirector.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "manager/LanguageManager.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "tips/AlertBox.h"
#include "tips/TipsManager.h"

using namespace vela;

namespace {

constexpr const char* kPanelImage = "Common/base.png";
constexpr const char* kHaloImage = "Common/rotation_halo.png";

}  // namespace

// Halo and text are children of base, so hiding base hides the whole spinner. Both images are
// checked before anything is attached; onEnter uses halo unchecked and relies on this having
// succeeded.
bool SpinnerBlockView::initSpinner(const char* textKey)
{
    base = VLSprite::create(kPanelImage);
    halo = VLSprite::create(kHaloImage);
    VL_RETURN_FALSE_IF(!base || !halo, "%s: no %s or %s", viewName(), kPanelImage, kHaloImage);
    VLDirector* director = VLDirector::sharedDirector();
    const VLSize visible = director->getVisibleSize();
    const VLPoint origin = director->getVisibleOrigin();
    base->setPosition(VLPoint(origin.x + visible.width / 2, origin.y + visible.height / 2));
    halo->setPosition(VLPoint(70, 60));
    base->addChild(halo);
    VLLabelTTF* text = VLLabelTTF::create(LanguageManager::translate(textKey).c_str(), "Arial", 32);
    text->setAnchorPoint(VLPoint(0, 0.5f));
    text->setPosition(VLPoint(128, 60));
    base->addChild(text);
    addChild(base);
    return true;
}

void SpinnerBlockView::onEnter()
{
    BaseTouchLayer::onEnter();
    // One full turn a second; onExit stops it, so entering again does not stack a second rotation.
    halo->runAction(VLRepeatForever::create(VLRotateBy::create(1, 360)));
}

void SpinnerBlockView::onExit()
{
    halo->stopAllActions();
    unscheduleAllSelectors();
    BaseTouchLayer::onExit();
}

AsynchronousBlockView* AsynchronousBlockView::create()
{
    auto* view = new AsynchronousBlockView();
    return vlAutoreleasedIfInit(view, view->init(kPriority));
}

bool AsynchronousBlockView::init(int touchPriority)
{
    return BaseTouchLayer::init(touchPriority) && initSpinner("WAIT_SERVER_DATA");
}

void AsynchronousBlockView::onEnter()
{
    SpinnerBlockView::onEnter();
    scheduleOnce(VL_SCHEDULE_SELECTOR(AsynchronousBlockView::onTimeoutHander), kTimeoutSeconds);
}

void AsynchronousBlockView::onTimeoutHander(float)
{
    removeFromParent();
}

ServerReconnectBlockView* ServerReconnectBlockView::create()
{
    auto* view = new ServerReconnectBlockView();
    return vlAutoreleasedIfInit(view, view->init(kPriority));
}

bool ServerReconnectBlockView::init(int touchPriority)
{
    if (!BaseTouchLayer::init(touchPriority)) {
        return false;
    }
    // Added before the spinner so that it lies beneath it; 128 of 255 dims the screen by about
    // half.
    addChild(VLLayerColor::create(vlc4(0, 0, 0, 128)));
    return initSpinner("RECONNECT_SERVER");
}

void ServerReconnectBlockView::onEnter()
{
    SpinnerBlockView::onEnter();
    // The panel may still be hidden from a timeout before the view last left the scene.
    base->setVisible(true);
    scheduleOnce(VL_SCHEDULE_SELECTOR(ServerReconnectBlockView::connectTimeout), kTimeoutSeconds);
}

void ServerReconnectBlockView::connectTimeout(float)
{
    base->setVisible(false);
    AlertBox* box = TipsManager::showAlertBox(LanguageManager::translate("SERVER_CONNECT_FAILED"), this,
                                              CONFIRM_BOX_SELECTOR(ServerReconnectBlockView::onConnectTimeout),
                                              kRetryCaption, false, nullptr, nullptr, nullptr);
    // With no box there is no exit event to bring the panel back, so the next wait starts at once.
    if (!box) {
        retry();
        return;
    }
    // The restart hangs on the box's exit rather than on its answer, so it runs once for every way
    // of closing.
    box->addExitEvent(CONFIRM_BOX_SELECTOR(ServerReconnectBlockView::onConnectTimeoutBoxExit));
}

void ServerReconnectBlockView::retry()
{
    base->setVisible(true);
    // Clears a timer still pending, so that one timeout at most is ahead and the full wait counts
    // from now.
    unschedule(VL_SCHEDULE_SELECTOR(ServerReconnectBlockView::connectTimeout));
    scheduleOnce(VL_SCHEDULE_SELECTOR(ServerReconnectBlockView::connectTimeout), kTimeoutSeconds);
}

// Only logs; the panel and the timer are restored by the exit event.
void ServerReconnectBlockView::onConnectTimeout(VLObject*, ConfirmBoxResultType result)
{
    if (result == CONFIRM_BOX_CLOSE) {
        // The attempts to reconnect go on while the player looks at the settings.
        VLLog("ServerReconnectBlockView: the network settings are the device's own to open");
    }
}

void ServerReconnectBlockView::onConnectTimeoutBoxExit(VLObject*, ConfirmBoxResultType)
{
    // However the box went (retry, close, or closed from outside), the
    // player gets the panel and its ten seconds back.
    if (isRunning()) {
        retry();
    }
}
