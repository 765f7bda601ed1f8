/*
 * Holds the soldier templates, the tattoo tables and the player's own soldiers in maps, and hands
 * out pointers into them. Setters store a record under the id it carries, so a later one replaces
 * the earlier; pens and costs are plain lists instead. Soldiers and their tattoo cells live in two
 * maps that share the soldier id as key and have to be erased together.
 */
#include "model/data/SoldierData.h"

#include "model/templates/SoldierTemplateReader.h"
#include "model/templates/TableFile.h"

namespace {

// An exclusive bound for getSoldiersTemplate: 10099 is still listed, 10100 is not.
constexpr int32_t kFirstUnlistedSoldier = 10100;

// Takes the map as non-const, so callers may edit the record through the pointer, as setWarSoldier
// does.
template <typename Map, typename Found = typename Map::mapped_type*>
Found findIn(Map& table, const typename Map::key_type& key)
{
    auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace

void SoldierData::parseJsonData(const std::string& prefix)
{
    parseSoldierTemplate(prefix);
}

void SoldierData::parseSoldierTemplate(const std::string& prefix)
{
    SoldierTemplateReader::readTemplateFile(prefix, soldierTemplates);
}

void SoldierData::clearPlayerState()
{
    totalBagCount = 0;
    unlockBagMoneyPrice = 0;
    hasNewSoldier = false;
    // Pointers handed out earlier for soldiers or their cells dangle after this.
    soldiers.clear();
    soldierTattoos.clear();
    tattooPens.clear();
    tattooCosts.clear();
    openTattooCellCosts.clear();
}

void SoldierData::setSoldierTemplate(const pb::SoldierTemplateDef& soldier)
{
    soldierTemplates[soldier.templateid()] = soldier;
}

void SoldierData::setSoldierTattooTemplate(const pb::CarvingTemplateDef& tattoo)
{
    tattooTemplates[tattoo.templateid()] = tattoo;
}

void SoldierData::setSoldierTattooType(const pb::CarvingTypeDef& type)
{
    tattooTypes[type.typeid_()] = type;
}

void SoldierData::setSoldierTattoo(const pb::SoldierCarving& cell)
{
    // Keyed by position inside the soldier's map, so a cell sent again replaces its old state.
    soldierTattoos[cell.soldierid()][cell.pos()] = cell;
}

void SoldierData::setSoldierTattooPen(const pb::CarvingPenDef& pen)
{
    tattooPens.push_back(pen);
}

void SoldierData::setSoldierTattooCost(const pb::CarvingCostDef& cost)
{
    tattooCosts.push_back(cost);
}

void SoldierData::setOpenTattooCellCost(const pb::CarvingCellCost& cost)
{
    openTattooCellCosts.push_back(cost);
}

void SoldierData::setSoldier(const pb::CharacterSoldierDef& soldier)
{
    soldiers[soldier.soldierid()] = soldier;
}

void SoldierData::removeSoldier(const std::string& soldierId)
{
    soldiers.erase(soldierId);
    // Without this, a soldier stored later under the same id would take over the old cells.
    soldierTattoos.erase(soldierId);
}

void SoldierData::setWarSoldier(const std::string& soldierId)
{
    // The old flag has to go first. If "a" were flagged while "b" still was, getWarSoldier would
    // find "a" first and the new flag would be cleared. Naming the current war soldier again
    // clears and then restores its flag.
    if (pb::CharacterSoldierDef* current = getWarSoldier()) {
        current->set_iswar(false);
    }
    if (pb::CharacterSoldierDef* next = getSoldier(soldierId)) {
        next->set_iswar(true);
    }
}

pb::CharacterSoldierDef* SoldierData::getSoldier(const std::string& soldierId)
{
    return findIn(soldiers, soldierId);
}

pb::SoldierTemplateDef* SoldierData::getSoldierTemplate(int templateId)
{
    return soldierTemplates.find(templateId);
}

pb::CarvingTemplateDef* SoldierData::getSoldierTattooTemplate(int templateId)
{
    return findIn(tattooTemplates, templateId);
}

pb::CarvingTypeDef* SoldierData::getSoldierTattooType(int typeId)
{
    return findIn(tattooTypes, typeId);
}

pb::SoldierCarving* SoldierData::getSoldierTattoo(const std::string& soldierId, int pos)
{
    // Finds the soldier's cells before the position, so asking about a soldier without cells gives
    // null and creates no empty map.
    std::map<int32_t, pb::SoldierCarving>* cells = getSoldierTattoos(soldierId);
    return cells ? findIn(*cells, pos) : nullptr;
}

std::map<int32_t, pb::SoldierCarving>* SoldierData::getSoldierTattoos(const std::string& soldierId)
{
    return findIn(soldierTattoos, soldierId);
}

pb::CharacterSoldierDef* SoldierData::getWarSoldier()
{
    for (auto& [id, soldier] : soldiers) {
        if (soldier.iswar()) {
            return &soldier;
        }
    }
    return nullptr;
}

pb::CharacterSoldierDef* SoldierData::getSoldierOfTemplate(int templateId)
{
    for (auto& [id, soldier] : soldiers) {
        if (soldier.templateid() == templateId) {
            return &soldier;
        }
    }
    return nullptr;
}

std::vector<pb::CharacterSoldierDef*> SoldierData::getCharacterSoldiers()
{
    std::vector<pb::CharacterSoldierDef*> list;
    for (auto& [id, soldier] : soldiers) {
        // Binding by reference matters: the list must point at the stored soldiers, not at loop
        // copies.
        list.push_back(&soldier);
    }
    return list;
}

std::vector<pb::SoldierTemplateDef*> SoldierData::getSoldiersTemplate()
{
    std::vector<pb::SoldierTemplateDef*> list;
    // Ids are unsigned to the server: a negative one lies beyond the listed range.
    for (auto it = soldierTemplates.lowerBound(0); it != soldierTemplates.end() && it->id < kFirstUnlistedSoldier;
         ++it) {
        // Starting at id 0 skips negative ids, and because the table runs in ascending order the
        // loop can stop at the first id past the range.
        list.push_back(it->record);
    }
    return list;
}
