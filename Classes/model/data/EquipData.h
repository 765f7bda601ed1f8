#pragma once

#include "model/templates/TemplateTable.h"
#include "pb/equip.pb.h"
#include "pb/goods.pb.h"
#include "seams/Singleton.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One quality step of equipment: the percent applied to the strengthen
// increments at this quality.
struct EquipQualityConfig {
    int32_t quality = 0;
    int32_t needStrengthenLevel = 0;
    int32_t inc = 0;
};

// The equipment tables read from "dbc/" at start-up (templates, quality
// steps, strengthen prices, gem-cell opening levels) and the slot and gem
// rules over the player's pieces. Returned pointers point into the tables,
// valid for the run. Main thread only.
//
//     const pb::EquipTemplateDef* def = EquipData::getInstance()->getEquipTemplate(piece->equipid());
class EquipData : public Singleton<EquipData> {
    friend Singleton<EquipData>;

public:
    // The four tables in order; a missing or unreadable file logs a line
    // and leaves its table as it was.
    void parseJsonData(const std::string& prefix);
    void parseEquipTemplate(const std::string& prefix);
    void parseEquipQualityConfig(const std::string& prefix);
    void parseEquipStrengthenLevelConfig(const std::string& prefix);
    void parseEquipInlayGemConfig(const std::string& prefix);
    // Appends the [goods template id, count] pairs of the row's cell `key`
    // to need-goods list `n` (1..16) of `def`; other elements are passed
    // over, another `n` appends nothing.
    static void parseAddEquipQualityNeedGoods(const rapidjson::Value& row, const std::string& key,
                                              pb::EquipTemplateDef* def, int n);

    pb::EquipTemplateDef* getEquipTemplate(int equipId);
    // 0 for a level without a row.
    int getEquipStrengthNeedGold(int level) const;
    // 0 (open at any level) for a cell without a row.
    int getEquipInlayPosOpenStrengthenLevel(int pos) const;
    // 100 for a quality without a row.
    int getEquipQualityInc(int quality) const;
    // The strengthen level a piece of this quality needs before its quality
    // may rise: 5 for 1 and 2, 5 more per pair up to 40 for 15; 0 otherwise.
    static int getNeedStrengthenLevel(int quality);
    // The goods that raise a piece of quality `quality` (0 to 15) by one step.
    static const google::protobuf::RepeatedPtrField<pb::EquipTemplateDef_UpgradeNeedGoods>& qualityNeedGoods(
        const pb::EquipTemplateDef& equip, int quality);

    // Whether the bag item is worn in one of the character's six equipment
    // slots; false for an empty id.
    bool isFashionEquipped(const std::string& itemId) const;
    // `index` is 0-based.
    bool isEquipGemCellOpened(const pb::CharacterEquipDef* def, int index) const;
    // The bag item of the gem in cell `index + 1`, looked for among the
    // first five cells; null without one.
    pb::CharacterGoodsItemDef* getEquipGemByPosition(const pb::CharacterEquipDef* def, int index) const;
    static bool sortStrengthenLevel(const pb::CharacterEquipDef* a, const pb::CharacterEquipDef* b);
    // Worn item ids of hat, hair, face trinket, face expression, clothes and
    // back trinket, in that order, without the empty ones.
    std::vector<std::string> getCharEquipItemIds() const;
    // Template ids of the general's clothes, back decorator, face decorator,
    // face expression, head and hair slots, in that order, without those
    // below 1; empty for a general the player lacks or without a template.
    std::vector<int> getGeneralEquipIds(const std::string& generalId) const;

    TemplateTable<pb::EquipTemplateDef> equipTemplates;
    std::map<int, int> strengthenNeedGold;
    std::map<int, int> inlayPosOpenLevel;
    std::map<int, EquipQualityConfig> qualityConfigs;

private:
    EquipData() = default;
};
