#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "pb/rank.pb.h"

#include <functional>
#include <vector>

namespace vela::ui {
class ScrollView;
}
class RankRow;
class RankRoleView;

// The ranking panel's list of one kind (the rank proxy's list of a
// pb::RankType) and the card of its selected player beside it. The list
// scrolls over every entry but holds rows for one screen and one more
// only: a row scrolled out of sight is filled again with the entry coming
// into sight, so a list of 1,000 costs no more than one of 10. The first
// rows are made a few at a time (3 every 0.05 s) so that opening the list
// does not stall a frame; the first entry is selected once its row is
// made, a tapped row takes the selection and the card. Main thread only.
class RankListView : public vela::ui::Widget {
public:
    static constexpr int kRowsPerStep = 3;
    static constexpr float kStepSeconds = 0.05f;
    // Places 1 to 3 have rows of their own form.
    static constexpr int kTopPlaces = 3;
    static constexpr float kRowMargin = 10;
    // Makes a row of the form of the first three places (top) or of the others.
    using RowFactory = std::function<RankRow*(bool top)>;

    static RankListView* create(RowFactory makeRow) { return vela::vlCreate<RankListView>(std::move(makeRow)); }
    using Widget::init;
    bool init(RowFactory makeRow);
    void onExit() override;
    // Rows follow the scroll before each draw.
    void visit() override;

    // Rebuilds the list from the rank proxy's list of the type.
    void updateRankInfos(int type);
    // A tapped row also asks the server for its player's details (the ranking form's rows).
    void setAsksDetails(bool asks) { asksDetails = asks; }

    // The rank proxy's list of a type; an unknown type's is empty.
    static const std::vector<pb::RankPlayerDef>& rankList(int type);

    vela::ui::ScrollView* scrollView() const { return scroll; }
    RankRoleView* roleView() const { return role; }
    // The rows on show (a top row out of sight is not), by place; the one
    // showing the selected entry, or null.
    std::vector<RankRow*> rows() const;
    RankRow* selectedItem() const;
    // Every row made so far, shown or not.
    int rowsMade() const { return static_cast<int>(topRows.size() + commonRows.size()); }

private:
    // A row and the index of the entry it shows (-1: none).
    struct Slot {
        RankRow* row;
        int index;
    };

    void delayCreateListItem();
    bool makeRow();
    int rowsWanted() const;
    int entriesShown() const;
    float rowHeight(int index) const;
    float offsetOf(int index) const;
    void layoutRows();
    void place(Slot& slot, int index, float containerHeight);
    void select(int index);
    void onRowTapped(RankRow* row);

    vela::ui::ScrollView* scroll = nullptr;
    RankRoleView* role = nullptr;
    RowFactory rowFactory;
    std::vector<Slot> topRows;
    std::vector<Slot> commonRows;
    int rowsToCreate = 0;
    int type = pb::LEVEL;
    int selectedIndex = -1;
    bool asksDetails = false;
    bool layoutDirty = true;
    float laidOutAt = 0;
};
