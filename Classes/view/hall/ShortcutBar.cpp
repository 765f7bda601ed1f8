/*
 * Builds a row of icon buttons, tells them apart by tag and turns a tap on one into a notice, a
 * route or a scene change. The icons sit in the retained array items, whose order decides their
 * places. updateInfo throws them all away and builds them anew, on entering and on several
 * activity notices, so nothing may hold an icon across it. Reminder flags and the elite season
 * animation hang on the icons and have to be put back after a rebuild.
 */
#include "view/hall/ShortcutBar.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/TouchRelay.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/DataManager.h"
#include "manager/ManagerNotices.h"
#include "manager/ReminderManager.h"
#include "mediator/ApplicationMediator.h"
#include "model/ModelViews.h"
#include "model/SocialNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/ActivityProxy.h"
#include "model/proxy/BattleModeProxy2.h"
#include "view/activity/ActivityRoutes.h"
#include "view/elite/EliteRoutes.h"
#include "view/hall/HallNotices.h"
#include "view/hall/HallRoutes.h"

#include <cstring>

using namespace vela;
using extension::VLArmature;

namespace {

constexpr VLPoint kFlagPosition(24, 54);
// Offsets from the bar's origin, which is placed at the upper right corner, so icons lie to the
// left and below. setUpItem anchors an icon at the middle of its bottom edge, so kItemY is where
// the first row's bottom lies.
constexpr float kItemStep = 113, kFirstItemX = -87, kItemY = -110;
// Seven icons fill the row from the corner to the player header; those past them go in a second row under the
// first, from its far end back to the corner, where the hall's upper right is left free.
constexpr unsigned int kRowLength = 7;

// An icon's place in the bar: the first row from the corner leftwards, then the rows under it.
VLPoint itemPosition(unsigned int index)
{
    const unsigned int row = index / kRowLength;
    // The second row runs the other way. Index 0 lands at (-87, -110) and index 6 at (-765, -110);
    // index 7 has row 1 and slot 6, so it lies right under index 6 at (-765, -223), and index 13
    // is back at x -87.
    const unsigned int slot = row == 0 ? index : kRowLength - 1 - index % kRowLength;
    return {-kItemStep * static_cast<float>(slot) + kFirstItemX, kItemY - kItemStep * static_cast<float>(row)};
}

}  // namespace

BaseReminderShortcutItem* BaseReminderShortcutItem::create(VLPoint flagPosition)
{
    auto* item = new BaseReminderShortcutItem();
    if (!item->init(flagPosition)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

// Defined here, where BaseRemindFlagDelegate is a complete type, as its unique_ptr needs to delete
// it.
BaseReminderShortcutItem::~BaseReminderShortcutItem() = default;

bool BaseReminderShortcutItem::init(VLPoint flagPosition)
{
    if (!ui::Button::init()) {
        return false;
    }
    flag = std::make_unique<BaseRemindFlagDelegate>(this, flagPosition);
    return true;
}

void BaseReminderShortcutItem::showReminder(bool show)
{
    // flag exists only after a successful init, which create guarantees by returning null
    // otherwise.
    flag->showRemindFlag(show);
}

ShortcutBar::~ShortcutBar()
{
    // items is still null when init failed before making the array.
    if (items) {
        items->release();
    }
}

bool ShortcutBar::init()
{
    if (!ui::TouchGroup::init()) {
        return false;
    }
    items = VLArray::create();
    items->retain();
    return true;
}

void ShortcutBar::onEnter()
{
    BaseView::onEnter();
    observe(ManagerNotices::kActivateModule, [this](const char* module) { onActivateModuleHandler(module); });
    observe(ManagerNotices::kUpdateRemindFlagState, [this] { updateRemindFlag(nullptr); });
    observe(SocialNotices::kActivityNewPrizeMail, [this](VLBool*) { updateInfo(nullptr); });
    observe(SocialNotices::kActivityProxyUpdate, [this](VLInteger*) { updateInfo(nullptr); });
    observe(SocialNotices::kActivityGainRewardSuccess, [this](VLInteger*) { updateInfo(nullptr); });
    observe(SocialNotices::kActivityRefresh, [this] { updateInfo(nullptr); });
    observe(ManagerNotices::kHourReset, [this](VLInteger*) { onHourReset(nullptr); });
    updateInfo(nullptr);
    // The flags belong to the icons, so they are set after updateInfo has made them.
    updateRemindFlag(nullptr);
    onHourReset(nullptr);
}

void ShortcutBar::updateInfo(VLObject*)
{
    // Rebuilding removes nodes while the bar is still at work, so it holds itself until the end.
    VLKeepAlive alive(this);
    clearShortcutItems();
    addReminderShortcutItem("module/ShortcutBar/sign_in.png", kSignIn, kFlagPosition);
    showItemReminder(kSignIn, !ReminderManager::instance()->isTodayChecked());
    addReminderShortcutItem("module/ShortcutBar/prize_center.png", kPrizeCenter, kFlagPosition);
    addShortcutItem("ui/ashvane_not_open_view/image.png", kEliteSeason);
    addShortcutItem("module/ShortcutBar/exchange_gold.png", kExchangeGold);
    addShortcutItem("module/ShortcutBar/activity_center.png", kActivityCenter);
    addShortcutItem("module/ShortcutBar/recharge.png", kRecharge);
    // The first recharge icon appears only while the recharged total is 0. It is the seventh icon
    // and just fills the first row.
    if (PlayerInfoData::getInstance()->getCharDef().rechargetotalmoney() == 0) {
        addShortcutItem("module/ShortcutBar/first_recharge.png", kFirstRecharge);
    }
    // The rebuild dropped the season animation with its old icon; this puts it on the new one if
    // the elite season is open.
    onHourReset(nullptr);
}

void ShortcutBar::showItemReminder(int tag, bool show)
{
    // The cast gives null both for a tag that is not in the bar and for a plain button without a
    // flag, so such tags are ignored.
    if (auto* item = dynamic_cast<BaseReminderShortcutItem*>(getShortcutByTag(tag))) {
        item->showReminder(show);
    }
}

void ShortcutBar::updateRemindFlag(VLObject*)
{
    showItemReminder(kSignIn, !ReminderManager::instance()->isTodayChecked());
    showItemReminder(kPrizeCenter, CActivityProxy::getInstance()->isCanGainPrizeMail());
}

void ShortcutBar::onActivateModuleHandler(const char* module)
{
    if (module && std::strcmp(module, "SignInPanel") == 0) {
        updateInfo(nullptr);
    }
}

void ShortcutBar::onHourReset(VLObject*)
{
    // Brings the animation in line with eliteIsOpen and can be called repeatedly: closed, it takes
    // the animation off; open, it adds one unless there is one already or the elite icon is
    // missing.
    ui::Button* elite = getShortcutByTag(kEliteSeason);
    if (!CBattleModeProxy2::getInstance()->eliteIsOpen()) {
        if (season && elite) {
            elite->removeNode(season);
        }
        season = nullptr;
        return;
    }
    if (season || !elite) {
        return;
    }
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kSeasonFile);
    season = VLArmature::create(kSeasonArmature);
    VL_RETURN_IF(!season, , "no season animation %s in %s", kSeasonArmature, kSeasonFile);
    season->setPosition(VLPoint(0, season->getContentSize().height / 2 - 5));
    elite->addNode(season, 6);
    season->getAnimation()->playWithIndex(0, -1, -1, -1, 10000);
}

void ShortcutBar::setUpItem(ui::Button* item, const char* image, int tag)
{
    item->loadTextures(image, "", "");
    item->setTouchEnabled(true);
    item->setAnchorPoint(VLPoint(0.5f, 0));
    item->setTag(tag);
    TouchRelay::listen(item, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
        onTouchItemHandler(sender, type);
    });
}

void ShortcutBar::addShortcutItem(const char* image, int tag)
{
    ui::Button* item = ui::Button::create();
    setUpItem(item, image, tag);
    addShortcutItem(item);
}

void ShortcutBar::addReminderShortcutItem(const char* image, int tag, VLPoint flagPosition)
{
    BaseReminderShortcutItem* item = BaseReminderShortcutItem::create(flagPosition);
    VL_RETURN_IF(!item, , "no shortcut icon %s", image);
    setUpItem(item, image, tag);
    addShortcutItem(item);
}

void ShortcutBar::addShortcutItem(ui::Button* item)
{
    // An icon already listed is not added twice.
    if (!item || items->containsObject(item)) {
        return;
    }
    items->addObject(item);
    layoutShortcutItems();
}

void ShortcutBar::layoutShortcutItems()
{
    for (unsigned int i = 0; i < items->count(); ++i) {
        auto* item = static_cast<ui::Button*>(items->objectAtIndex(i));
        item->setPosition(itemPosition(i));
        // The layout runs after every addition and places all icons again, but only a new one,
        // still without a parent, is added to the group.
        if (!item->getParent()) {
            addWidget(item);
        }
    }
}

void ShortcutBar::clearShortcutItems()
{
    vlForEachStillListed(items, [](VLObject* item) {
        auto* node = static_cast<VLNode*>(item);
        if (node->getParent()) {
            node->removeFromParent();
        }
    });
    items->removeAllObjects();
    // It leaves with the old elite icon.
    season = nullptr;
}

ui::Button* ShortcutBar::getShortcutByTag(int tag) const
{
    for (unsigned int i = 0; i < items->count(); ++i) {
        auto* item = static_cast<ui::Button*>(items->objectAtIndex(i));
        if (item->getTag() == tag) {
            return item;
        }
    }
    return nullptr;
}

void ShortcutBar::onTouchItemHandler(VLObject* sender, ui::TouchEventType event)
{
    auto* item = dynamic_cast<ui::Button*>(sender);
    if (event != ui::TOUCH_EVENT_ENDED || !item) {
        return;
    }
    // What a tap starts may replace the scene or rebuild the icons, so the bar and the tapped icon
    // are held until the handler returns.
    VLKeepAlive alive(this, item);
    switch (item->getTag()) {
    case kActivityCenter:
        // A null object names no tab; the first recharge case below passes 4 to choose one.
        HallNotices::kShowActivityCenter.post(nullptr);
        break;
    case kSignIn:
        ApplicationMediator::open(ActivityRoutes::kSignInPanel2);
        break;
    case kPrizeCenter:
        HallNotices::kShowPrizeCenterPanel.post();
        break;
    case kEliteSeason:
        // The season is checked at the moment of the tap: open, the elite scene replaces the hall;
        // closed, a view opens over it instead.
        if (CBattleModeProxy2::getInstance()->eliteIsOpen()) {
            ModelViews::current().replaceScene(SceneNames::kEliteSeason);
        } else {
            ApplicationMediator::open(EliteRoutes::kAshvaneEliteView);
        }
        break;
    case kExchangeGold:
        ManagerNotices::kShowMallPanel.post(static_cast<int>(DataManager::kGoldMallTab));
        break;
    case kRecharge:
        ManagerNotices::kShowMallPanel.post(static_cast<int>(DataManager::kMoneyMallTab));
        break;
    case kFirstRecharge:
        HallNotices::kShowActivityCenter.post(VLInteger::create(4));
        break;
    default:
        break;
    }
}
