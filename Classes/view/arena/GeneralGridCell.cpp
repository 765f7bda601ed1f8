#include "view/arena/GeneralGridCell.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "manager/ViewManager.h"
#include "model/data/GeneralData2.h"
#include "pb/battle.pb.h"
#include "platform/VLCommon.h"
#include "view/arena/NumberText.h"

#include <string>

using namespace vela;

namespace {

// The part of the quality frame's size the head takes: the picture shows inside the frame's edge.
constexpr float kHeadInFrame = 0.86f;

}  // namespace

bool GeneralGridCell::init(ui::Widget* wrapped, const Parts& parts)
{
    VL_RETURN_FALSE_IF(!parts.head || !parts.quality || !parts.level,
                       "a general cell without its head, quality or level");
    if (!BaseCell::init(wrapped)) {
        return false;
    }
    shown = parts;
    return true;
}

void GeneralGridCell::showGeneral(const pb::BattlePlayerGeneralDef& general)
{
    shown.level->setStringValue(std::to_string(general.level()));
    const pb::GeneralTemplateDef2* shape = GeneralData2::getInstance()->getGeneralTemplate(general.templateid());
    if (!shape) {
        return;
    }
    shown.head->loadTexture(("Common/" + shape->resource() + "ico.png").c_str());
    shown.quality->loadTexture(numberText("ui/common/grid2/quality%d_grid_border_big.png", shape->quality()).c_str());
    // autoFit's rule: a larger picture shrinks inside the frame (heads and frames are square).
    const VLSize outer = shown.quality->getSize();
    ViewManager::autoFit(shown.head, VLSize(outer.width * shown.quality->getScaleX() * kHeadInFrame,
                                            outer.height * shown.quality->getScaleY() * kHeadInFrame));
}
