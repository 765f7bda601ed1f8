/*
 * Keeps the server's fashion configurations in maps by position, level or target template, and
 * answers questions about gem cells and worn items. The cell functions are static and work
 * directly on the item passed in: the closed marker "-1" is the whole state, so any other text,
 * the empty one included, means open. The worn-item queries keep nothing of their own; each call
 * reads the avatar's slots afresh through wornSlots and, where an item is wanted, looks its id up
 * in the bag.
 */
#include "model/data/ManufactureData.h"

#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"

namespace {

const char kClosedCell[] = "-1";

// The free parameter of gem cell 1, 2 or 3, to write; null for any other position.
std::string* cellOf(pb::CharacterGoodsItemDef* item, int position)
{
    if (!item) {
        return nullptr;
    }
    switch (position) {
    case 1:
        // The mutable accessors count as a write to the message, which is why plain reading goes
        // through cellTextOf instead.
        return item->mutable_p3();
    case 2:
        return item->mutable_p4();
    case 3:
        return item->mutable_p5();
    default:
        return nullptr;
    }
}

// The text of gem cell 1, 2 or 3 as stored; null for any other position.
const std::string* cellTextOf(const pb::CharacterGoodsItemDef* item, int position)
{
    if (!item) {
        return nullptr;
    }
    switch (position) {
    case 1:
        return &item->p3();
    case 2:
        return &item->p4();
    case 3:
        return &item->p5();
    default:
        return nullptr;
    }
}

// The id is a reference into the avatar message, not a copy, so a slot must not be kept beyond a
// change to that message. The functions below use the list at once and drop it.
struct WornSlot {
    const std::string& itemId;
    int32_t templateId;
};

// The nine slots of the avatar that carry bag items, in their fixed order.
std::vector<WornSlot> wornSlots()
{
    const pb::AvatarInfo& a = *PlayerInfoData::getInstance()->mutableAvatarInfo();
    // This order is visible outside: it is the order of getEquippedFashions and decides which slot
    // wins when a search by template id stops at its first match.
    return {{a.hat(), a.hattemplateid()},
            {a.hair(), a.hairtemplateid()},
            {a.facebase(), a.facebasetemplateid()},
            {a.faceexpression(), a.faceexpressiontemplateid()},
            {a.facetrinket(), a.facetrinkettemplateid()},
            {a.clothes(), a.clothestemplateid()},
            {a.backtrinket(), a.backtrinkettemplateid()},
            {a.background(), a.backgroundtemplateid()},
            {a.foreground(), a.foregroundtemplateid()}};
}

template <typename Map, typename Found = typename Map::mapped_type*>
Found findIn(Map& table, const typename Map::key_type& key)
{
    // Uses find because operator[] would add a default entry for an unknown key. The pointer
    // refers to the map's own entry: inserting other keys leaves it valid, setting the same key
    // again changes what it shows, and clearPlayerState makes it dangle.
    auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace

void ManufactureData::clearPlayerState()
{
    preventDropLevelMoneyPrice = 0;
    openFashionEnchaseCellCosts.clear();
    fashionStrengthenLevelConfigs.clear();
    goodsSynthetizeFormulas.clear();
}

void ManufactureData::setOpenFashionEnchaseCellCost(const pb::OpenFashionInsetCellCost& cost)
{
    // A position sent again replaces its earlier cost.
    openFashionEnchaseCellCosts[cost.pos()] = cost;
}

void ManufactureData::setFashionStrengthenLevelConfig(const pb::FashionStrengthenLevelConfigDef& config)
{
    fashionStrengthenLevelConfigs[config.strengthenlevel()] = config;
}

pb::FashionStrengthenLevelConfigDef* ManufactureData::getFashionStrengthenLevelConfig(int level)
{
    return findIn(fashionStrengthenLevelConfigs, level);
}

void ManufactureData::setGoodsSynthetizeFormulas(const pb::GoodsSynthetizeFormula& formula)
{
    goodsSynthetizeFormulas[formula.targetgoodstemplateid()] = formula;
}

pb::OpenFashionInsetCellCost* ManufactureData::getOpenFashionEnchaseCellCost(int pos)
{
    return findIn(openFashionEnchaseCellCosts, pos);
}

pb::GoodsSynthetizeFormula* ManufactureData::getGoodsSynthetizeFormula(int targetTemplateId)
{
    return findIn(goodsSynthetizeFormulas, targetTemplateId);
}

bool ManufactureData::isFashionEnchaseCellOpened(const pb::CharacterGoodsItemDef* item, int position)
{
    const std::string* cell = cellTextOf(item, position);
    // "-1" gives false; "" and a gem id such as "57" both give true. The null from cellTextOf, for
    // no item or a position outside 1 to 3, gives false too.
    return cell && *cell != kClosedCell;
}

void ManufactureData::openFashionEnchaseCellByPosition(pb::CharacterGoodsItemDef* item, int position)
{
    if (std::string* cell = cellOf(item, position)) {
        // Clearing does two jobs: it turns "-1" into the open, empty state, and it drops the gem
        // of a cell already open.
        cell->clear();
    }
}

void ManufactureData::setFashionGemByPosition(pb::CharacterGoodsItemDef* item, int position,
                                              const std::string& gemItemId)
{
    if (std::string* cell = cellOf(item, position)) {
        *cell = gemItemId;
    }
}

void ManufactureData::removeFashionGemByPosition(pb::CharacterGoodsItemDef* item, int position)
{
    // The test is needed because the call below would otherwise turn a closed cell's "-1" into ""
    // and so open it.
    if (isFashionEnchaseCellOpened(item, position)) {
        openFashionEnchaseCellByPosition(item, position);
    }
}

std::vector<pb::CharacterGoodsItemDef*> ManufactureData::getEquippedFashions() const
{
    std::vector<pb::CharacterGoodsItemDef*> worn;
    for (const WornSlot& slot : wornSlots()) {
        // Unset slots add nothing, so an index in the result does not name a slot: with no hat and
        // a worn hair, entry 0 is the hair.
        if (!slot.itemId.empty()) {
            worn.push_back(GoodsData::getInstance()->getCharacterGoods(slot.itemId));
        }
    }
    return worn;
}

bool ManufactureData::isFashionEquipped(const pb::CharacterGoodsItemDef* item) const
{
    if (!item) {
        return false;
    }
    for (const WornSlot& slot : wornSlots()) {
        // Without the empty test, an item that has no id would match every unset slot.
        if (!slot.itemId.empty() && slot.itemId == item->itemid()) {
            return true;
        }
    }
    return false;
}

bool ManufactureData::isSpecifiedCategoryFahionEquipped(int templateId) const
{
    for (const WornSlot& slot : wornSlots()) {
        if (slot.templateId == templateId) {
            return true;
        }
    }
    return false;
}

pb::CharacterGoodsItemDef* ManufactureData::getEquippedFashionByTemplateId(int templateId) const
{
    for (const WornSlot& slot : wornSlots()) {
        if (slot.templateId == templateId) {
            // The first slot of the template settles the answer, even when the bag has no such
            // item.
            return GoodsData::getInstance()->getCharacterGoods(slot.itemId);
        }
    }
    return nullptr;
}

bool ManufactureData::isFashionTypeCanStrengthen(const pb::CharacterGoodsItemDef* item)
{
    const pb::GoodsTemplateDef* goods = item ? GoodsData::getInstance()->getGoodsTemplate(item->templateid()) : nullptr;
    // Only the second type is tested here; getCanStrengthenFashions narrows the list to the
    // fashion first type beforehand.
    return goods && goods->secondtypeid() != pb::BACKGROUND && goods->secondtypeid() != pb::FOREGROUND;
}

std::vector<pb::CharacterGoodsItemDef*> ManufactureData::getCanStrengthenFashions() const
{
    std::vector<pb::CharacterGoodsItemDef*> fashions;
    for (pb::CharacterGoodsItemDef* item :
         GoodsData::getInstance()->getCharacterGoodsByFirstType(pb::FirstType_FirstTypeDef_FASHION, false)) {
        if (isFashionTypeCanStrengthen(item)) {
            fashions.push_back(item);
        }
    }
    return fashions;
}
