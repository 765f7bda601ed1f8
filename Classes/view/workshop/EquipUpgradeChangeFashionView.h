#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

namespace vela::ui {
class Button;
}
namespace pb {
class CharacterGoodsItemDef;
}
class BasePageableCellTableModel;
class BaseTextualPageIndicator;
class RoleFashionBag;

// The workshop's change-fashion page: the leader's fashions of the bag in
// pages of 15 fashion cells, the best quality of piece first, with the page
// numbers and the previous and next buttons. A tap on a fashion opens its
// tips, from which it is worn or taken off; a button leads to the mall's
// fashion tab. It keeps the fashions' ids and looks each up again when it
// fills a page; it refreshes on goods and avatar changes while on the scene.
// Main thread only.
class EquipUpgradeChangeFashionView : public vela::ui::Widget {
public:
    static constexpr const char* kLayout = "ui/equip_upgrade_change_fashion_view.json";
    static constexpr int kRows = 3;
    static constexpr int kColumns = 5;
    static constexpr int kCells = kRows * kColumns;
    static constexpr float kPressedScale = 1.2f;

    static EquipUpgradeChangeFashionView* create() { return vela::vlCreate<EquipUpgradeChangeFashionView>(); }
    ~EquipUpgradeChangeFashionView() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Reloads the fashions and shows the current page, clamped to the page count.
    void updateFashionList();
    // True when a comes before b: the piece of higher quality first, a piece before goods without one,
    // and of those the greater item id (compared as text).
    static bool sortBagItems(const pb::CharacterGoodsItemDef* a, const pb::CharacterGoodsItemDef* b);

    int getCurrentPage() const { return currentPage; }
    BasePageableCellTableModel* table() const { return pageTable; }
    BaseTextualPageIndicator* indicator() const { return pageIndicator; }
    RoleFashionBag* cell(int index) const { return cells[index]; }
    const std::vector<std::string>& fashionIds() const { return fashions; }

private:
    void refreshItemCell(int first, int end, vela::VLArray* tableCells);
    void updatePageIndicator(int page, int pageCount);
    void onTouchCellHandler(RoleFashionBag* cell, vela::ui::TouchEventType event);

    int currentPage = 0;
    ViewLayout layout;
    BasePageableCellTableModel* pageTable = nullptr;  // held
    BaseTextualPageIndicator* pageIndicator = nullptr;
    RoleFashionBag* cells[kCells] = {};
    std::vector<std::string> fashions;
    std::vector<vela::VLNotificationSubscription> observations;
};
