// The guide's condition keys: each tests the model as it is now, or the
// event's value. An unknown key passes (it acts only through the event
// gate of validateConditions); a malformed number reads as 0 and a
// two-part value of another count of pieces passes.
#include "view/guide/RookieGuide.h"

#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/ManufactureData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "model/data/SoldierData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/EquipProxy.h"
#include "model/proxy/PVEProxy.h"
#include "platform/VLCommon.h"
#include "utils/StringUtils.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <unordered_map>

namespace {

int number(const std::string& text)
{
    return std::atoi(text.c_str());
}

// The pieces between separators: a separator at the very start or end is no split point, two in a row
// give an empty piece; none for "".
std::vector<std::string> pieces(const std::string& text, char separator)
{
    std::vector<std::string> out;
    StringUtils::StringSplit(text, separator, out);
    return out;
}

// Tests the two numbers of "a,b" (or "a|b"); a value of another count of pieces passes untested.
bool twoPart(const std::string& value, char separator, const std::function<bool(int, int)>& test)
{
    const std::vector<std::string> parts = pieces(value, separator);
    return parts.size() != 2 || test(number(parts[0]), number(parts[1]));
}

std::vector<int> numbers(const std::string& value)
{
    std::vector<int> out;
    for (const std::string& piece : pieces(value, ',')) {
        out.push_back(number(piece));
    }
    return out;
}

// The boy's template for a boy, the girl's for a girl; false for any other gender.
bool templateForGender(int boy, int girl, int& templateId)
{
    switch (PlayerInfoData::getInstance()->getCharDef().gender()) {
    case pb::BOY:
        templateId = boy;
        return true;
    case pb::GIRL:
        templateId = girl;
        return true;
    default:
        return false;
    }
}

// Whether the gender's template of "boy|girl" is worn (`worn` true) or not; any other gender passes.
bool dressTest(const std::string& value, bool worn)
{
    return twoPart(value, '|', [worn](int boy, int girl) {
        int templateId = 0;
        return !templateForGender(boy, girl, templateId) ||
               ManufactureData::getInstance()->isSpecifiedCategoryFahionEquipped(templateId) == worn;
    });
}

std::vector<pb::CharacterGoodsItemDef*> goodsOfSecondType(int type)
{
    return GoodsData::getInstance()->getCharacterGoodsBySecondType(static_cast<pb::SecondTypeDef>(type), true);
}

bool ownsEveryListedGoods(const std::string& value)
{
    if (value.empty()) {
        return true;
    }
    const std::vector<int> types = numbers(value);
    return std::all_of(types.begin(), types.end(), [](int type) { return !goodsOfSecondType(type).empty(); });
}

bool ownsEveryListedSoldier(const std::string& value)
{
    if (value.empty()) {
        return true;
    }
    const std::vector<int> listed = numbers(value);
    std::vector<int> unmatched = listed;
    for (const pb::CharacterSoldierDef* soldier : SoldierData::getInstance()->getCharacterSoldiers()) {
        auto found = std::find(unmatched.begin(), unmatched.end(), soldier->templateid());
        if (found != unmatched.end()) {
            unmatched.erase(found);  // each soldier counts once
        }
    }
    return unmatched.empty();
}

bool hasSameTemplateCount(int secondType, int count)
{
    for (const pb::CharacterGoodsItemDef* item : goodsOfSecondType(secondType)) {
        if (GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(item->templateid(), true) >= count) {
            return true;
        }
    }
    return false;
}

bool ownsTwoOfOneFashionKind()
{
    for (const pb::GoodsSecondType& type :
         GoodsData::getInstance()->getGoodsSecondTypesByFirstType(pb::FirstType_FirstTypeDef_FASHION)) {
        if (goodsOfSecondType(type.secondtypeid()).size() >= 2) {
            return true;
        }
    }
    return false;
}

bool wearsAnyFashion()
{
    const ManufactureData* fashion = ManufactureData::getInstance();
    for (const pb::CharacterGoodsItemDef* item : fashion->getCanStrengthenFashions()) {
        if (fashion->isFashionEquipped(item)) {
            return true;
        }
    }
    return false;
}

// Whether every equipment of the role (0: the leader) is strengthened to the level.
bool allStrengthenedTo(int role, int level, bool logged, const char* key)
{
    for (const pb::CharacterEquipDef* equip : EquipProxy::getInstance()->getRoleAllEquipInfo(role)) {
        if (logged) {
            vela::VLLog("%s---->generalTemplateId:%d strengthenLevel:%d", key, role, equip->strengthenlevel());
        }
        if (equip->strengthenlevel() < level) {
            return false;
        }
    }
    return true;
}

// "general,level": a general not owned passes; owned, it must wear something and all of it at the level.
bool generalStrengthened(const std::string& value, bool negated)
{
    return twoPart(value, ',', [negated](int general, int level) {
        if (!GeneralData2::getInstance()->getCharacterGeneral(general)) {
            return true;
        }
        const char* key =
            negated ? "!IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL" : "IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL";
        const bool wears = !EquipProxy::getInstance()->getRoleAllEquipInfo(general).empty();
        const bool all = wears && allStrengthenedTo(general, level, true, key);
        return negated ? !all : all;
    });
}

// "role,skill": whether the leader (0) knows the skill, or the general's skill is it, is `wanted`. A
// general not owned fails either way.
bool roleSkillTest(const std::string& value, bool wanted)
{
    return twoPart(value, ',', [wanted](int role, int skill) {
        if (role == 0) {
            const auto& skills = PlayerInfoData::getInstance()->getCharDef().skills();
            return (std::find(skills.begin(), skills.end(), skill) != skills.end()) == wanted;
        }
        const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(role);
        return general && (general->skillid() == skill) == wanted;
    });
}

// "boy|girl": whether the worn fashion of the gender's template has reached a quality band of 1 (green)
// is `wanted`. Nothing of the template worn, no record of it or another gender fails either way.
bool greenQualityTest(const std::string& value, bool wanted)
{
    return twoPart(value, '|', [wanted](int boy, int girl) {
        int templateId = 0;
        if (!templateForGender(boy, girl, templateId)) {
            return false;
        }
        const pb::CharacterGoodsItemDef* worn =
            ManufactureData::getInstance()->getEquippedFashionByTemplateId(templateId);
        const pb::CharacterEquipDef* equip = worn ? EquipProxy::getInstance()->getEquipInfo(worn->itemid()) : nullptr;
        return equip && (PlayerInfoData::getInstance()->getCharacterQuality(equip->quality()) >= 1) == wanted;
    });
}

// "general,level": whether the owned general's level is at least the level is `wanted`. A general not
// owned fails either way.
bool generalLevelTest(const std::string& value, bool wanted)
{
    return twoPart(value, ',', [wanted](int general, int level) {
        const pb::CharacterGeneralDef2* owned = GeneralData2::getInstance()->getCharacterGeneral(general);
        return owned && (owned->level() >= level) == wanted;
    });
}

// "chapter,section" against the highest passed chapter and that chapter's highest passed section.
bool pveProgress(const std::string& value, const std::function<bool(int, int, int, int)>& test)
{
    return twoPart(value, ',', [&test](int chapter, int section) {
        const PVEData* pve = PVEData::getInstance();
        return test(pve->getPassedMaxChapter(), pve->getPassedMaxSectionByChapter(chapter), chapter, section);
    });
}

// The test of each condition key but the two that read the guide's own state, on the condition's value and the
// event's.
using Text = std::string;
using Test = std::function<bool(const Text& value, const Text& event)>;
const std::unordered_map<std::string, Test> kTests = {
    {"CHECK_GUIDE_CONDITION_WITH_KEYWORD", [](const Text& v, const Text& e) { return e == v; }},
    {"OWN_SOLDIER_COUNT",
     [](const Text& v, const Text&) { return SoldierData::getInstance()->getCharacterSoldierCount() >= number(v); }},
    {"STAR_SHOP_LEVEL_ABOVE",
     [](const Text& v, const Text&) { return PVEProxy::getInstance()->getStarShopLevel() > number(v); }},
    {"CHARACTER_LEVEL",
     [](const Text& v, const Text& e) {
         const int level = e.empty() ? PlayerInfoData::getInstance()->getCharDef().level() : number(e);
         return level >= number(v);
     }},
    {"CHARACTER_GOODS", [](const Text& v, const Text&) { return ownsEveryListedGoods(v); }},
    {"CHARACTER_SOLDIER", [](const Text& v, const Text&) { return ownsEveryListedSoldier(v); }},
    {"PVE_CHAPTER_SECTION",
     [](const Text& v, const Text&) {
         return pveProgress(v, [](int passed, int passedSection, int chapter, int section) {
             return passed >= chapter && passedSection >= section;
         });
     }},
    {"WIN_PVE_CHAPTER_SECTION",
     [](const Text& v, const Text&) {
         return pveProgress(v, [](int passed, int passedSection, int chapter, int section) {
             return passed == chapter && passedSection == section;
         });
     }},
    {"!WIN_PVE_CHAPTER_SECTION",
     [](const Text& v, const Text&) {
         return pveProgress(v, [](int passed, int passedSection, int chapter, int section) {
             return passed != chapter && passedSection != section;
         });
     }},
    {"OWN_FIRST_TYPE_GOODS_COUNT",
     [](const Text& v, const Text&) {
         return twoPart(v, ',', [](int type, int count) {
             return static_cast<int>(
                        GoodsData::getInstance()
                            ->getCharacterGoodsByFirstType(static_cast<pb::FirstType_FirstTypeDef>(type), true)
                            .size()) >= count;
         });
     }},
    {"OWN_SECOND_TYPE_GOODS_COUNT",
     [](const Text& v, const Text&) {
         return twoPart(v, ',',
                        [](int type, int count) { return static_cast<int>(goodsOfSecondType(type).size()) >= count; });
     }},
    {"OWN_SECOND_TYPE_GOODS_COUNT_WITH_SAME_TEMPLATE",
     [](const Text& v, const Text&) { return twoPart(v, ',', hasSameTemplateCount); }},
    {"OWN_TWO_SAME_CATEGORY_FASHION", [](const Text&, const Text&) { return ownsTwoOfOneFashionKind(); }},
    {"VIEW_SHOWED", [](const Text& v, const Text& e) { return e == v; }},
    {"VIEW_HID", [](const Text& v, const Text& e) { return e == v; }},
    {"IS_PREVIOUS_GUIDE_STEP_COMPLETED",
     [](const Text&, const Text&) {
         const RookieGuideData* data = RookieGuideData::getInstance();
         return data->isGuidePassed(data->getCurrentGuideProgress());
     }},
    {"IS_IN_PVE_CHAPTER",
     [](const Text& v, const Text&) { return PVEData::getInstance()->currentChapter() == number(v); }},
    {"IS_DRESS_ANY_FASHION", [](const Text&, const Text&) { return wearsAnyFashion(); }},
    {"IS_GENERAL_JOIN_BATTLE",
     [](const Text& v, const Text&) { return GeneralData2::getInstance()->isGeneralJoinBattle(number(v)); }},
    {"!IS_GENERAL_JOIN_BATTLE",
     [](const Text& v, const Text&) { return !GeneralData2::getInstance()->isGeneralJoinBattle(number(v)); }},
    {"IS_OWN_GENERAL",
     [](const Text& v, const Text&) { return GeneralData2::getInstance()->getCharacterGeneral(number(v)) != nullptr; }},
    {"IS_DRESS_FASHION", [](const Text& v, const Text&) { return dressTest(v, true); }},
    {"!IS_DRESS_FASHION", [](const Text& v, const Text&) { return dressTest(v, false); }},
    {"IS_CHARACTER_ALL_EQUIP_STRENGTHEN_TO_LEVEL",
     [](const Text& v, const Text&) { return allStrengthenedTo(0, number(v), false, ""); }},
    {"!IS_CHARACTER_ALL_EQUIP_STRENGTHEN_TO_LEVEL",
     [](const Text& v, const Text&) { return !allStrengthenedTo(0, number(v), false, ""); }},
    {"IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL",
     [](const Text& v, const Text&) { return generalStrengthened(v, false); }},
    {"!IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL",
     [](const Text& v, const Text&) { return generalStrengthened(v, true); }},
    {"IS_ROLE_SKILL_ARRIVE_LEVEL", [](const Text& v, const Text&) { return roleSkillTest(v, true); }},
    {"!IS_ROLE_SKILL_ARRIVE_LEVEL", [](const Text& v, const Text&) { return roleSkillTest(v, false); }},
    {"IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY", [](const Text& v, const Text&) { return greenQualityTest(v, true); }},
    {"!IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY", [](const Text& v, const Text&) { return greenQualityTest(v, false); }},
    {"IS_GENERAL_ARRIVE_LEVEL", [](const Text& v, const Text&) { return generalLevelTest(v, true); }},
    {"!IS_GENERAL_ARRIVE_LEVEL", [](const Text& v, const Text&) { return generalLevelTest(v, false); }},
    {"HAVE_GENERAL_CAN_ACTIVATION",
     [](const Text&, const Text&) { return AlertProxy::getInstance()->isAllActivateGeneral(); }},
    {"HAVE_SOLDIER_CAN_JOIN_BATTLE",
     [](const Text&, const Text&) { return CharacterProxy::getInstance()->getCanJoinBattleSoldierCount() != 0; }},
    {"ACTIVATE_MODULE", [](const Text& v, const Text& e) { return e == v; }},
    {"SWITCH_CHILD_TAB", [](const Text& v, const Text& e) { return e == v; }},
};

}  // namespace

bool RookieGuide::validateCondition(const std::string& key, const std::string& value,
                                    const std::string& eventValue) const
{
    // The two that read the guide's own state.
    if (key == "IS_IN_HALL") {
        return inHall;
    }
    if (key == "IS_VIEW_SHOWING") {
        return isSpecifiedViewShowing(value);
    }
    const auto test = kTests.find(key);
    return test == kTests.end() || test->second(value, eventValue);
}
