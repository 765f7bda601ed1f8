#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

#include <functional>
#include <memory>

namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui
struct Zone;

// One row of the zone list: the zone's number, its name and a flag of its
// state (opening soon, new, normal, hot, under repair). The item's position
// is its layout's centre; every touch of the layout goes to the listener with
// the item. Main thread only.
class ZoneListItem : public vela::ui::Widget {
public:
    using Listener = std::function<void(ZoneListItem*, vela::ui::TouchEventType)>;
    static constexpr const char* kFlagForenotice = "ui/zone_list_view/flag_forenotice.png";

    static ZoneListItem* create(Listener listener);
    bool init(Listener listener);
    using Widget::init;

    // Shows the zone; its flag by the list's server time.
    void setZoneInfo(std::shared_ptr<Zone> zone);
    std::shared_ptr<Zone> getZoneInfo() const { return zone; }
    bool isUsing() const { return zone != nullptr; }
    // The flag image of a zone, or null to keep the layout's own.
    static const char* flagOf(const Zone& zone, int32_t serverTime);

private:
    void onTouchHandler(vela::VLObject* sender, vela::ui::TouchEventType type);

    ViewLayout layout;
    Listener listener;
    vela::ui::Label* zoneIdLabel = nullptr;
    vela::ui::Label* zoneNameLabel = nullptr;
    vela::ui::ImageView* stateFlag = nullptr;
    std::shared_ptr<Zone> zone;
};
