/*
 * Fills a scrolling list with one item per announcement held by HttpConfigs, and notes the opening
 * in the user defaults. init does all the building and gives up if the tutorial runs, the layout
 * fails to load or the close button is not hooked up. The guide's notice is observed from onEnter
 * on.
 */
#include "view/login/AnnouncementPanel.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/login/HttpConfigs.h"
#include "model/proxy/ModelReactions.h"
#include "support/user_default/VLUserDefault.h"
#include "view/login/AnnouncementInfoItem.h"

using vela::VLPoint;

bool AnnouncementPanel::init()
{
    // No announcements over the tutorial.
    if (!BaseTouchLayer::init(ViewDepths::kPopup.touchPriority) || ModelReactions::current().isGuideRunning()) {
        return false;
    }
    // Comes after the tutorial check, so a panel refused for that reason leaves no record.
    recordOpening();
    addDimLayer();
    if (!loadLayout("ui/announcement_panel.json", ViewDepths::kPopup.widgetPriority()) ||
        !onTap("button_close", [this] { close(); })) {
        return false;
    }
    vela::ui::Widget* root = layoutRoot();
    centreLayoutRoot();
    entries = vela::ui::ListView::create();
    entries->setBounceEnabled(true);
    entries->setSize(vela::VLSize(672, 364));
    entries->setPosition(VLPoint(16, 114));
    root->addChild(entries);
    for (const AnnouncementData& entry : HttpConfigs::getInstance()->announcements) {
        if (AnnouncementInfoItem* item = AnnouncementInfoItem::create(entry.title, entry.content)) {
            entries->pushBackCustomItem(item);
        }
    }
    return true;
}

void AnnouncementPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
}

void AnnouncementPanel::recordOpening()
{
    vela::VLUserDefault* settings = vela::VLUserDefault::sharedUserDefault();
    const std::string updated = settings->getStringForKey(kUpdatedImageVersionKey);
    if (settings->getStringForKey(kImageVersionKey) != updated) {
        settings->setStringForKey(kImageVersionKey, updated);
    }
    // The character's id ends the key, so characters on one device keep separate times: id "1001"
    // gives "last_check_announcement_time_1001".
    const std::string checkKey = kCheckTimeKeyPrefix + PlayerInfoData::getInstance()->getCharDef().charid();
    settings->setIntegerForKey(checkKey.c_str(), TimeData::getInstance()->getNowTimeStamp());
    // One flush after both values, so they are written out together.
    settings->flush();
}
