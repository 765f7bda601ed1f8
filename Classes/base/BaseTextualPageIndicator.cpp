/*
 * Builds a separator with a digit label on either side and writes the two page numbers into them.
 * The labels are made in init, which has to succeed before setPageInfo is called.
 */
#include "base/BaseTextualPageIndicator.h"

#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "sprite_nodes/VLSprite.h"

#include <string>

using namespace vela;

namespace {
ui::LabelAtlas* pageLabel(const VLPoint& anchor, const VLPoint& position)
{
    ui::LabelAtlas* label = ui::LabelAtlas::create();
    label->setProperty("1", BaseTextualPageIndicator::kDigits, 25, 36, "0");
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}
}  // namespace

BaseTextualPageIndicator* BaseTextualPageIndicator::create()
{
    auto* indicator = new BaseTextualPageIndicator();
    return vlAutoreleasedIfInit(indicator, indicator->init());
}

bool BaseTextualPageIndicator::init()
{
    if (!Widget::init()) {
        return false;
    }
    // A separator image that fails to load is left out, and the labels are still made.
    if (VLSprite* separator = VLSprite::create(kSeparator)) {
        addNode(separator);
    }
    // The right edge stays at x -10, so going from 9 to 10 widens the number to the left, away
    // from the separator; total mirrors this from x 10.
    current = pageLabel(VLPoint(1, 0.5f), VLPoint(-10, 0));
    total = pageLabel(VLPoint(0, 0.5f), VLPoint(10, 0));
    addChild(current);
    addChild(total);
    return true;
}

void BaseTextualPageIndicator::setPageInfo(int currentPage, int pageCount)
{
    current->setStringValue(std::to_string(currentPage));
    total->setStringValue(std::to_string(pageCount));
}
