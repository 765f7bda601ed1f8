#pragma once

#include "tips/PopupTips2.h"
#include "view/bag/BagRoutes.h"
#include "view/common/BaseFullScreenPanel.h"

#include <memory>
#include <string>
#include <vector>

class BaseAutoExtendScrollView;
class BaseRemindFlagDelegate;
class BaseTabGroup;
class BagCell;
namespace pb {
class CharacterGoodsItemDef;
}

// The bag: the player's goods of one kind at a time (tabs 1 to 4: the
// experience goods, gems, general chips, other goods) in a grid of six
// cells a row that grows with the goods, its cells those of a screen and a
// row, reused for the goods they scroll to; a tapped cell grows and slides in
// the goods' tips with their two buttons: sell (or split a general card)
// on the left; use, synthesise or where to get it on the right, which leads
// to the goods' own flow. A red dot on the panel tells of gift bags to
// open (hidden on tab 4). The panel keeps the ids of the items it shows and
// looks each up again on a tap, so that nothing reads a record the model
// replaced. Opened on "SHOW_BAG_PANEL" with its tab (0: tab 1). Main thread
// only.
class BagPanel2 : public BaseFullScreenPanel {
public:
    static constexpr int kTabs = 4;
    static constexpr int kCellsPerRow = 6;
    static constexpr int kFirstCells = 24;

    static BagPanel2* create(int tab);
    ~BagPanel2() override;
    const char* viewName() const override { return BagRoutes::kBagPanel2.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }

    using BaseFullScreenPanel::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void switchTabByTag(int tag);
    // Rebuilds the current tab's list and cells.
    void updateInfo();

    int currentTab() const { return tab; }
    // The grid's cell count for the current tab (at least kFirstCells, whole rows).
    int cellCount() const { return cells; }
    BaseAutoExtendScrollView* grid() const { return scroll; }
    PopupTips2* shownTips() const { return tips; }
    // The cell of the goods whose tips are shown, drawn larger; null while none is or its row is off the grid.
    BagCell* selectedCell() const;
    bool isRemindShown() const;

    // Ordering tests of the list (true when a comes first).
    static bool sortBagItems(const pb::CharacterGoodsItemDef* a, const pb::CharacterGoodsItemDef* b);
    static bool sortBagExperienceGoods(const pb::CharacterGoodsItemDef* a, const pb::CharacterGoodsItemDef* b);

private:
    vela::VLNode* createScrollItem();
    void onTouchCellHandler(BagCell* cell);
    void onPopupTipsCallback(const std::string& itemId, PopupTipsResultType result);
    void useGiftBag(const pb::CharacterGoodsItemDef& item);
    void onHideTipsHandler();
    void showItem(BagCell* cell, int index);
    // Draws the cell of the item larger, the one before at its size ("" selects none).
    void select(const std::string& itemId);
    int indexOfItem(const std::string& itemId) const;
    void refreshRemind();
    std::string tabViewName() const;

    std::vector<std::string> itemIds;  // the current tab's items, in display order
    BaseAutoExtendScrollView* scroll = nullptr;
    PopupTips2* tips = nullptr;  // a child of the layout's root while shown
    std::string selectedId;      // the item drawn larger, while its tips are shown
    BaseTabGroup* tabs = nullptr;
    std::unique_ptr<BaseRemindFlagDelegate> remind;
    int cells = 0;
    int tab = 1;
};
