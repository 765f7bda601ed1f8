/*
 * Asks the player for a rating when the level, the configuration and the stored setting allow it.
 * The check is part of init, so creating the panel when it is not due simply fails. Following the
 * link stores that the player has answered, while closing with the other button stores nothing.
 */
#include "view/activity/CEvaluatePanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "VLDirector.h"
#include "base/TouchRelay.h"
#include "common/ConfigManager.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginPlatform.h"
#include "pb/login.pb.h"
#include "support/user_default/VLUserDefault.h"

using namespace vela;

bool CEvaluatePanel::isDue()
{
    const ConfigManager* config = ConfigManager::getInstance();
    // The level must be one of the configured ones, not merely above them. With no stored setting
    // the default false counts as not yet rated.
    return config->evaluateLevels.count(PlayerInfoData::getInstance()->getCharDef().level()) > 0 &&
           !config->evaluateURL.empty() && !VLUserDefault::sharedUserDefault()->getBoolForKey(kRatedSetting, false);
}

bool CEvaluatePanel::init()
{
    // Tested before any layer or layout is set up, so a panel that is not due costs nothing.
    if (!isDue() || !BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer(-1);
    ui::Widget* bg = nullptr;
    ui::Button* rate = nullptr;
    ui::Button* later = nullptr;
    if (!loadLayout("ui/evaluate_panel.json", viewDepth().widgetPriority()) || !bind(bg, "BG") ||
        !bindIn(rate, bg, "goto_btn") || !bindIn(later, bg, "close_btn")) {
        return false;
    }
    centreLayoutRoot();
    // Both act on the press, before the finger is lifted.
    rate->setTouchEnabled(true);
    later->setTouchEnabled(true);
    TouchRelay::listen(rate, this, [this](VLObject*, ui::TouchEventType) { onGoToHandler(); });
    TouchRelay::listen(later, this, [this](VLObject*, ui::TouchEventType) { close(); });
    return true;
}

void CEvaluatePanel::onGoToHandler()
{
    const std::string& url = ConfigManager::getInstance()->evaluateURL;
    if (!url.empty()) {
        LoginPlatform::current().openUrl(url);
    }
    // Stored on the tap itself, whether or not a page was opened, and from then on isDue is false.
    VLUserDefault::sharedUserDefault()->setBoolForKey(kRatedSetting, true);
    close();
}
