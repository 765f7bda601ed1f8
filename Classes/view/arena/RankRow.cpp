#include "view/arena/RankRow.h"

using namespace vela;

namespace {

constexpr float kSelectedScale = 1.03f;

}  // namespace

void RankRow::setSelectItem(bool selected)
{
    ui::Widget* root = layout.root();
    if (!root) {
        return;
    }
    const VLSize size = getSize();
    const float grown = kSelectedScale - 1;
    root->setScale(selected ? kSelectedScale : 1.0f);
    root->setPosition(selected ? VLPoint(-size.width * grown / 2, -size.height * grown / 2) : VLPoint(0, 0));
}
