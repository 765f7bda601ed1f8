#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

#include <functional>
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

// The leader's fashions of the bag in a pageable grid of fashion cells, the
// best quality of piece first, with the page numbers and a previous and a
// next button; a cell grows while pressed, and a touch that ends on a cell
// holding a fashion is handed to the owner. It keeps the fashions' ids and
// looks each up again when it fills a page. The owner adds table() and
// indicator() where its layout wants them. The workshop's change-fashion
// page and the leader's detail page use it. Main thread only.
//
//     pages.init(this, {2, 6, 8, 4}, previous, next, [](const pb::CharacterGoodsItemDef& item) { ... });
//     grid->addChild(pages.table());
//     pages.update();  // at each goods or avatar change
class FashionBagPages {
public:
    struct Shape {
        int rows;
        int columns;
        int columnGap;
        int rowGap;
    };
    using TapListener = std::function<void(const pb::CharacterGoodsItemDef& item)>;
    static constexpr float kPressedScale = 1.2f;
    static constexpr const char* kCellBackground = "ui/common/grid/goods_cell.png";

    FashionBagPages() = default;
    ~FashionBagPages();
    FashionBagPages(const FashionBagPages&) = delete;
    FashionBagPages& operator=(const FashionBagPages&) = delete;

    // Makes the table and its cells; the owner is the widget that hosts them (not retained). False when a
    // part cannot be made.
    bool init(vela::ui::Widget* owner, Shape shape, vela::ui::Button* previous, vela::ui::Button* next,
              TapListener onTap);
    // Reloads the fashions and shows the current page, clamped to the page count.
    void update();
    // True when a comes before b: the piece of higher quality first, a piece before goods without one,
    // and of those the greater item id (compared as text).
    static bool sortBagItems(const pb::CharacterGoodsItemDef* a, const pb::CharacterGoodsItemDef* b);

    int getCurrentPage() const { return currentPage; }
    BasePageableCellTableModel* table() const { return pageTable; }
    BaseTextualPageIndicator* indicator() const { return pageIndicator; }
    RoleFashionBag* cell(int index) const { return cells[index]; }
    int cellCount() const { return static_cast<int>(cells.size()); }
    const std::vector<std::string>& fashionIds() const { return fashions; }

private:
    void refreshItemCell(int first, int end, vela::VLArray* tableCells);
    void onTouchCellHandler(RoleFashionBag* cell, vela::ui::TouchEventType event);

    int currentPage = 1;
    BasePageableCellTableModel* pageTable = nullptr;  // held
    BaseTextualPageIndicator* pageIndicator = nullptr;
    std::vector<RoleFashionBag*> cells;
    std::vector<std::string> fashions;
    TapListener tapped;
};
