/*
 * Builds the pop-up for choosing a zone and turns a tap on a row into the login session's zone.
 * Recent zones and list rows are the same kind of item and share one touch handler, so both lead
 * to the same selection. The list is built at once when ZoneManager already has it; otherwise
 * init() requests it and the rows appear when the update notice reaches refreshListItem(). init()
 * must succeed before the view enters the stage, because onEnter() fills the two recent items
 * without testing them for null.
 */
#include "view/login/ZoneListView.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "manager/LanguageManager.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/login/LoginManager.h"
#include "model/login/LoginNotices.h"
#include "model/login/ZoneManager.h"
#include "service/net/NetNotices.h"
#include "tips/TipsManager.h"
#include "view/login/ZoneListItem.h"

using vela::VLPoint;
using vela::ui::TouchEventType;

bool ZoneListView::init()
{
    if (!BaseTouchLayer::init(ViewDepths::kPopup.touchPriority)) {
        return false;
    }
    addDimLayer();
    if (!loadLayout("ui/zone_list_view.json", ViewDepths::kPopup.widgetPriority()) ||
        !bind(scrollView, "scroll_view") || !onTap("button_close", [this] { close(); })) {
        return false;
    }
    vela::ui::Widget* root = layoutRoot();
    const vela::VLSize size = root->getSize();
    centreLayoutRoot();
    scrollView->setBounceEnabled(true);
    recentItem1 = makeItem();
    recentItem2 = makeItem();
    if (!recentItem1 || !recentItem2) {
        return false;
    }
    // Both slots stay hidden and untouchable until onUpdateLoginRecord() gives them a zone.
    for (auto [item, y] : {std::pair{recentItem1, 512.0f}, std::pair{recentItem2, 448.0f}}) {
        item->setVisible(false);
        item->setTouchEnabled(false);
        item->setPosition(VLPoint(size.width / 2, y));
        root->addChild(item);
    }
    ZoneManager* zones = ZoneManager::getInstance();
    if (zones->isSyncZoneListOk()) {
        refreshListItem();
    } else {
        zones->init();
        // Four more requests on consecutive frames after two seconds, until one is answered.
        scheduleOnce(
            [this](float) {
                zoneRequestsLeft = kZoneRequests;
                schedule([this](float) { requestZoneList(); }, 0, kZoneRequestKey);
            },
            2, kZoneRequestKey);
    }
    return true;
}

ZoneListItem* ZoneListView::makeItem()
{
    return ZoneListItem::create([this](ZoneListItem* item, TouchEventType type) { onTouchZoneListItem(item, type); });
}

void ZoneListView::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(ModelNotices::kUpdateZoneList, [this] { refreshListItem(); });
    observe(LoginNotices::kUpdateAllLoginRecords, [this] { onUpdateLoginRecord(); });
    observe(NetNotices::kServerConnected, [] { LoginManager::getInstance()->sendVerifyMsg(false); });
    observe(NetNotices::kServerDisconnected, [this] { onServerDisconnected(); });
    onUpdateLoginRecord();
}

// From 4 the counter goes 3, 2, 1, 0, and the fourth call removes the schedule itself; a list that
// has arrived ends it sooner without another init().
void ZoneListView::requestZoneList()
{
    if (ZoneManager::getInstance()->isSyncZoneListOk()) {
        unschedule(kZoneRequestKey);
        return;
    }
    ZoneManager::getInstance()->init();
    if (--zoneRequestsLeft <= 0) {
        unschedule(kZoneRequestKey);
    }
}

void ZoneListView::refreshListItem()
{
    ZoneManager* zones = ZoneManager::getInstance();
    const int count = zones->getZoneCount();
    const float innerHeight = count * kRowHeight;
    scrollView->setInnerContainerSize(vela::VLSize(scrollView->getInnerContainerSize().width, innerHeight));
    scrollView->removeAllChildren();
    for (int i = 0; i < count; ++i) {
        ZoneListItem* item = makeItem();
        if (!item) {
            return;
        }
        const vela::VLSize size = item->getSize();
        // Rows hang from the top of the inner container. With 3 zones the inner height is 207 and
        // the rows' top edges lie at 212, 148 and 84; half the item's height is taken off because
        // its position is its centre.
        item->setPosition(VLPoint(size.width / 2 + 4, innerHeight - kRowStep * i + 5 - size.height / 2));
        item->setZoneInfo(zones->getZoneByIndex(i));
        scrollView->addChild(item);
    }
}

void ZoneListView::onUpdateLoginRecord()
{
    for (const auto& zone : ZoneManager::getInstance()->getAllLoginZones()) {
        // The first free slot is taken, so with both free and three login zones the third finds
        // none and the loop ends.
        ZoneListItem* free = !recentItem1->isUsing() ? recentItem1 : !recentItem2->isUsing() ? recentItem2 : nullptr;
        if (!free) {
            return;
        }
        free->setZoneInfo(zone);
        free->setVisible(true);
        free->setTouchEnabled(true);
    }
}

void ZoneListView::onTouchZoneListItem(ZoneListItem* item, TouchEventType type)
{
    if (type == vela::ui::TOUCH_EVENT_BEGAN) {
        item->setScale(1.02f);
        return;
    }
    if (type == vela::ui::TOUCH_EVENT_MOVED) {
        return;
    }
    // Reached on an ended and on a cancelled touch, so a cancelled one also undoes the enlargement
    // but chooses nothing.
    item->setScale(1.0f);
    if (type == vela::ui::TOUCH_EVENT_ENDED && item->isUsing()) {
        // Id and name are stored before the notice, so its observers can already read the new
        // zone.
        LoginManager::getInstance()->setZoneId(item->getZoneInfo()->zoneId);
        LoginManager::getInstance()->setZoneName(item->getZoneInfo()->zoneName);
        LoginNotices::kUpdateEnterGameSceneLabelInfo.post();
        close();
    }
}

bool ZoneListView::vlTouchBegan(vela::VLTouch*, vela::VLEvent*)
{
    close();
    return true;
}

void ZoneListView::onServerDisconnected()
{
    // The box gets no cancel caption and the handler ignores the result, so whichever way it is
    // answered the game closes.
    TipsManager::showAlertBox(
        LanguageManager::translate("NETWORK_DISABLE"), this,
        [this](ConfirmBoxResultType result) { onConfirmExitApplication(result); }, TipsManager::kConfirmCaption, false,
        nullptr, nullptr);
}

void ZoneListView::onConfirmExitApplication(ConfirmBoxResultType)
{
    // The platform's close, as the title's own exit (its reports sent, then the process ended).
    ModelViews::current().closeGame();
}
