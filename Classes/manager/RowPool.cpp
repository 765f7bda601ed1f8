/*
 * Lends out list rows and takes them back, newest first, counting their references by hand.
 * setRows has to come before the first take, which otherwise gives null.
 */
#include "manager/RowPool.h"

#include <algorithm>

using namespace vela;

RowPool::~RowPool()
{
    // A waiting row that the pool made is in both lists and is released twice, once for each
    // reference it carries.
    for (ui::Widget* row : waiting) {
        row->release();
    }
    for (ui::Widget* row : made) {
        row->release();
    }
}

void RowPool::setRows(std::function<ui::Widget*()> makeRow, std::function<void(ui::Widget*)> clearRow)
{
    make = std::move(makeRow);
    clear = std::move(clearRow);
}

ui::Widget* RowPool::take()
{
    ui::Widget* row = nullptr;
    if (!waiting.empty()) {
        row = waiting.back();
        waiting.pop_back();
        row->autorelease();
    } else if (make && (row = make()) != nullptr) {
        row->retain();  // the pool's lifelong reference
        made.push_back(row);
    }
    if (row) {
        // giveBack leaves a stacked row on its parent, so it is detached here before its next use.
        row->removeFromParent();
        row->setVisible(true);
    }
    return row;
}

void RowPool::giveBack(ui::Widget* row)
{
    if (!row || std::find(waiting.begin(), waiting.end(), row) != waiting.end()) {
        return;
    }
    if (clear) {
        clear(row);
    }
    // With 21 rows waiting, the next one is cleared but not stacked.
    if (waiting.size() >= kCapacity) {
        row->removeFromParent();
        auto lifelong = std::find(made.begin(), made.end(), row);
        if (lifelong != made.end()) {
            made.erase(lifelong);
            row->autorelease();  // the lifelong reference ends
        }
        return;
    }
    row->retain();
    waiting.push_back(row);
}
