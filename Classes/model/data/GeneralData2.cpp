/*
 * Loads five JSON tables about generals into maps and answers lookups, level arithmetic, fate and
 * aide questions from them, joined with the records of the generals the player holds. The parse
 * methods fill the table maps; until they have run, lookups give null, 0 or a default. Player
 * records enter through addCharacterGeneral and are shared by the fate, line-up and aide queries,
 * which also read the character's own record from PlayerInfoData and formation 1 from
 * CharacterData. The pointers handed out lead into these maps and are not copies.
 */
#include "model/data/GeneralData2.h"

#include "model/data/CharacterData.h"
#include "model/data/PlayerInfoData.h"
#include "model/templates/GeneralTemplateReader.h"
#include "model/templates/TableFile.h"
#include "model/templates/TemplateRow.h"
#include "platform/VLCommon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kFirstGeneralTemplateId = 1000;
// Must equal the length of GeneralAideConfig::slots and of the array from aidePositionIds: the
// loops over positions 1 to 5 index both with pos - 1.
constexpr int kAidePositions = 5;

// Builds a column name, for example "Adjutant3RecommendId" from 3 and "RecommendId".
std::string aideKey(int pos, const char* column)
{
    return "Adjutant" + std::to_string(pos) + column;
}

// The first position (1-5) holding the id, 0 for none.
template <typename Owner>
int positionOf(const Owner& owner, const std::string& aideId)
{
    // Serves both the character record and a general's record, since each has the same five
    // adjutant fields. Pass a real id: the comparison is plain, so an empty one matches the first
    // unfilled position.
    const auto positions = aidePositionIds(owner);
    for (int pos = 1; pos <= kAidePositions; ++pos) {
        if (*positions[pos - 1] == aideId) {
            return pos;
        }
    }
    return 0;
}

// The pointers lead into `config`, so they hold only while it lives and its fields are unchanged.
std::array<const std::string*, 4> warGenerals(const pb::BattleFormationConfigDef& config)
{
    return {&config.wargeneral1id(), &config.wargeneral2id(), &config.wargeneral3id(), &config.wargeneral4id()};
}

}  // namespace

void GeneralData2::clearPlayerState()
{
    characterGeneralMap.clear();
    activationInfos.clear();
    generalsReceived = false;
    activationGuidePending = false;
}

// None of the five reads looks at another's table, so a failed one does not spoil the rest.
void GeneralData2::parseJsonData(const std::string& prefix)
{
    parseGeneralTemplate(prefix);
    parseGeneralLevelConfig(prefix);
    parseStarLevelConfig(prefix);
    parseGeneralFateConfig(prefix);
    parseGeneralAideConfig(prefix);
}

void GeneralData2::parseGeneralTemplate(const std::string& prefix)
{
    readTableFile(prefix, "general_template.json", [this](const rapidjson::Value& document) {
        // Parsed into a local map first, then merged by id: a record already held under the same
        // id is overwritten, and ids the file does not name stay as they were.
        std::map<int32_t, pb::GeneralTemplateDef2> read;
        GeneralTemplateReader::readTemplates(document, read);
        for (auto& [id, record] : read) {
            generalTemplateMap[id] = std::move(record);
        }
    });
}

void GeneralData2::parseGeneralLevelConfig(const std::string& prefix)
{
    // The lambda fills the map value and returns the row's key, here the level; the three readers
    // below work the same way.
    readTableRows(prefix, "general_level.json", levelNeedExpMap, [](TemplateRow& row, int& needExp) {
        needExp = row.integer("NeedExp");
        return row.integer("Level");
    });
}

void GeneralData2::parseStarLevelConfig(const std::string& prefix)
{
    readTableRows(prefix, "star_level_config.json", starLevelConfigMap, [](TemplateRow& row, StarLevelConfig& config) {
        config.level = row.integer("Level");
        config.effectInc = row.integer("EffectInc");
        return config.level;
    });
}

void GeneralData2::parseGeneralFateConfig(const std::string& prefix)
{
    readTableRows(prefix, "yuanfen_config.json", fateConfigMap, [](TemplateRow& row, GeneralFateConfig& fate) {
        fate.id = row.integer("Id");
        fate.name = row.text("Name");
        fate.desc = row.text("Desc");
        fate.generalId = row.integer("GeneralId");
        // Elements that are not integers are dropped one by one, so a bad element shortens the
        // list of needed generals without losing the fate.
        row.forEachElement("NeedGeneralIds", [&](const rapidjson::Value& element, unsigned) {
            if (element.IsInt()) {
                fate.needGeneralIds.push_back(element.GetInt());
            }
        });
        fate.propertyType = row.integer("PropertyType");
        fate.propertyValue = row.integer("PropertyValue");
        return fate.id;
    });
}

void GeneralData2::parseGeneralAideConfig(const std::string& prefix)
{
    readTableRows(prefix, "adjutant_general_config.json", aideConfigMap, [](TemplateRow& row, GeneralAideConfig& aide) {
        aide.generalId = row.integer("GeneralId");
        for (int pos = 1; pos <= kAidePositions; ++pos) {
            GeneralAideSlot& slot = aide.slots[pos - 1];
            // The string from aideKey is a temporary that lives until the end of this statement,
            // long enough for the call that reads its c_str().
            slot.recommendId = row.integer(aideKey(pos, "RecommendId").c_str());
            slot.recommendIncRate = row.integer(aideKey(pos, "RecommendIncRate").c_str());
            slot.incPropertyType = row.integer(aideKey(pos, "IncPropertyType").c_str());
            slot.defaultIncRate = row.integer(aideKey(pos, "DefaultIncRate").c_str());
        }
        return aide.generalId;
    });
}

const pb::GeneralTemplateDef2* GeneralData2::getGeneralTemplate(int templateId) const
{
    auto found = generalTemplateMap.find(templateId);
    return found == generalTemplateMap.end() ? nullptr : &found->second;
}

std::vector<const pb::GeneralTemplateDef2*> GeneralData2::getGeneralTemplateList() const
{
    std::vector<const pb::GeneralTemplateDef2*> list;
    // The map is ordered by id, so starting at the lower bound leaves out the smaller ids without
    // testing each entry.
    for (auto it = generalTemplateMap.lower_bound(kFirstGeneralTemplateId); it != generalTemplateMap.end(); ++it) {
        list.push_back(&it->second);
    }
    return list;
}

const pb::GeneralTemplateDef2* GeneralData2::getGeneralTemplateByCardTemplateId(int goodsTemplateId) const
{
    // A linear search in ascending id, so the lowest template id wins if two templates name the
    // same goods. It builds the whole list on each call.
    for (const pb::GeneralTemplateDef2* general : getGeneralTemplateList()) {
        if (general->activategoodstemplateid() == goodsTemplateId) {
            return general;
        }
    }
    return nullptr;
}

int GeneralData2::getGeneralLevelNeedExp(int level) const
{
    auto found = levelNeedExpMap.find(level);
    return found == levelNeedExpMap.end() ? 0 : found->second;
}

const StarLevelConfig* GeneralData2::getStarLevelConfig(int starLevel) const
{
    auto found = starLevelConfigMap.find(starLevel);
    return found == starLevelConfigMap.end() ? nullptr : &found->second;
}

int GeneralData2::getStarLevelEffectInc(int starLevel) const
{
    const StarLevelConfig* config = getStarLevelConfig(starLevel);
    // As a percentage, 100 leaves the growth unchanged, so an unknown star level acts as a neutral
    // factor.
    return config ? config->effectInc : 100;
}

std::vector<const GeneralFateConfig*> GeneralData2::getGeneralFateVecByGeneralId(int templateId) const
{
    std::vector<const GeneralFateConfig*> fates;
    for (const auto& [id, fate] : fateConfigMap) {
        if (fate.generalId == templateId) {
            fates.push_back(&fate);
        }
    }
    return fates;
}

std::vector<int> GeneralData2::getGeneralIdByFate(int templateId) const
{
    std::vector<int> owners;
    for (const auto& [id, fate] : fateConfigMap) {
        for (int needed : fate.needGeneralIds) {
            if (needed == templateId) {
                // A general is not reported as the owner of its own fate. With fates {owner 1001,
                // needs 1002 and 1003} and {owner 1001, needs 1002}, asking for 1002 gives 1001
                // twice.
                if (fate.generalId != templateId) {
                    owners.push_back(fate.generalId);
                }
                // Stops after the first match, so a fate that lists the general twice still counts
                // once.
                break;
            }
        }
    }
    return owners;
}

const GeneralAideConfig* GeneralData2::getGeneralAideVecByGeneralId(int templateId) const
{
    auto found = aideConfigMap.find(templateId);
    return found == aideConfigMap.end() ? nullptr : &found->second;
}

GeneralAidePosConfig GeneralData2::getGeneralAideConfig2(int templateId, int pos) const
{
    GeneralAidePosConfig config;
    const GeneralAideConfig* aide = getGeneralAideVecByGeneralId(templateId);
    if (!aide) {
        return config;
    }
    // Set before the range check, so the caller can tell a known general with a bad position from
    // a general without a row.
    config.generalId = templateId;
    if (pos >= 1 && pos <= kAidePositions) {
        const GeneralAideSlot& slot = aide->slots[pos - 1];
        config.recommendIncRate = slot.recommendIncRate;
        config.incPropertyType = slot.incPropertyType;
        config.recommendId = slot.recommendId;
        config.defaultIncRate = slot.defaultIncRate;
    }
    return config;
}

bool GeneralData2::isExistAide(int templateId, int pos) const
{
    // A recommendId of 0 covers three cases alike: no aide row for the general, a position outside
    // 1 to 5, and a row that gives 0 there.
    return getGeneralAideConfig2(templateId, pos).recommendId != 0;
}

bool GeneralData2::addCharacterGeneral(const pb::CharacterGeneralDef2& record)
{
    // operator[] creates an empty entry for a new id, which is filled right below. The loops over
    // this map dereference each entry unchecked, so no null pointer may be left in it.
    auto& stored = characterGeneralMap[record.generalid()];
    if (stored) {
        return false;
    }
    stored = std::make_unique<pb::CharacterGeneralDef2>(record);
    return true;
}

pb::CharacterGeneralDef2* GeneralData2::getCharacterGeneral(const std::string& generalId) const
{
    const auto found = characterGeneralMap.find(generalId);
    return found == characterGeneralMap.end() ? nullptr : found->second.get();
}

pb::CharacterGeneralDef2* GeneralData2::getCharacterGeneral(int templateId) const
{
    for (const auto& [id, general] : characterGeneralMap) {
        if (general->templateid() == templateId) {
            return general.get();
        }
    }
    return nullptr;
}

std::vector<pb::CharacterGeneralDef2*> GeneralData2::getCharacterGeneralList() const
{
    std::vector<pb::CharacterGeneralDef2*> list;
    for (const auto& [id, general] : characterGeneralMap) {
        list.push_back(general.get());
    }
    return list;
}

int GeneralData2::getGeneralLevelByExp(int exp) const
{
    if (exp == 0) {
        return 0;
    }
    for (int level = 2; level <= kTopGeneralLevel; ++level) {
        // Here each NeedExp is a total to reach, not a cost to pay. With 100 for level 2 and 250
        // for level 3, a total of 99 gives 1, and 180 gives 2.
        const int lo = getGeneralLevelNeedExp(level);
        const int hi = level == kTopGeneralLevel ? lo : getGeneralLevelNeedExp(level + 1);
        if (exp < lo) {
            return level - 1;
        }
        // A total equal to `lo` passes both tests and is settled on the next pass: 100 fails at
        // level 2, then 100 < 250 at level 3 returns 2.
        if (lo < exp && exp < hi) {
            return level;
        }
    }
    return kTopGeneralLevel;
}

int GeneralData2::getGeneralMaxLevelByExp(int level, int curExp, int addExp) const
{
    if (level >= kTopGeneralLevel) {
        return kTopGeneralLevel;
    }
    // Summed in 64 bits, so two large int values cannot overflow. Unlike in getGeneralLevelByExp,
    // each level's need is then paid off in turn: level 3 with 50 + 200 and needs of 100 and 150
    // leaves 150, then 0, which gives level 5.
    int64_t rem = int64_t(curExp) + addExp;
    for (int next = level + 1; next <= kTopGeneralLevel; ++next) {
        rem -= getGeneralLevelNeedExp(next);
        if (rem < 0) {
            return next - 1;
        }
        // Nothing is left to spend, so stop here; going on would let a following level without a
        // row, whose need is 0, be passed for free.
        if (rem == 0) {
            return next;
        }
    }
    return kTopGeneralLevel;
}

float GeneralData2::getGeneralLevelProgressByAddExp(int level, int curExp, int addExp) const
{
    if (level >= kTopGeneralLevel) {
        return 1.0f;
    }
    int64_t rem = int64_t(curExp) + addExp;
    for (int next = level + 1; next <= kTopGeneralLevel; ++next) {
        const int need = getGeneralLevelNeedExp(next);
        // An exact fill counts as a full bar, not as an empty bar of the next level. With needs of
        // 100 and 150, a sum of 180 leaves 80 and gives 80 / 150, about 0.53.
        if (rem <= need) {
            // A level without a row needs nothing: its bar is full.
            return need > 0 ? static_cast<float>(rem) / static_cast<float>(need) : 1.0f;
        }
        rem -= need;
    }
    return 1.0f;
}

int GeneralData2::getGeneralLevelNeedPropCount(int level, int expPerProp, int curExp) const
{
    // Guards the division below against zero and negative values.
    VL_RETURN_IF(expPerProp <= 0, 0, "a prop of %d experience fills no level", expPerProp);
    // The need comes from the row of `level` itself, not of level + 1. With a need of 1000, 250
    // held and 200 per prop, 750 / 200 = 3.75 rounds up to 4. Experience above the need gives zero
    // or a negative count.
    const float missing = static_cast<float>(getGeneralLevelNeedExp(level)) - static_cast<float>(curExp);
    return static_cast<int>(std::ceil(missing / static_cast<float>(expPerProp)));
}

bool GeneralData2::isGeneralArriveLevelLimitByCharacterLevel(int curExp, int level) const
{
    // Both conditions must hold exactly: if the next level needs 500, only 499 passes, and only at
    // the character's own level.
    return level == PlayerInfoData::getInstance()->getCharDef().level() &&
           curExp == getGeneralLevelNeedExp(level + 1) - 1;
}

void GeneralData2::setGeneralActivatioinInfo(int templateId, bool isFirstTime)
{
    activationInfos.push_back({templateId, isFirstTime});
}

bool GeneralData2::isGeneralFirstTimeActivation(int templateId) const
{
    // The oldest record of a template answers. Records are appended without a check for
    // duplicates, so call clearGeneralActivationInfo before storing a new batch, or an earlier one
    // keeps answering.
    for (const GeneralActivationInfo& info : activationInfos) {
        if (info.templateId == templateId) {
            return info.isFirstTime;
        }
    }
    return false;
}

bool GeneralData2::isGeneralJoinBattle(const std::string& generalId) const
{
    const pb::BattleFormationConfigDef* config = CharacterData::getInstance()->getBattleFormationConfig(1);
    if (!config) {
        return false;
    }
    const auto ids = warGenerals(*config);
    return std::any_of(ids.begin(), ids.end(), [&](const std::string* id) { return *id == generalId; });
}

bool GeneralData2::isGeneralJoinBattle(int templateId) const
{
    const pb::BattleFormationConfigDef* config = CharacterData::getInstance()->getBattleFormationConfig(1);
    if (!config) {
        return false;
    }
    for (const std::string* id : warGenerals(*config)) {
        // An id that is empty or not among the player's generals finds no record and is skipped.
        // Going from slot to record also catches a second general of the same template, which a
        // lookup by template would miss.
        const pb::CharacterGeneralDef2* general = getCharacterGeneral(*id);
        if (general && general->templateid() == templateId) {
            return true;
        }
    }
    return false;
}

std::vector<const GeneralFateConfig*> GeneralData2::getActivatedGeneralFateVecByGeneralId(int templateId) const
{
    std::vector<const GeneralFateConfig*> active;
    for (const GeneralFateConfig* fate : getGeneralFateVecByGeneralId(templateId)) {
        const auto owned = [this](int needed) { return getCharacterGeneral(needed) != nullptr; };
        // all_of is true for an empty list, so a fate without needed generals counts as active.
        if (std::all_of(fate->needGeneralIds.begin(), fate->needGeneralIds.end(), owned)) {
            active.push_back(fate);
        }
    }
    return active;
}

bool GeneralData2::isAide(const std::string& generalId) const
{
    if (positionOf(PlayerInfoData::getInstance()->getCharDef(), generalId) != 0) {
        return true;
    }
    for (const auto& [id, general] : characterGeneralMap) {
        // The general's own record is skipped: only service to somebody else counts.
        if (id != generalId && positionOf(*general, generalId) != 0) {
            return true;
        }
    }
    return false;
}

int GeneralData2::getAidePos(const std::string& ownerId, const std::string& aideId) const
{
    if (ownerId.empty()) {
        return positionOf(PlayerInfoData::getInstance()->getCharDef(), aideId);
    }
    const pb::CharacterGeneralDef2* owner = getCharacterGeneral(ownerId);
    return owner ? positionOf(*owner, aideId) : 0;
}

int GeneralData2::getGeneralTempId(int templateId) const
{
    // Only the first held general of the template, in id order, is looked up as an aide.
    const pb::CharacterGeneralDef2* aide = getCharacterGeneral(templateId);
    if (!aide) {
        return 0;
    }
    for (const auto& [id, general] : characterGeneralMap) {
        if (positionOf(*general, aide->generalid()) != 0) {
            return general->templateid();
        }
    }
    // Other generals are asked first and the character last; 1 cannot be confused with a listed
    // general, whose template id is at least 1000.
    return positionOf(PlayerInfoData::getInstance()->getCharDef(), aide->generalid()) != 0 ? 1 : 0;
}
