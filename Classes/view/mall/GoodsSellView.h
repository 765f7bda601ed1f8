#pragma once

#include "base/BaseTouchLayer.h"
#include "view/mall/MallRoutes.h"

#include <cstdint>
#include <string>
#include <vector>

class BaseItemCell;
namespace pb {
class CharacterGoodsItemDef;
class GoodsTemplateDef;
}  // namespace pb
namespace vela::ui {
class Label;
class Widget;
}  // namespace vela::ui

// What the sale and the card split of one bag stack share: the stack's
// cell, name and pieces, a count from 1 that the -10, -1, +1, +10 and max
// buttons set, and one confirm that sends the sale of that count and
// closes. The plus buttons are grey only when the stack has too few pieces
// for them at opening; past the pieces not in use (read afresh, 1 when none
// is left) a press shows the view's limit text and the count stays. The minus
// buttons are grey below 2 and 11. The server's answer comes to the goods
// proxy after the view has closed. Opened by its route alone (no item) it
// shows an empty stack that sells nothing. Main thread only.
class BaseStackSaleView : public BaseTouchLayer {
public:
    ~BaseStackSaleView() override;

    int count() const { return pieces; }
    // The count a sale may reach: the stack's pieces not in use, 1 when none is left.
    int limit() const;
    void onTouchButtonStep(int step);
    void onTouchButtonMaxHandler();
    void onTouchButtonConfirmHandler();

protected:
    // A caption label of the layout and the language key of its words.
    struct Caption {
        const char* label;
        const char* key;
    };
    struct Names {
        const char* layout;
        const char* countLabel;
        const char* totalLabel;
        std::vector<Caption> captions;  // the view's own, besides the pieces owned
        const char* limitKey;           // the text of a step past the pieces held, "%d" their count
    };
    bool initSale(pb::CharacterGoodsItemDef* item, const Names& names);
    // Writes what the count gives into the total label.
    virtual void updateTotal() = 0;

    // The stack by its id: the bag may erase the item while the view is open.
    std::string itemId;
    pb::GoodsTemplateDef* goods = nullptr;
    vela::ui::Label* totalLabel = nullptr;

private:
    // The stack's cell in "item_cell": a fashion's own cell for fashions, the goods cell for the rest.
    bool showCell(vela::ui::Widget* itemCell, pb::CharacterGoodsItemDef& owned);
    void showCount();

    BaseItemCell* cell = nullptr;  // retained
    const char* limitKey = nullptr;
    vela::ui::Label* countLabel = nullptr;
    vela::ui::Widget* minus10 = nullptr;
    vela::ui::Widget* minus1 = nullptr;
    int pieces = 1;
    bool sent = false;
};

// The sale of pieces of one bag stack for gold: a tenth of the gold price
// a piece for permanent goods, 1 a piece for time-limited ones.
class GoodsSellView : public BaseStackSaleView {
public:
    static GoodsSellView* create(pb::CharacterGoodsItemDef* item) { return vela::vlCreate<GoodsSellView>(item); }
    const char* viewName() const override { return MallRoutes::kGoodsSellView.name; }
    using BaseTouchLayer::init;
    bool init(pb::CharacterGoodsItemDef* item);

    // The gold one piece of the template sells for.
    static int64_t goldPerPiece(const pb::GoodsTemplateDef& goods);

protected:
    void updateTotal() override;
};
