#pragma once

#include "model/templates/TemplateTable.h"
#include "pb/soldier.pb.h"
#include "seams/Singleton.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The soldier model: the soldier templates (read from "dbc/" at start-up,
// replaced by the server's), the tattoo (carving) tables the server sends,
// the player's soldiers with their tattoo cells and war soldier, the
// soldier-bag size and the new-kind mark of the formation view. Returned
// pointers point into the maps, valid until that entry goes. Main thread only.
//
//     const pb::CharacterSoldierDef* war = SoldierData::getInstance()->getWarSoldier();
class SoldierData : public Singleton<SoldierData> {
    friend Singleton<SoldierData>;

public:
    // Reads prefix + "soldier_template.json"; a missing file logs a line and
    // leaves the table as it was.
    void parseJsonData(const std::string& prefix);
    void parseSoldierTemplate(const std::string& prefix);
    // Forgets the player's soldiers, tattoo cells, bag size, new-kind mark
    // and the pen and cost lists (a fresh login, tests); the template and
    // tattoo tables stay.
    void clearPlayerState();

    void setSoldierTemplate(const pb::SoldierTemplateDef& soldier);
    void setSoldierTattooTemplate(const pb::CarvingTemplateDef& tattoo);
    void setSoldierTattooType(const pb::CarvingTypeDef& type);
    // Creates the soldier's cell map when it has none.
    void setSoldierTattoo(const pb::SoldierCarving& cell);
    // The lists grow by every call.
    void setSoldierTattooPen(const pb::CarvingPenDef& pen);
    void setSoldierTattooCost(const pb::CarvingCostDef& cost);
    void setOpenTattooCellCost(const pb::CarvingCellCost& cost);
    // Replace a list by a whole one (one sent again is not appended twice).
    void setSoldierTattooPens(std::vector<pb::CarvingPenDef> pens) { tattooPens = std::move(pens); }
    void setSoldierTattooCosts(std::vector<pb::CarvingCostDef> costs) { tattooCosts = std::move(costs); }
    void setOpenTattooCellCosts(std::vector<pb::CarvingCellCost> costs) { openTattooCellCosts = std::move(costs); }
    const std::vector<pb::CarvingPenDef>& getSoldierTattooPens() const { return tattooPens; }
    const std::vector<pb::CarvingCostDef>& getSoldierTattooCosts() const { return tattooCosts; }
    const std::vector<pb::CarvingCellCost>& getOpenTattooCellCosts() const { return openTattooCellCosts; }
    // Stores the soldier under its id, replacing the one held there.
    void setSoldier(const pb::CharacterSoldierDef& soldier);
    // Erases the soldier and its tattoo cells.
    void removeSoldier(const std::string& soldierId);
    // Clears the current war soldier's flag, then flags the named one (none
    // when the id is not held).
    void setWarSoldier(const std::string& soldierId);

    pb::CharacterSoldierDef* getSoldier(const std::string& soldierId);
    pb::SoldierTemplateDef* getSoldierTemplate(int templateId);
    pb::CarvingTemplateDef* getSoldierTattooTemplate(int templateId);
    pb::CarvingTypeDef* getSoldierTattooType(int typeId);
    pb::SoldierCarving* getSoldierTattoo(const std::string& soldierId, int pos);
    std::map<int32_t, pb::SoldierCarving>* getSoldierTattoos(const std::string& soldierId);
    int getCharacterSoldierCount() const { return static_cast<int>(soldiers.size()); }
    // The first flagged soldier in soldier-id order.
    pb::CharacterSoldierDef* getWarSoldier();
    // The first held soldier of the kind in soldier-id order; null when none.
    pb::CharacterSoldierDef* getSoldierOfTemplate(int templateId);
    std::vector<pb::CharacterSoldierDef*> getCharacterSoldiers();
    // The kinds a player can field: templates below 10100, ascending.
    std::vector<pb::SoldierTemplateDef*> getSoldiersTemplate();

    // The soldier bag's size and the money price of its next cell.
    int32_t getTotalBagCount() const { return totalBagCount; }
    void setTotalBagCount(int32_t count) { totalBagCount = count; }
    int32_t getUnlockBagMoneyPrice() const { return unlockBagMoneyPrice; }
    void setUnlockBagMoneyPrice(int32_t price) { unlockBagMoneyPrice = price; }
    // The new-kind mark: a VIP level opened a soldier kind the character can field.
    bool isNewSoldierMarked() const { return hasNewSoldier; }
    void setNewSoldierMarked(bool marked) { hasNewSoldier = marked; }

    std::map<std::string, pb::CharacterSoldierDef> soldiers;
    TemplateTable<pb::SoldierTemplateDef> soldierTemplates;
    std::map<int32_t, pb::CarvingTemplateDef> tattooTemplates;
    std::map<int32_t, pb::CarvingTypeDef> tattooTypes;
    std::map<std::string, std::map<int32_t, pb::SoldierCarving>> soldierTattoos;

private:
    SoldierData() = default;

    int32_t totalBagCount = 0;
    int32_t unlockBagMoneyPrice = 0;
    bool hasNewSoldier = false;
    std::vector<pb::CarvingPenDef> tattooPens;
    std::vector<pb::CarvingCostDef> tattooCosts;
    std::vector<pb::CarvingCellCost> openTattooCellCosts;
};
