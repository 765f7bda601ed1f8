#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

#include <functional>
#include <vector>

// Rows of a long list kept for reuse, as a stack of at most kCapacity. A
// row the pool makes carries one reference of the pool's for its whole
// life; a row waiting in the pool carries one more, handed back (by an
// autorelease) when it is taken again. A row given back to a full pool is
// dropped: taken off its parent, and its lifelong reference ends (as do
// all of them with the pool). The list that owns the rows sets how they
// are made and emptied. Main thread only.
//
//     pool.setRows([] { return RoleListItemGroup::create(); },
//                  [](ui::Widget* row) { static_cast<RoleListItemGroup*>(row)->clearItemInfo(); });
//     list->pushBackCustomItem(pool.take());
//     pool.giveBack(row);
class RowPool {
public:
    static constexpr size_t kCapacity = 21;

    RowPool() = default;
    ~RowPool();
    RowPool(const RowPool&) = delete;
    RowPool& operator=(const RowPool&) = delete;

    void setRows(std::function<vela::ui::Widget*()> make, std::function<void(vela::ui::Widget*)> clear);
    // The row given back last, or a new one (null when none can be made);
    // visible and without a parent.
    vela::ui::Widget* take();
    // Empties the row and keeps it; nothing for null or a row already kept.
    void giveBack(vela::ui::Widget* row);
    size_t size() const { return waiting.size(); }

private:
    std::function<vela::ui::Widget*()> make;
    std::function<void(vela::ui::Widget*)> clear;
    std::vector<vela::ui::Widget*> waiting;  // retained
    // Every row made and not dropped: each carries the pool's lifelong reference.
    std::vector<vela::ui::Widget*> made;
};
