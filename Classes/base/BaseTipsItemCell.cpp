/*
 * Clears the tips flag alongside the base cell's own set-up and clearing; it takes down no tips
 * itself.
 */
#include "base/BaseTipsItemCell.h"

using namespace vela;

bool BaseTipsItemCell::init(const char* background)
{
    tipsShown = false;
    return BaseItemCell::init(background, -8, 16);
}

bool BaseTipsItemCell::init(ui::Widget* wrapped)
{
    tipsShown = false;
    return BaseItemCell::init(wrapped);
}

void BaseTipsItemCell::clearCell()
{
    BaseItemCell::clearCell();
    tipsShown = false;
}
