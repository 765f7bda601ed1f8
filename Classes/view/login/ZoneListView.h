#pragma once

#include "base/BaseTouchLayer.h"
#include "tips/AlertBox.h"

namespace vela::ui {
class ScrollView;
}
class ZoneListItem;

// The pop-up in which the player chooses the zone to enter: up to two zones
// entered recently at the top and below them a scrolling list of every
// listed zone with its number, name and state. Choosing one makes it the
// login session's zone, posts "UpdateEnterGameSceneLabelInfo" and closes the
// view; a touch that no widget takes closes it too. Without a zone list it
// asks for one and asks again for a few frames after two seconds. A game
// connection that opens meanwhile is verified; a lost one ends the game once
// the player acknowledges it. Main thread only.
class ZoneListView : public BaseTouchLayer {
public:
    static constexpr float kRowStep = 64;    // between the rows' positions
    static constexpr float kRowHeight = 69;  // of the scroll view's inner height per zone

    static ZoneListView* create() { return vela::vlCreate<ZoneListView>(); }
    const char* viewName() const override { return "ZoneListView"; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    // Rebuilds the list's rows from the zone list.
    void refreshListItem();
    ZoneListItem* recentItem(int slot) const { return slot == 0 ? recentItem1 : recentItem2; }
    vela::ui::ScrollView* list() const { return scrollView; }

private:
    ZoneListItem* makeItem();
    void onTouchZoneListItem(ZoneListItem* item, vela::ui::TouchEventType type);
    // One more request of the zone list, until it is answered or the requests run out.
    void requestZoneList();
    void onUpdateLoginRecord();
    void onServerDisconnected();
    void onConfirmExitApplication(ConfirmBoxResultType result);

    ZoneListItem* recentItem1 = nullptr;
    ZoneListItem* recentItem2 = nullptr;
    vela::ui::ScrollView* scrollView = nullptr;
    static constexpr int kZoneRequests = 4;
    static constexpr const char* kZoneRequestKey = "requestZoneList";
    int zoneRequestsLeft = 0;
};
