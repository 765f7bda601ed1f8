#pragma once

#include "base/BaseTouchLayer.h"

namespace vela::ui {
class ListView;
}

// The pop-up of the announcements fetched at start-up, in their order, each
// a title banner over its text, in a list that scrolls. Opening it records
// the announcement image package the player has seen and, per character,
// when the announcements were last opened. It takes every touch; its close
// button and the guide's call to remove pop-ups close it. None is made while
// the tutorial runs. Main thread only.
class AnnouncementPanel : public BaseTouchLayer {
public:
    static constexpr const char* kImageVersionKey = "announcement_image_last_version_code";
    static constexpr const char* kUpdatedImageVersionKey = "assets_announcement_image.zip-current-version-code";
    static constexpr const char* kCheckTimeKeyPrefix = "last_check_announcement_time_";

    static AnnouncementPanel* create() { return vela::vlCreate<AnnouncementPanel>(); }
    const char* viewName() const override { return "AnnouncementPanel"; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    vela::ui::ListView* list() const { return entries; }

private:
    static void recordOpening();

    vela::ui::ListView* entries = nullptr;
};
