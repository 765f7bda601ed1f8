/*
 * Shows one zone of the zone list and hands touches on it to the listener given at creation. init
 * loads the layout and looks up the two labels and the flag picture; setZoneInfo then fills them
 * and can be called again with another zone. Touches go from the layout's root through
 * onTouchHandler to the listener, together with the item itself, so the listener can tell which
 * zone was meant.
 */
#include "view/login/ZoneListItem.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/TouchRelay.h"
#include "manager/LanguageManager.h"
#include "model/data/TimeData.h"
#include "model/login/ZoneManager.h"

#include <utility>

using vela::VLObject;
using vela::ui::TouchEventType;

ZoneListItem* ZoneListItem::create(Listener listener)
{
    return vela::vlCreate<ZoneListItem>(std::move(listener));
}

bool ZoneListItem::init(Listener onTouch)
{
    vela::ui::Widget* root = Widget::init() ? layout.loadInto(this, "ZoneListItem", "ui/zone_list_item.json") : nullptr;
    if (!root) {
        return false;
    }
    listener = std::move(onTouch);
    const vela::VLSize size = root->getSize();
    // Centres the layout on the item's own origin: a 200 x 80 root goes to (-100, -40).
    root->setPosition(vela::VLPoint(-size.width / 2, -size.height / 2));
    root->setTouchEnabled(true);
    TouchRelay::listen(root, this,
                       [this](vela::VLObject* sender, vela::ui::TouchEventType type) { onTouchHandler(sender, type); });
    zoneIdLabel = layout.find<vela::ui::Label>("zone_id");
    zoneNameLabel = layout.find<vela::ui::Label>("zone_name");
    stateFlag = layout.find<vela::ui::ImageView>("zone_state_flag");
    // A layout without one of the three parts fails the creation, so setZoneInfo can use them
    // unchecked.
    return zoneIdLabel && zoneNameLabel && stateFlag;
}

void ZoneListItem::onTouchHandler(VLObject*, TouchEventType type)
{
    if (listener) {
        // Passes on each kind of touch event, not only the end of a tap; the listener has to pick.
        listener(this, type);
    }
}

void ZoneListItem::setZoneInfo(std::shared_ptr<Zone> info)
{
    // Stored before the null check, so a null clears the zone while the labels keep their text.
    zone = std::move(info);
    if (!zone) {
        return;
    }
    zoneIdLabel->setText(LanguageManager::translate("ZONE_LIST_ITEM_ZONE_ID", zone->zoneId));
    zoneNameLabel->setText(zone->zoneName);  // the server's text, shown as it is
    const int32_t serverTime =
        TimeData::getInstance()->getTimeStampByDateString(ZoneManager::getInstance()->getServerTime());
    if (const char* flag = flagOf(*zone, serverTime)) {
        stateFlag->loadTexture(flag);
    }
}

const char* ZoneListItem::flagOf(const Zone& zone, int32_t serverTime)
{
    // The opening time outranks the status: a zone whose createTime equals the server time still
    // gets the advance notice, and one second later its status decides.
    if (!zone.createTime.empty() && TimeData::getInstance()->getTimeStampByDateString(zone.createTime) >= serverTime) {
        return kFlagForenotice;
    }
    static const std::pair<const char*, const char*> kFlags[] = {
        {"new", "ui/zone_list_view/flag_new.png"},       {"normal", "ui/zone_list_view/flag_normal.png"},
        {"hot", "ui/zone_list_view/flag_hot.png"},       {"repair", "ui/zone_list_view/flag_repair.png"},
        {"closed", "ui/zone_list_view/flag_normal.png"},
    };
    for (const auto& [status, image] : kFlags) {
        if (zone.status == status) {
            return image;
        }
    }
    // For a status not in the table setZoneInfo leaves the picture as it was.
    return nullptr;
}
