#pragma once

#include "pb/general.pb.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The effect of a star level on a general's growth, in percent.
struct StarLevelConfig {
    int32_t level = 0;
    int32_t effectInc = 0;
};

// A fate: what general `generalId` gains (`propertyValue` percent of the
// attribute `propertyType`, a pb::AttributeType) while the player owns the
// generals `needGeneralIds`.
struct GeneralFateConfig {
    int32_t id = 0;
    std::string name;
    std::string desc;
    int32_t generalId = 0;
    std::vector<int32_t> needGeneralIds;
    int32_t propertyType = 0;
    int32_t propertyValue = 0;
};

// One aide position: the recommended aide (0: no position) and the percent
// of an aide's whole power added to attribute `incPropertyType`.
struct GeneralAideSlot {
    int32_t recommendIncRate = 0;
    int32_t incPropertyType = 0;
    int32_t recommendId = 0;
    int32_t defaultIncRate = 0;
};

// The five aide positions (1 to 5) of a general template.
struct GeneralAideConfig {
    int32_t generalId = 0;
    GeneralAideSlot slots[5];
};

// One aide position of a general as a value.
struct GeneralAidePosConfig {
    int32_t generalId = 0;
    int32_t recommendIncRate = 0;
    int32_t incPropertyType = 0;
    int32_t recommendId = 0;
    int32_t defaultIncRate = 0;
};

// The general tables read from "dbc/" at start-up: templates, the
// experience per level, star-level effects, fates and aide positions, with
// the lookups that answer from them. Returned pointers stay valid while the
// key is not read again. Main thread only.
class GeneralData2 {
public:
    static GeneralData2* getInstance();

    // The five tables, in the order template, level, star level, fate, aide.
    // A missing or unreadable file logs "read json file[<name>] error!" and
    // leaves its table as it was; the others still load.
    void parseJsonData(const std::string& prefix);
    void parseGeneralTemplate(const std::string& prefix);
    void parseGeneralLevelConfig(const std::string& prefix);
    void parseStarLevelConfig(const std::string& prefix);
    void parseGeneralFateConfig(const std::string& prefix);
    void parseGeneralAideConfig(const std::string& prefix);

    const pb::GeneralTemplateDef2* getGeneralTemplate(int templateId) const;
    // Templates of id 1000 and above (the character's, id 1, is not a
    // general), ascending.
    std::vector<const pb::GeneralTemplateDef2*> getGeneralTemplateList() const;
    // The listed general that the goods activates, or null.
    const pb::GeneralTemplateDef2* getGeneralTemplateByCardTemplateId(int goodsTemplateId) const;
    // 0 for a level without a row.
    int getGeneralLevelNeedExp(int level) const;
    const StarLevelConfig* getStarLevelConfig(int starLevel) const;
    // 100 for a star level without a row.
    int getStarLevelEffectInc(int starLevel) const;
    // The fates the general owns, ascending id.
    std::vector<const GeneralFateConfig*> getGeneralFateVecByGeneralId(int templateId) const;
    // The owners of the fates that need this general, once per such fate.
    std::vector<int> getGeneralIdByFate(int templateId) const;
    const GeneralAideConfig* getGeneralAideVecByGeneralId(int templateId) const;
    // Position `pos` (1 to 5) of the general; zeros for another position,
    // and a zero generalId as well for a general without aide positions.
    GeneralAidePosConfig getGeneralAideConfig2(int templateId, int pos) const;
    bool isExistAide(int templateId, int pos) const;

    bool generalsReceived = false;
    bool activationGuidePending = false;
    std::map<int, pb::GeneralTemplateDef2> generalTemplateMap;
    std::map<int, int> levelNeedExpMap;
    std::map<int, StarLevelConfig> starLevelConfigMap;
    std::map<int, GeneralFateConfig> fateConfigMap;
    std::map<int, GeneralAideConfig> aideConfigMap;

private:
    GeneralData2() = default;
};
