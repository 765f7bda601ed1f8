/*
 * Turns a general's id into the rows of one list: the id leads to the goods template of its
 * pieces, whose sources are copied, sorted and made into a row each. init loads the layout before
 * it calls setInfo, since setInfo writes to the list straight away. A later setInfo with another
 * id empties the list and fills it again.
 */
#include "view/general/AttributePiecesResItem.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "cocoa/VLArray.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "pb/goods.pb.h"
#include "platform/VLCommon.h"
#include "view/general/AttributePiecesResTitleItem.h"

#include <algorithm>
#include <vector>

using namespace vela;
using FromChapter = pb::GoodsTemplateDef_FromChapter;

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
        !(sourceList = layout.find<ui::ListView>("listview"))) {
        return false;
    }
    setInfo(id);
    return true;
}

void AttributePiecesResItem::setInfo(const std::string& id)
{
    // The row count is tested too because generalId starts empty: a first call with an empty id
    // would otherwise match it and leave the list without even the no-source row.
    if (id == generalId && sourceList->getItems()->count() > 0) {
        return;
    }
    generalId = id;
    sourceList->removeAllItems();
    const pb::GoodsTemplateDef* pieces = piecesOf(id);
    std::vector<FromChapter> sources;
    if (pieces) {
        sources.assign(pieces->from().begin(), pieces->from().end());
    }
    if (sources.empty()) {
        // The row that says there is no source.
        sources.emplace_back();
        sources.back().set_chapter(AttributePiecesResTitleItem::kOtherSource);
    }
    // The sort works on the copy, so the shared template keeps its order; being stable, it leaves
    // sources of equal standing in the table's order.
    std::stable_sort(sources.begin(), sources.end(), AttributePiecesResTitleItem::sortChapterSectionInfo);
    for (const FromChapter& source : sources) {
        AttributePiecesResTitleItem* row = AttributePiecesResTitleItem::create(id);
        VL_RETURN_IF(!row, , "AttributePiecesResItem: a source row of general %s failed", id.c_str());
        row->setTitle(source.chapter(), source.section());
        row->ignoreContentAdaptWithSize(false);
        sourceList->pushBackCustomItem(row);
    }
}
