#include "view/common/ServerReconnectBlockView.h"

#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/login/LoginPlatform.h"
#include "model/login/ReconnectServerHelper.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "tips/AlertBox.h"
#include "tips/TipsManager.h"

using namespace vela;

ServerReconnectBlockView* ServerReconnectBlockView::create()
{
    return vlCreate<ServerReconnectBlockView>(kPriority);
}

bool ServerReconnectBlockView::init(int touchPriority)
{
    if (!BaseTouchLayer::init(touchPriority)) {
        return false;
    }
    addDimLayer(0, 128);
    return initSpinner("RECONNECT_SERVER");
}

void ServerReconnectBlockView::onEnter()
{
    SpinnerBlockView::onEnter();
    observe(ManagerNotices::kWirelessSettingBack, [this] { retry(); });
    showPanel();
}

void ServerReconnectBlockView::connectTimeout(float)
{
    base->setVisible(false);
    AlertBox* box = TipsManager::showAlertBox(
        LanguageManager::translate("SERVER_CONNECT_FAILED"), this,
        [this](ConfirmBoxResultType result) { onConnectTimeout(result); }, kRetryCaption, false, nullptr, nullptr);
    if (!box) {
        showPanel();
        return;
    }
    box->setDepth(ViewDepths::kBlockers.above());
    box->addExitEvent([this] { onConnectTimeoutBoxExit(); });
}

void ServerReconnectBlockView::retry()
{
    ReconnectServerHelper::getInstance()->retry(false);
    showPanel();
}

void ServerReconnectBlockView::showPanel()
{
    base->setVisible(true);
    unschedule("connectTimeout");
    scheduleOnce([this](float dt) { connectTimeout(dt); }, kTimeoutSeconds, "connectTimeout");
}

void ServerReconnectBlockView::onConnectTimeout(ConfirmBoxResultType result)
{
    if (result == CONFIRM_BOX_CONFIRM) {
        retry();
    } else if (result == CONFIRM_BOX_CLOSE) {
        // The attempts go on while the player looks at the settings; back in
        // the foreground with the mark set, the game retries. (A box closed
        // from outside, as the foreground's reconnection does, opens nothing.)
        ReconnectServerHelper::getInstance()->gotoWirelessSetting();
        LoginPlatform::current().openWirelessSetting();
    }
}

void ServerReconnectBlockView::onConnectTimeoutBoxExit()
{
    // However the box went (retry, close, or closed from outside), the
    // player gets the panel and its ten seconds back.
    if (isRunning()) {
        showPanel();
    }
}
