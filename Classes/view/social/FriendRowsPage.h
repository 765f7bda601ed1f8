#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "view/social/FriendInfoItem.h"

#include <string>
#include <vector>

class BaseAutoExtendScrollView;
namespace pb {
class ImPlayerInfo;
}
namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui

// What the friends panel's applications page and gifts page share (layout
// "ui/friend_apply_item.json"): two all-buttons, a count and a list of
// player rows of one kind, two to a line, made as the list scrolls. The
// first row made is selected; a tap on a row selects it, a drag scrolls the
// list. The selected row's player goes to the player card. Main thread only.
class FriendRowsPage : public vela::ui::Widget {
public:
    // The rows made so far, in order.
    std::vector<FriendInfoItem*> rows() const;
    FriendInfoItem* selectedItem() const { return selected; }
    BaseAutoExtendScrollView* scrollList() const { return list; }

protected:
    // Loads the layout as the view named, with rows of the kind.
    bool initPage(const char* view, int rowKind);
    // Makes the rows again for `total` records.
    void refill(int total);
    // Selects the row of that player; false when no row shows him.
    bool selectRowOf(const std::string& charId);
    // Greys the all-button and stops its taps, or lights it with its caption letting taps through.
    static void enableAllButton(vela::ui::Widget* button, bool enable);
    // The record the row at the index shows; null past the records.
    virtual const pb::ImPlayerInfo* recordAt(int index) const = 0;
    // A row was selected by a tap.
    virtual void onRowTapped(FriendInfoItem*) {}

    ViewLayout layout;
    vela::ui::Widget* allAgreed = nullptr;
    vela::ui::Widget* allRefused = nullptr;
    vela::ui::Label* count = nullptr;
    vela::ui::Widget* countBar = nullptr;

private:
    vela::VLNode* createScrollItem();
    void onTouchCellHandler(vela::VLObject* sender, vela::ui::TouchEventType event);

    int kind = FriendInfoItem::kApplication;
    BaseAutoExtendScrollView* list = nullptr;
    FriendInfoItem* selected = nullptr;
    FriendRowTap tap;
};
