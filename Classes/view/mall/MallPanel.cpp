/*
 * Switches one content area between the pages of a tab row. A tap on a tab and a request from
 * outside both end in showViewByTag, which toggles the tab, detaches the old page and attaches the
 * one pageOf finds or makes. The map holds a reference to each page it made, so a detached page
 * keeps its state until the panel is destroyed. The row and the return button are kept above the
 * page by their z-order.
 */
#include "view/mall/MallPanel.h"

#include "base/BaseTabGroup.h"
#include "base/ViewNotices.h"
#include "manager/AudioManager.h"
#include "manager/SceneManager.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/ActivityProxy.h"
#include "utils/ImageTextUtils.h"
#include "view/mall/ExchangePanel.h"
#include "view/mall/FirstRechargePrizePanel.h"
#include "view/mall/GoodsCellPanel.h"
#include "view/mall/MallNotices.h"
#include "view/mall/PopupSellRubbishGoodsPanel.h"
#include "view/mall/RechargeCellPanel.h"

#include <climits>

using namespace vela;

namespace {

constexpr const char* kTabNormal = "ui/common/button/tab_normal.png";
constexpr const char* kTabToggled = "ui/common/button/tab_toggled.png";
constexpr float kTabOverlap = -4;
constexpr float kTabsX = 128;

}  // namespace

MallPanel::~MallPanel()
{
    // Gives back the reference pageOf took for each page.
    for (auto& [tab, kept] : pages) {
        kept->release();
    }
}

bool MallPanel::init()
{
    if (!BaseFullScreenPanel::init(false, true, viewDepth().touchPriority)) {
        return false;
    }
    ImageTextUtils::loadImageTextConfig();
    tabs = BaseTabGroup::create(TAB_DIRECTION_HORIZONTAL);
    tabs->setPosition(VLPoint(kTabsX, 660));
    tabs->addSwitchTabHandler(this, [this](VLObject* tab) { onSwitchTabHandler(tab); });
    const std::pair<MallPanelTabTag, const char*> order[] = {{MALL_TAB_PROPS, "tab_prop.png"},
                                                             {MALL_TAB_FASHION, "tab_fashion.png"},
                                                             {MALL_TAB_EXCHANGE, "tab_exchange.png"},
                                                             {MALL_TAB_RECHARGE, "tab_recharge.png"}};
    for (const auto& [tabTag, text] : order) {
        // Ahead of the pages' lists, which reach under the tab row.
        BaseTab* tab = BaseTab::create(kTabNormal, kTabToggled, nullptr, nullptr, viewDepth().widgetPriority() - 1);
        if (!tab) {
            return false;
        }
        // The tag is the tab's enum value: onSwitchTabHandler casts it back, and showViewByTag
        // toggles the tab by it.
        tab->setTag(tabTag);
        ImageTextUtils::addImageText(tab, text, 0, -4);
        tabs->appendTab(tab, kTabOverlap);
    }
    addChild(tabs, INT_MAX);
    showIconLabel(ICON_LABEL_GOLD, ICON_LABEL_MONEY, ICON_LABEL_NONE, ICON_LABEL_NONE);
    // Runs before the return button is added, which is why showViewByTag checks returnGroup for
    // null.
    showViewByTag(MALL_TAB_PROPS);
    // The row's place is taken once, from the first page: one at y 50 and 600 high puts it at 608.
    // Without a page it stays at 660.
    if (page) {
        tabs->setPosition(VLPoint(kTabsX, page->getPositionY() + page->getContentSize().height - 42));
    }
    addReturnBtn();
    // Its return button answers before the background that takes what the panel leaves.
    returnGroup()->setTouchPriority(viewDepth().widgetPriority());
    return true;
}

void MallPanel::onEnter()
{
    ViewNotices::kRookieGuideAutoRemoveView.post();
    BaseFullScreenPanel::onEnter();
    showEntryPopup();
}

// At most one pop-up per entering, and rubbish comes first, so a player who owns some sees no
// advertisement even on the exchange tab. The tag is the tab held at the moment of entering, which
// is props for a panel fresh from init. VIP level 0 gets the recharge form; a higher level gets
// the collect form until the prize is taken.
void MallPanel::showEntryPopup()
{
    VLNode* popup = nullptr;
    if (!GoodsData::getInstance()->getCharacterGoodsBySecondType(pb::RUBBISH, true).empty()) {
        popup = PopupSellRubbishGoodsPanel::create();
    } else if (tag == MALL_TAB_EXCHANGE && PlayerInfoData::getInstance()->getCharDef().viplevel() == 0) {
        popup = FirstRechargePrizePanel::create(FirstRechargePrizePanel::kRecharge);
    } else if (tag == MALL_TAB_EXCHANGE && !CActivityProxy::getInstance()->isGainFirstRechargeActivityPrize()) {
        popup = FirstRechargePrizePanel::create(FirstRechargePrizePanel::kCollect);
    }
    if (popup) {
        SceneManager::getInstance()->addToRunSceneCommon(popup, ViewDepths::kPopup.zOrder);
    }
}

// The click sounds even for the tab already showing, where showViewByTag changes nothing.
void MallPanel::onSwitchTabHandler(VLObject* tab)
{
    if (auto* node = dynamic_cast<VLNode*>(tab)) {
        showViewByTag(static_cast<MallPanelTabTag>(node->getTag()));
    }
    AudioManager::sharedAudioManager()->playSound(kClickSound);
}

BaseMallTabPanel* MallPanel::pageOf(MallPanelTabTag wanted)
{
    const auto found = pages.find(wanted);
    if (found != pages.end()) {
        return found->second;
    }
    BaseMallTabPanel* made = nullptr;
    if (wanted == MALL_TAB_PROPS) {
        made = MallPropPanel::create();  // filters itself on entering
    } else if (wanted == MALL_TAB_FASHION) {
        made = MallFashionPanel::create();  // fills itself on entering
    } else if (wanted == MALL_TAB_EXCHANGE) {
        made = ExchangePanel::create();
    } else if (wanted == MALL_TAB_RECHARGE) {
        made = RechargeCellPanel::create();
    }
    if (made) {
        // The panel's own reference: without it, taking the page off the panel on the next switch
        // could destroy it while the map still points to it.
        made->retain();
        made->setTouchPriority(viewDepth().widgetPriority());
        // Only a page that was made is stored, so a failed one is tried again on the next request.
        pages[wanted] = made;
    }
    return made;
}

void MallPanel::showViewByTag(MallPanelTabTag wanted)
{
    // A tab counts as showing only while its page is attached, so the same tag passes again after
    // its page could not be made. The range check relies on the exchange tab having the lowest
    // value and the recharge tab the highest; a new tab outside them would be refused.
    if (wanted == MALL_TAB_KEEP || (page && page->getParent() && tag == wanted) || wanted < MALL_TAB_EXCHANGE ||
        wanted > MALL_TAB_RECHARGE) {
        return;
    }
    tabs->setToggleTabByTabTag(wanted);
    // Must come before page is overwritten below, while it still points to the old page.
    if (page && page->getParent()) {
        page->removeFromParent();
    }
    tag = wanted;
    page = pageOf(wanted);
    if (!page) {
        return;
    }
    addChild(page, 0);
    verticalCenterNode({page, nullptr});
    if (returnGroup()) {
        // Keeps the return button above the page just added.
        returnGroup()->setZOrder(INT_MAX);
    }
    // Posted last, when the page is already attached, so listeners find it in place.
    if (wanted == MALL_TAB_PROPS) {
        MallNotices::kSwitchChildTab.post("TabMallProp");
    } else if (wanted == MALL_TAB_RECHARGE) {
        ViewNotices::kViewShowed.post("MallRechargePanel");
    }
}
