/*
 * Runs the honour shop: a list of goods rows, the player's honour, a count-down to the next full
 * hour and a paid refresh. Init builds everything with the layout parked above the screen;
 * entering starts the timer and the observers, fills the list and slides the layout in. The list
 * asks for its rows through a callback, and rowsMade tells that callback which goods come next, so
 * each refill has to start it again at zero. Purchases and refreshes come back as notices, which
 * redraw the honour labels or the rows.
 */
#include "view/elite/AshvaneShopPanel.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/Reader/GUIReader.h"
#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "base/BaseAutoExtendScrollView.h"
#include "base/TouchRelay.h"
#include "cocoa/VLKeepAlive.h"
#include "common/ConfigManager.h"
#include "manager/LanguageManager.h"
#include "model/BattleModeNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/BattleModeProxy2.h"
#include "pb/match.pb.h"
#include "tips/TipsManager.h"
#include "view/elite/AshvaneShopItems.h"
#include "view/elite/EliteNotices.h"

#include <cstdio>
#include <ctime>

using namespace vela;

namespace {

constexpr float kShopSlide = 0.2f;
constexpr int kFirstRows = 4;
constexpr int kMoreRows = 8;
constexpr float kRowSpacing = 8;
constexpr const char* kShopTimerKey = "onTimer";
const VLSize kShopListSize(950, 455);
const VLPoint kShopListAt(-463, -228);
const VLPoint kShopTipsOffset(-190, 20);

// Half the height the screen has beyond the layout: a visible height of 768 and a layout of 640
// give 64.
float shopOffset(const VLSize& layout)
{
    return (VLDirector::sharedDirector()->getVisibleSize().height - layout.height) / 2;
}

int honour()
{
    return PlayerInfoData::getInstance()->getCharDef().honourvalue();
}

}  // namespace

AshvaneShopPanel::~AshvaneShopPanel()
{
    // The tips widget is retained apart from the node tree, because it is taken out of its parent
    // whenever it is hidden.
    vlReleaseNull(tips);
}

bool AshvaneShopPanel::init()
{
    if (!TouchGroup::init()) {
        return false;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    addDimLayer(-1);
    vlSetRetained(tips, extension::GUIReader::shareReader()->widgetFromJsonFile("ui/ashvane_tips.json"));
    ui::Widget* shopArea = nullptr;
    ui::Label* refurbish = nullptr;
    ui::Label* refurbishPrice = nullptr;
    ui::Widget* honourView = nullptr;
    ui::Widget* tipsButton = nullptr;
    ui::Widget* returnButton = nullptr;
    // The order matters: shopArea and honourView must be bound before the parts looked up inside
    // them. The first failure ends the chain and fails init.
    if (!loadLayout("ui/ashvane_shop_panel.json") || !bind(shopArea, "sports_shop_bg") ||
        !bindIn(refurbish, shopArea, "refurbish_txt") || !bindIn(refurbishPrice, shopArea, "refurbish_score_txt") ||
        !bindIn(countdown, shopArea, "time_txt") || !bind(honourView, "komoney_view_0") ||
        !bindIn(honourLabels[0], honourView, "Label_komoney1") ||
        !bindIn(honourLabels[1], honourView, "Label_komoney2") || !bindIn(tipsButton, honourView, "Button_showtips") ||
        !bind(returnButton, "return_btn") || !onTap("refurbish_btn", [this] { onRefurbishGoods(); }) ||
        !onTap("return_btn", [this] { onReturn(); })) {
        return false;
    }
    refurbish->setText(LanguageManager::translate("REFURBISH_COOLDOWN_TXT"));
    refurbishPrice->setText(std::to_string(ConfigManager::getInstance()->rankSportsRefurbishScore));
    // Moves the honour view and the return button down by the offset, so on a screen taller than
    // the layout they sit lower than the layout file puts them.
    const float down = shopOffset(layoutRoot()->getSize());
    honourView->setPositionY(honourView->getPositionY() - down);
    returnButton->setPositionY(returnButton->getPositionY() - down);
    onUpdateHonour();
    TouchRelay::listen(tipsButton, this,
                       [this](VLObject* sender, ui::TouchEventType type) { onClickShowKOmoneyTips(sender, type); });
    goodsList = BaseAutoExtendScrollView::create(
        ui::SCROLLVIEW_DIR_VERTICAL, this, [this]() -> VLNode* { return onCreateSportsShopRow(); }, kFirstRows,
        kMoreRows, 1, VLSize(0, 0), kRowSpacing, nullptr);
    goodsList->setSize(kShopListSize);
    goodsList->setPosition(kShopListAt);
    // The rows are made when the panel enters (onUpdateAshvaneShopItem).
    shopArea->addChild(goodsList);
    ui::Widget* root = layoutRoot();
    // Starts one screen height up; onEnter slides it to the centre.
    root->setPosition(VLPoint(0, visible.height));
    setTouchPriority(ViewDepths::kPopup.touchPriority);
    return true;
}

void AshvaneShopPanel::onEnter()
{
    BaseView::onEnter();
    onTimer();  // the time shows at once, not a second later
    schedule([this](float) { onTimer(); }, 1.0f, kShopTimerKey);
    observe(BattleModeNotices::kUpdateHonour, [this] { onUpdateHonour(); });
    // Refills the list whenever the shop's goods change, for example after a refresh.
    observe(BattleModeNotices::kAshvaneShopItemUpdate, [this] { onUpdateAshvaneShopItem(); });
    EliteNotices::kAshvaneShopVisible.post(true);
    onUpdateAshvaneShopItem();
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    root->runAction(VLMoveTo::create(kShopSlide, centredIn(visible, size)));
}

void AshvaneShopPanel::onExit()
{
    unschedule(kShopTimerKey);
    BaseView::onExit();
    EliteNotices::kAshvaneShopVisible.post(false);
}

// Makes the next row from the proxy's goods, starting at rowsMade times the row size. With seven
// goods and three to a row, the third call starts at index 6 and adds a single item. It relies on
// being called once per row, in order from the top.
AshvaneShopRowItem* AshvaneShopPanel::onCreateSportsShopRow()
{
    AshvaneShopRowItem* row = AshvaneShopRowItem::create();
    const auto& items = CBattleModeProxy2::getInstance()->getHonourShopItems();
    const int first = rowsMade * kItemsPerRow;
    for (int j = 0; j < kItemsPerRow && first + j < static_cast<int>(items.size()); ++j) {
        const pb::HonourShopItemDef& item = items[first + j];
        row->addGoodsItem(item.itemid(), item.templateid(), item.count(), item.needhonourvalue(), item.issell());
    }
    ++rowsMade;
    return row;
}

// Rebuilds the whole list. The counter is reset first, as the row callback may run inside
// updateNodeTotalCount. Going through a total of 0 makes the count change even when the new goods
// are as many as the old, so rows with outdated goods or sold marks aren't kept.
void AshvaneShopPanel::onUpdateAshvaneShopItem()
{
    rowsMade = 0;
    goodsList->updateNodeTotalCount(0);
    goodsList->updateNodeTotalCount(
        rowsOf(static_cast<int>(CBattleModeProxy2::getInstance()->getHonourShopItems().size())));
}

void AshvaneShopPanel::onUpdateHonour()
{
    for (ui::Label* label : honourLabels) {
        label->setText(std::to_string(honour()));
    }
}

void AshvaneShopPanel::onRefurbishGoods()
{
    // The fixed threshold, whatever the configured price the button shows.
    if (honour() < kRefreshHonour) {
        TipsManager::showAlert(LanguageManager::translate("HONOUR_LACK"));
        return;
    }
    // Only sends the request; the list changes when the update notice arrives.
    CBattleModeProxy2::getInstance()->sendReloadHonourShopUseMoneyMsg();
}

// Time left to the next full hour, as minutes and seconds. At 45 minutes 30 seconds past, 3600 -
// 2730 leaves 870, shown as 14:30; exactly on the hour it shows 60:00.
std::string AshvaneShopPanel::countdownText(const struct tm& now)
{
    const int left = 3600 - (now.tm_min * 60 + now.tm_sec);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", left / 60, left % 60);
    return text;
}

void AshvaneShopPanel::onTimer()
{
    const struct tm* now = TimeData::getInstance()->getNowTime();
    if (countdown && now) {
        countdown->setText(countdownText(*now));
    }
}

void AshvaneShopPanel::onClickShowKOmoneyTips(VLObject* sender, ui::TouchEventType type)
{
    // Reacts to the press alone, so one tap toggles the tips once and not again on release.
    if (type != ui::TOUCH_EVENT_BEGAN || !tips) {
        return;
    }
    if (tips->getParent()) {
        tips->removeFromParent();
        return;
    }
    // A touch that began at (600, 50) puts the tips at (410, 70), up and to the left of the
    // finger.
    tips->setPosition(static_cast<ui::Widget*>(sender)->getTouchStartPos() + kShopTipsOffset);
    // Beside the layout, in the touch's own space (the layout sits higher on a taller screen), above all of it.
    addWidget(tips);
}

void AshvaneShopPanel::onReturn()
{
    const float height = VLDirector::sharedDirector()->getVisibleSize().height;
    ui::Widget* root = layoutRoot();
    // Stops a slide still under way, so two moves don't pull at the layout. A second tap during
    // the closing slide also replaces the pending close instead of adding another.
    root->stopAllActions();
    // Closes only once the layout has slid out. The callback holds the panel alive until it
    // returns, since close() may drop the last reference while an action of the panel's own layout
    // is still running.
    root->runAction(VLSequence::create(VLMoveTo::create(kShopSlide, VLPoint(0, height)), VLCallFunc::create([this] {
                                           VLKeepAlive alive(this);
                                           close();
                                       }),
                                       nullptr));
}
