#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "base/ViewDepths.h"
#include "base/ViewLayout.h"

#include <map>

namespace pb {
class StreetRushBuildingInfo;
}
namespace vela::ui {
class ListView;
}

// One line of a chest's prizes: the goods' cell, name and count.
class StreetRushTreaseChestsViewItem : public vela::ui::Widget {
public:
    static StreetRushTreaseChestsViewItem* create() { return vela::vlCreate<StreetRushTreaseChestsViewItem>(); }
    bool init() override;
    // Blank when the goods template is unknown.
    void setGoodsInfo(int templateId, int count);

private:
    ViewLayout layout;
};

// The prizes of a street-overlord building whose chest the server has
// opened: one line per goods kind; its button closes the list and drops
// the same goods on the screen. It sends nothing and swallows every touch.
// Main thread only.
class StreetRushTreaseChestsView : public BaseView<vela::ui::TouchGroup> {
public:
    static StreetRushTreaseChestsView* create() { return vela::vlCreate<StreetRushTreaseChestsView>(); }
    const char* viewName() const override { return "StreetRushTreaseChestsView"; }
    bool init() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    // Fills the list with the prizes of the building at the position.
    void setPos(int pos);
    vela::ui::ListView* prizeList() const { return list; }

    // The record's prizes of a count of 1 or more, summed by template id (ascending).
    static std::map<int, int> sumPrizes(const pb::StreetRushBuildingInfo* record);

private:
    void onCloseViewHandler();

    vela::ui::ListView* list = nullptr;
    int pos = 0;
};
