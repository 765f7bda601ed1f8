#include "view/general/AttributePiecesResItem.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "base/TouchRelay.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "pb/goods.pb.h"
#include "tips/MaterialAcquisitionApproachListItem.h"

using namespace vela;

namespace {

// The pieces of the owned general's template; null when the general or a template is missing.
const pb::GoodsTemplateDef* piecesOf(const std::string& generalId)
{
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(generalId);
    const pb::GeneralTemplateDef2* t = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
    return t ? GoodsData::getInstance()->getGoodsTemplate(t->activategoodstemplateid()) : nullptr;
}

}  // namespace

bool AttributePiecesResItem::init(const std::string& id)
{
    if (!Widget::init() || !layout.loadInto(this, "AttributePiecesResItem", kLayout) ||
        !(sourceList = layout.find<ui::ScrollView>("listview"))) {
        return false;
    }
    setInfo(id);
    return true;
}

void AttributePiecesResItem::setInfo(const std::string& id)
{
    if (id == generalId && sourceList->getChildrenCount() > 0) {
        return;
    }
    generalId = id;
    sourceList->removeAllChildren();
    const pb::GoodsTemplateDef* pieces = piecesOf(id);
    const pb::GoodsTemplateDef none;
    // Sources that cannot be entered yet lead, the enterable ones last.
    const std::vector<MaterialAcquisitionApproachListItem*> rows =
        MaterialAcquisitionApproachListItem::rowsOf(pieces ? *pieces : none, false);
    for (MaterialAcquisitionApproachListItem* row : rows) {
        TouchRelay::onTap(row, this, [row] { row->go(); });
    }
    MaterialAcquisitionApproachListItem::layOut(sourceList, rows);
}
