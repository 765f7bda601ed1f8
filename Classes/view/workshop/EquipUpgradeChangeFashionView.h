#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "support/VLNotificationSubscription.h"
#include "view/common/FashionBagPages.h"

#include <string>
#include <vector>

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
    static constexpr float kPressedScale = FashionBagPages::kPressedScale;

    static EquipUpgradeChangeFashionView* create() { return vela::vlCreate<EquipUpgradeChangeFashionView>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Reloads the fashions and shows the current page, clamped to the page count.
    void updateFashionList() { pages.update(); }

    int getCurrentPage() const { return pages.getCurrentPage(); }
    BasePageableCellTableModel* table() const { return pages.table(); }
    BaseTextualPageIndicator* indicator() const { return pages.indicator(); }
    RoleFashionBag* cell(int index) const { return pages.cell(index); }
    const std::vector<std::string>& fashionIds() const { return pages.fashionIds(); }

private:
    ViewLayout layout;
    FashionBagPages pages;
    std::vector<vela::VLNotificationSubscription> observations;
};
