#include "view/arena/GeneralGridCell.h"

#include "Studio/GUI/System/UIHelper.h"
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

template <typename W>
W* childOf(ui::Widget* cell, const char* name)
{
    return dynamic_cast<W*>(ui::UIHelper::seekWidgetByName(cell, name));
}

}  // namespace

bool GeneralGridCell::init(ui::Widget* wrapped)
{
    if (!BaseCell::init(wrapped)) {
        return false;
    }
    head = childOf<ui::ImageView>(wrapped, "head");
    quality = childOf<ui::ImageView>(wrapped, "quality");
    level = childOf<ui::LabelAtlas>(wrapped, "level_text");
    VL_RETURN_FALSE_IF(!head || !quality || !level, "general cell %s lacks its head, quality or level",
                       wrapped->getName());
    return true;
}

void GeneralGridCell::showGeneral(const pb::BattlePlayerGeneralDef& general)
{
    level->setStringValue(std::to_string(general.level()));
    const pb::GeneralTemplateDef2* shape = GeneralData2::getInstance()->getGeneralTemplate(general.templateid());
    if (!shape) {
        return;
    }
    head->loadTexture(("Common/" + shape->resource() + "ico.png").c_str());
    quality->loadTexture(numberText("ui/common/grid2/quality%d_grid_border_big.png", shape->quality()).c_str());
    // autoFit's rule: a larger picture shrinks inside the frame (heads and frames are square).
    const VLSize outer = quality->getSize();
    ViewManager::autoFit(head, VLSize(outer.width * quality->getScaleX() * kHeadInFrame,
                                      outer.height * quality->getScaleY() * kHeadInFrame));
}
