/*
 * Loads four equipment tables and answers lookups on them, and also resolves worn items and inlaid
 * gems through the player, goods and general models. Each table goes through readTableRows with a
 * callback that fills one value from a row and returns the key it is stored under. The parse
 * methods must run before the lookups can find anything. Lookups of gold, levels and quality
 * increments return a default for a missing row, so callers cannot tell that from a row holding
 * the same value.
 */
#include "model/data/EquipData.h"

#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/ModelLookups.h"
#include "model/data/PlayerInfoData.h"
#include "model/templates/NamedColumns.h"
#include "model/templates/TableFile.h"
#include "model/templates/TemplateRow.h"
#include "platform/VLCommon.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kQualitySteps = 16;
// Limits how many entries of an equip's gem list are looked at, not which positions they may name.
constexpr int kSearchedGemCells = 5;

// The column of each quality step's goods and the list it fills, from 1 up.
struct QualityStep {
    const char* key;
    // Pointer to the protobuf add method that appends an empty entry to this step's list and
    // returns it for filling.
    pb::EquipTemplateDef::UpgradeNeedGoods* (pb::EquipTemplateDef::*add)();
};

// The order matters: step n is read from index n - 1, so step 1 is the first row and step 16 the
// last.
constexpr QualityStep kQualityStepGoods[] = {
    {"Quality1NeedGoodsList", &pb::EquipTemplateDef::add_quality1needgoodslist},
    {"Quality2NeedGoodsList", &pb::EquipTemplateDef::add_quality2needgoodslist},
    {"Quality3NeedGoodsList", &pb::EquipTemplateDef::add_quality3needgoodslist},
    {"Quality4NeedGoodsList", &pb::EquipTemplateDef::add_quality4needgoodslist},
    {"Quality5NeedGoodsList", &pb::EquipTemplateDef::add_quality5needgoodslist},
    {"Quality6NeedGoodsList", &pb::EquipTemplateDef::add_quality6needgoodslist},
    {"Quality7NeedGoodsList", &pb::EquipTemplateDef::add_quality7needgoodslist},
    {"Quality8NeedGoodsList", &pb::EquipTemplateDef::add_quality8needgoodslist},
    {"Quality9NeedGoodsList", &pb::EquipTemplateDef::add_quality9needgoodslist},
    {"Quality10NeedGoodsList", &pb::EquipTemplateDef::add_quality10needgoodslist},
    {"Quality11NeedGoodsList", &pb::EquipTemplateDef::add_quality11needgoodslist},
    {"Quality12NeedGoodsList", &pb::EquipTemplateDef::add_quality12needgoodslist},
    {"Quality13NeedGoodsList", &pb::EquipTemplateDef::add_quality13needgoodslist},
    {"Quality14NeedGoodsList", &pb::EquipTemplateDef::add_quality14needgoodslist},
    {"Quality15NeedGoodsList", &pb::EquipTemplateDef::add_quality15needgoodslist},
    {"Quality16NeedGoodsList", &pb::EquipTemplateDef::add_quality16needgoodslist},
};
// Checks the number of rows only; their order has to be kept by hand.
static_assert(std::size(kQualityStepGoods) == kQualitySteps, "a list for every quality step");

// Appends to the list of step n without clearing it, so filling the same template twice would
// double its goods. A step outside 1 to 16 adds nothing.
void fillNeedGoods(TemplateRow& row, const char* key, pb::EquipTemplateDef& def, int n)
{
    if (n < 1 || n > kQualitySteps) {
        return;
    }
    const QualityStep& step = kQualityStepGoods[n - 1];
    row.forEachPair(key, [&](int32_t templateId, int32_t count) {
        pb::EquipTemplateDef::UpgradeNeedGoods* goods = (def.*step.add)();
        goods->set_templateid(templateId);
        goods->set_count(count);
    });
}

void fillEquipTemplate(TemplateRow& row, pb::EquipTemplateDef& def)
{
    fillNamedColumns(row, def);
    row.forEachElement("InlayGemList", [&](const rapidjson::Value& element, unsigned index) {
        // A rejected element leaves no gap in the list: if the second of three is no int32, the
        // third gem ends up at index 1.
        if (element.IsInt()) {
            def.add_needinlaygemlist(element.GetInt());
        } else {
            row.dropElement("InlayGemList", index, "no int32");
        }
    });
    for (int n = 1; n <= kQualitySteps; ++n) {
        fillNeedGoods(row, kQualityStepGoods[n - 1].key, def, n);
    }
}

}  // namespace

void EquipData::parseJsonData(const std::string& prefix)
{
    // Each call fills a container of its own and reads none of the others, so their order is free.
    parseEquipTemplate(prefix);
    parseEquipQualityConfig(prefix);
    parseEquipStrengthenLevelConfig(prefix);
    parseEquipInlayGemConfig(prefix);
}

void EquipData::parseEquipTemplate(const std::string& prefix)
{
    readTableRows(prefix, "equip_template.json", equipTemplates, [](TemplateRow& row, pb::EquipTemplateDef& def) {
        fillEquipTemplate(row, def);
        // Read after the fill, because the id is itself one of the filled fields.
        return def.equipid();
    });
}

void EquipData::parseEquipQualityConfig(const std::string& prefix)
{
    readTableRows(prefix, "equip_quality_config.json", qualityConfigs,
                  [](TemplateRow& row, EquipQualityConfig& config) {
                      config.quality = row.integer("Quality");
                      config.needStrengthenLevel = row.integer("NeedStrengthenLevel");
                      config.inc = row.integer("Inc");
                      return config.quality;
                  });
}

void EquipData::parseEquipStrengthenLevelConfig(const std::string& prefix)
{
    readTableRows(prefix, "equip_strengthen_level_config.json", strengthenNeedGold, [](TemplateRow& row, int& gold) {
        // The map holds the bare cost, keyed by the strengthen level returned below.
        gold = row.integer("NeedGold");
        return row.integer("StrengthenLevel");
    });
}

void EquipData::parseEquipInlayGemConfig(const std::string& prefix)
{
    readTableRows(prefix, "equip_inlay_gem_config.json", inlayPosOpenLevel, [](TemplateRow& row, int& level) {
        level = row.integer("OpenNeedStrengthenLevel");
        return row.integer("Pos");
    });
}

void EquipData::parseAddEquipQualityNeedGoods(const rapidjson::Value& row, const std::string& key,
                                              pb::EquipTemplateDef* def, int n)
{
    VL_RETURN_IF(!def, , "no template");
    // Wraps the raw JSON row so that it goes through the same fillNeedGoods as the table load. The
    // column name becomes part of the row's label.
    TemplateRow cells("equip_template.json " + key, row);
    fillNeedGoods(cells, key.c_str(), *def, n);
}

pb::EquipTemplateDef* EquipData::getEquipTemplate(int equipId)
{
    return equipTemplates.find(equipId);
}

int EquipData::getEquipStrengthNeedGold(int level) const
{
    auto found = strengthenNeedGold.find(level);
    return found == strengthenNeedGold.end() ? 0 : found->second;
}

int EquipData::getEquipInlayPosOpenStrengthenLevel(int pos) const
{
    auto found = inlayPosOpenLevel.find(pos);
    // A position without a row gives 0, which isEquipGemCellOpened takes as open from strengthen
    // level 0.
    return found == inlayPosOpenLevel.end() ? 0 : found->second;
}

int EquipData::getEquipQualityInc(int quality) const
{
    auto found = qualityConfigs.find(quality);
    // A quality without a row gives 100, not 0 as the other number lookups do.
    return found == qualityConfigs.end() ? 100 : found->second.inc;
}

// Worked out from the quality alone, without consulting the loaded quality table. Outside 1 to 15
// the answer is 0.
int EquipData::getNeedStrengthenLevel(int quality)
{
    if (quality < 1 || quality > 15) {
        return 0;
    }
    // Integer division pairs the qualities: 1 and 2 give 5, 3 and 4 give 10, and 15 gives 16 / 2 *
    // 5 = 40.
    return (quality + 1) / 2 * 5;
}

const google::protobuf::RepeatedPtrField<pb::EquipTemplateDef_UpgradeNeedGoods>& EquipData::qualityNeedGoods(
    const pb::EquipTemplateDef& equip, int quality)
{
    using NeedList =
        const google::protobuf::RepeatedPtrField<pb::EquipTemplateDef_UpgradeNeedGoods>& (pb::EquipTemplateDef::*)()
            const;
    // Indexed from 0, unlike the steps above: quality 0 selects the quality 1 list and 15 the
    // quality 16 list. The index is not checked, so callers must pass 0 to 15.
    static const NeedList lists[16] = {
        &pb::EquipTemplateDef::quality1needgoodslist,  &pb::EquipTemplateDef::quality2needgoodslist,
        &pb::EquipTemplateDef::quality3needgoodslist,  &pb::EquipTemplateDef::quality4needgoodslist,
        &pb::EquipTemplateDef::quality5needgoodslist,  &pb::EquipTemplateDef::quality6needgoodslist,
        &pb::EquipTemplateDef::quality7needgoodslist,  &pb::EquipTemplateDef::quality8needgoodslist,
        &pb::EquipTemplateDef::quality9needgoodslist,  &pb::EquipTemplateDef::quality10needgoodslist,
        &pb::EquipTemplateDef::quality11needgoodslist, &pb::EquipTemplateDef::quality12needgoodslist,
        &pb::EquipTemplateDef::quality13needgoodslist, &pb::EquipTemplateDef::quality14needgoodslist,
        &pb::EquipTemplateDef::quality15needgoodslist, &pb::EquipTemplateDef::quality16needgoodslist};
    return (equip.*lists[quality])();
}

bool EquipData::isFashionEquipped(const std::string& itemId) const
{
    if (itemId.empty()) {
        return false;
    }
    // Compares item ids, not template ids, so another item of the same template does not count as
    // worn.
    for (const std::string& worn : getCharEquipItemIds()) {
        if (worn == itemId) {
            return true;
        }
    }
    return false;
}

bool EquipData::isEquipGemCellOpened(const pb::CharacterEquipDef* def, int index) const
{
    // Cells count from 0 and table positions from 1, so index 0 is checked against position 1. A
    // null equip has no open cell.
    return def && def->strengthenlevel() >= getEquipInlayPosOpenStrengthenLevel(index + 1);
}

pb::CharacterGoodsItemDef* EquipData::getEquipGemByPosition(const pb::CharacterEquipDef* def, int index) const
{
    if (!def) {
        return nullptr;
    }
    // The gem list need not be in position order, so entries are matched by pos. Only the first
    // five are searched; a sixth is not seen even if its position fits.
    const int cells = std::min(def->inlaygemlist_size(), kSearchedGemCells);
    for (int i = 0; i < cells; ++i) {
        const pb::CharacterEquipDef::InlayGem& gem = def->inlaygemlist(i);
        if (gem.pos() != index + 1) {
            continue;
        }
        // An entry whose item is not found does not end the search; a later entry for the same
        // position can still answer.
        if (pb::CharacterGoodsItemDef* item = GoodsData::getInstance()->getCharacterGoods(gem.itemid())) {
            return item;
        }
    }
    return nullptr;
}

// A strict comparison, lowest level first, as std::sort requires. Neither pointer may be null.
bool EquipData::sortStrengthenLevel(const pb::CharacterEquipDef* a, const pb::CharacterEquipDef* b)
{
    return a->strengthenlevel() < b->strengthenlevel();
}

std::vector<std::string> EquipData::getCharEquipItemIds() const
{
    const pb::AvatarInfo& avatar = *PlayerInfoData::getInstance()->mutableAvatarInfo();
    std::vector<std::string> ids;
    // Takes the addresses of the avatar's own strings, so only the ids of filled slots are copied.
    // Empty slots are skipped, so an index in the result does not tell the slot.
    for (const std::string* worn : {&avatar.hat(), &avatar.hair(), &avatar.facetrinket(), &avatar.faceexpression(),
                                    &avatar.clothes(), &avatar.backtrinket()}) {
        if (!worn->empty()) {
            ids.push_back(*worn);
        }
    }
    return ids;
}

std::vector<int> EquipData::getGeneralEquipIds(const std::string& generalId) const
{
    std::vector<int> ids;
    int templateId = 0;
    // A general that cannot be resolved to a template id gives an empty list without a message,
    // while a resolved id that has no template is reported below.
    if (!ModelLookups::current().generalTemplateOf(generalId, templateId)) {
        return ids;
    }
    const pb::GeneralTemplateDef2* general = GeneralData2::getInstance()->getGeneralTemplate(templateId);
    VL_RETURN_IF(!general, ids, "no template %d of general %s", templateId, generalId.c_str());
    for (int equipId : {general->clothesequipid(), general->backdecoratorequipid(), general->facedecoratorequipid(),
                        general->faceexpressionequipid(), general->headequipid(), general->hairequipid()}) {
        // Values below 1 are left out, so the list may be shorter than six and its indexes do not
        // stand for fixed slots.
        if (equipId >= 1) {
            ids.push_back(equipId);
        }
    }
    return ids;
}
