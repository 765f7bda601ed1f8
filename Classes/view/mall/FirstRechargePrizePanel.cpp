/*
 * Shows one dialog layout in one of two forms. The form stored at init picks the caption and
 * button images, and the button handler reads it again later to choose which notice to post. The
 * dialog opens no other view itself: it posts the notice and closes.
 */
#include "view/mall/FirstRechargePrizePanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "manager/ManagerNotices.h"

using namespace vela;

namespace {}  // namespace

bool FirstRechargePrizePanel::init(Mode mode)
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    form = mode;
    addDimLayer();
    ui::Button* button = nullptr;
    // Order matters here: the caption is looked up inside the button, so the button must be bound
    // first. The chain stops at the first failure and init then fails.
    if (!loadLayout("ui/first_recharge_prize_panel.json", viewDepth().widgetPriority()) || !bind(button, "button") ||
        !bindIn(text, button, "text") || !onTap("button_close", [this] { close(); }) ||
        !onTap("button", [this] { onTouchButtonHandler(); })) {
        return false;
    }
    if (form == kCollect) {
        text->loadTexture("ui/common/text_img/text_gain.png");
        button->loadTextures("ui/common/button/button_red_1_normal.png", "ui/common/button/button_red_1_press.png", "");
    } else {
        text->loadTexture("ui/common/text_img/text_recharge.png");
        button->loadTextures("ui/common/button/button_green_2_normal.png", "ui/common/button/button_green_2_press.png",
                             "");
    }
    centreLayoutRoot();
    return true;
}

void FirstRechargePrizePanel::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
}

bool FirstRechargePrizePanel::vlTouchBegan(VLTouch*, VLEvent*)
{
    close();
    return true;
}

void FirstRechargePrizePanel::onTouchButtonHandler()
{
    // Any form other than kCollect is treated as the recharge form, as in init.
    if (form == kCollect) {
        ManagerNotices::kShowCActivityPanel.post();
    } else {
        ManagerNotices::kShowMallPanel.post(MALL_TAB_RECHARGE);
    }
    close();
}
