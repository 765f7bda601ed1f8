#pragma once

#include "base/BaseItemCell.h"

// A goods cell that shows its goods' tips on a touch and keeps whether they
// are up, so that only a cell that showed tips takes them down; each init
// and clearCell clear that. Main thread only.
class BaseTipsItemCell : public BaseItemCell {
public:
    using BaseItemCell::init;
    // BaseItemCell's with the count 8 points in from the right and 16 up.
    bool init(const char* background) override;
    bool init(vela::ui::Widget* wrapped) override;
    void clearCell() override;

    bool isTipsShown() const { return tipsShown; }
    void setTipsShown(bool shown) { tipsShown = shown; }

private:
    bool tipsShown = false;
};
