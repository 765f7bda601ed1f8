#pragma once

#include "pb/general.pb.h"
#include "seams/Singleton.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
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

// The five aide positions (1 to 5) of a general or of the character
// record, in order: each an aide's general id, or empty.
template <typename Owner>
std::array<const std::string*, 5> aidePositionIds(const Owner& owner)
{
    return {&owner.adjutant1ids(), &owner.adjutant2ids(), &owner.adjutant3ids(), &owner.adjutant4ids(),
            &owner.adjutant5ids()};
}

// A general the last activation reply brought; `isFirstTime`: one the
// player did not have before.
struct GeneralActivationInfo {
    int32_t templateId = 0;
    bool isFirstTime = false;
};

// The general tables read from "dbc/" at start-up: templates, the
// experience per level, star-level effects, fates and aide positions, with
// the lookups that answer from them; and the player's own generals, who is
// whose aide, the line-up tests and the level rules over the tables.
// Returned table pointers stay valid while the key is not read again, the
// player's records until clearPlayerState. Main thread only.
class GeneralData2 : public Singleton<GeneralData2> {
    friend Singleton<GeneralData2>;

public:
    static constexpr int kTopGeneralLevel = 60;
    static constexpr int kTopStarLevel = 5;

    // Forgets the player's generals, activation records and flags (a fresh
    // login, tests); the tables stay.
    void clearPlayerState();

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

    // The player's generals, keyed by general id.
    // Stores a copy unless the id is held already (then false, nothing changed).
    bool addCharacterGeneral(const pb::CharacterGeneralDef2& record);
    pb::CharacterGeneralDef2* getCharacterGeneral(const std::string& generalId) const;
    // The first general, in id order, of the template.
    pb::CharacterGeneralDef2* getCharacterGeneral(int templateId) const;
    std::vector<pb::CharacterGeneralDef2*> getCharacterGeneralList() const;

    // Levels and experience. The level an experience total reaches (the
    // needs read as thresholds; 0 for none, the top level past them all).
    int getGeneralLevelByExp(int exp) const;
    // The level a general of `level` and `curExp` reaches with `addExp`
    // more; the top level once the experience passes it.
    int getGeneralMaxLevelByExp(int level, int curExp, int addExp) const;
    // The filled share of the level bar after adding; 1 at and past the top.
    float getGeneralLevelProgressByAddExp(int level, int curExp, int addExp) const;
    // The props of `expPerProp` (above 0) that fill `level` from `curExp`.
    int getGeneralLevelNeedPropCount(int level, int expPerProp, int curExp) const;
    // Whether a general of `level` is held one point short of the next level
    // because it may not pass the character.
    bool isGeneralArriveLevelLimitByCharacterLevel(int curExp, int level) const;

    // Activation records of the last activation reply, oldest first.
    void setGeneralActivatioinInfo(int templateId, bool isFirstTime);
    void clearGeneralActivationInfo() { activationInfos.clear(); }
    bool isGeneralFirstTimeActivation(int templateId) const;

    // Whether the general stands in battle formation 1.
    bool isGeneralJoinBattle(const std::string& generalId) const;
    bool isGeneralJoinBattle(int templateId) const;

    // The general's fates whose needed generals the player all owns.
    std::vector<const GeneralFateConfig*> getActivatedGeneralFateVecByGeneralId(int templateId) const;

    // Aides: whether the general serves the character or another general.
    bool isAide(const std::string& generalId) const;
    // The position 1-5 of `aideId` with the owner (empty: the character), 0 for none.
    int getAidePos(const std::string& ownerId, const std::string& aideId) const;
    // The template id of who holds the player's general of this template as
    // aide: a general's, 1 for the character, 0 for nobody.
    int getGeneralTempId(int templateId) const;

    // Whether the player's general list has arrived since the login, and
    // whether a bag list that came first left the activation guide check to it.
    bool isGeneralsReceived() const { return generalsReceived; }
    void setGeneralsReceived(bool received) { generalsReceived = received; }
    bool isActivationGuidePending() const { return activationGuidePending; }
    void setActivationGuidePending(bool pending) { activationGuidePending = pending; }

    std::map<int, pb::GeneralTemplateDef2> generalTemplateMap;
    std::map<int, int> levelNeedExpMap;
    std::map<int, StarLevelConfig> starLevelConfigMap;
    std::map<int, GeneralFateConfig> fateConfigMap;
    std::map<int, GeneralAideConfig> aideConfigMap;
    std::map<std::string, std::unique_ptr<pb::CharacterGeneralDef2>> characterGeneralMap;
    std::vector<GeneralActivationInfo> activationInfos;

private:
    GeneralData2() = default;

    bool generalsReceived = false;
    bool activationGuidePending = false;
};
