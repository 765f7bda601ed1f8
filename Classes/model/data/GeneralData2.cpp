#include "model/data/GeneralData2.h"

#include "model/templates/GeneralTemplateReader.h"
#include "model/templates/TableFile.h"
#include "model/templates/TemplateRow.h"

namespace {

constexpr int kFirstGeneralTemplateId = 1000;
constexpr int kAidePositions = 5;

// Reads the rows of one table file, each through `row`, storing the good ones.
template <typename Record, typename Fill>
void readRows(const std::string& prefix, const char* name, std::map<int, Record>& table, Fill fill)
{
    readTableFile(prefix, name, [&](const rapidjson::Value& document) {
        forEachTemplateRow(document, name, [&](TemplateRow& row) {
            Record record{};
            const int key = fill(row, record);
            if (row.good()) {
                table[key] = std::move(record);
            }
        });
    });
}

std::string aideKey(int pos, const char* column)
{
    return "Adjutant" + std::to_string(pos) + column;
}

}  // namespace

GeneralData2* GeneralData2::getInstance()
{
    static GeneralData2* instance = new GeneralData2();
    return instance;
}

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
        std::map<int32_t, pb::GeneralTemplateDef2> read;
        GeneralTemplateReader::readTemplates(document, read);
        for (auto& [id, record] : read) {
            generalTemplateMap[id] = std::move(record);
        }
    });
}

void GeneralData2::parseGeneralLevelConfig(const std::string& prefix)
{
    readRows(prefix, "general_level.json", levelNeedExpMap, [](TemplateRow& row, int& needExp) {
        needExp = row.integer("NeedExp");
        return row.integer("Level");
    });
}

void GeneralData2::parseStarLevelConfig(const std::string& prefix)
{
    readRows(prefix, "star_level_config.json", starLevelConfigMap, [](TemplateRow& row, StarLevelConfig& config) {
        config.level = row.integer("Level");
        config.effectInc = row.integer("EffectInc");
        return config.level;
    });
}

void GeneralData2::parseGeneralFateConfig(const std::string& prefix)
{
    readRows(prefix, "yuanfen_config.json", fateConfigMap, [](TemplateRow& row, GeneralFateConfig& fate) {
        fate.id = row.integer("Id");
        fate.name = row.text("Name");
        fate.desc = row.text("Desc");
        fate.generalId = row.integer("GeneralId");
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
    readRows(prefix, "adjutant_general_config.json", aideConfigMap, [](TemplateRow& row, GeneralAideConfig& aide) {
        aide.generalId = row.integer("GeneralId");
        for (int pos = 1; pos <= kAidePositions; ++pos) {
            GeneralAideSlot& slot = aide.slots[pos - 1];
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
    for (auto it = generalTemplateMap.lower_bound(kFirstGeneralTemplateId); it != generalTemplateMap.end(); ++it) {
        list.push_back(&it->second);
    }
    return list;
}

const pb::GeneralTemplateDef2* GeneralData2::getGeneralTemplateByCardTemplateId(int goodsTemplateId) const
{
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
                if (fate.generalId != templateId) {
                    owners.push_back(fate.generalId);
                }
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
    return getGeneralAideConfig2(templateId, pos).recommendId != 0;
}
