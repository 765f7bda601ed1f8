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

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <unordered_map>

namespace {

int number(const std::string& text)
{
    return std::atoi(text.c_str());
}

std::vector<std::string> pieces(const std::string& text, char separator)
{
    std::vector<std::string> out;
    std::stringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, separator)) {
        out.push_back(piece);
    }
    return out;
}

// The two numbers of "a,b" (or "a|b"); false when the value has another count of pieces.
bool twoNumbers(const std::string& value, char separator, int& first, int& second)
{
    const std::vector<std::string> parts = pieces(value, separator);
    if (parts.size() != 2) {
        return false;
    }
    first = number(parts[0]);
    second = number(parts[1]);
    return true;
}

std::vector<int> numbers(const std::string& value)
{
    std::vector<int> out;
    for (const std::string& piece : pieces(value, ',')) {
        out.push_back(number(piece));
    }
    return out;
}

// The first template of "boy|girl" for a boy, the second for a girl; false for any other gender.
bool templateForGender(const std::string& value, int& templateId)
{
    int boy = 0;
    int girl = 0;
    if (!twoNumbers(value, '|', boy, girl)) {
        return false;
    }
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
    int general = 0;
    int level = 0;
    if (!twoNumbers(value, ',', general, level)) {
        return true;
    }
    if (!GeneralData2::getInstance()->getCharacterGeneral(general)) {
        return true;
    }
    const char* key =
        negated ? "!IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL" : "IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL";
    const bool wears = !EquipProxy::getInstance()->getRoleAllEquipInfo(general).empty();
    const bool all = wears && allStrengthenedTo(general, level, true, key);
    return negated ? !all : all;
}

// "role,skill": the leader (0) knows the skill, or the general's skill is it. A role not owned fails.
bool roleSkillIs(const std::string& value, bool& holds)
{
    int role = 0;
    int skill = 0;
    if (!twoNumbers(value, ',', role, skill)) {
        return false;
    }
    if (role == 0) {
        const auto& skills = PlayerInfoData::getInstance()->getCharDef().skills();
        holds = std::find(skills.begin(), skills.end(), skill) != skills.end();
        return true;
    }
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(role);
    holds = general && general->skillid() == skill;
    return general != nullptr;
}

// The quality band of the worn fashion of the gender's template; false when none is worn or it has no record.
bool wornFashionBand(const std::string& value, int& band)
{
    int templateId = 0;
    if (!templateForGender(value, templateId)) {
        return false;
    }
    const pb::CharacterGoodsItemDef* worn = ManufactureData::getInstance()->getEquippedFashionByTemplateId(templateId);
    const pb::CharacterEquipDef* equip = worn ? EquipProxy::getInstance()->getEquipInfo(worn->itemid()) : nullptr;
    if (!equip) {
        return false;
    }
    band = PlayerInfoData::getInstance()->getCharacterQuality(equip->quality());
    return true;
}

bool generalLevelAtLeast(const std::string& value, bool& holds)
{
    int general = 0;
    int level = 0;
    if (!twoNumbers(value, ',', general, level)) {
        return false;
    }
    const pb::CharacterGeneralDef2* owned = GeneralData2::getInstance()->getCharacterGeneral(general);
    holds = owned && owned->level() >= level;
    return owned != nullptr;
}

bool pveProgress(const std::string& value, const std::function<bool(int, int, int, int)>& test)
{
    int chapter = 0;
    int section = 0;
    if (!twoNumbers(value, ',', chapter, section)) {
        return true;
    }
    const PVEData* pve = PVEData::getInstance();
    const int passedChapter = pve->getPassedMaxChapter();
    return test(passedChapter, pve->getPassedMaxSectionByChapter(chapter), chapter, section);
}

bool twoPartCount(const std::string& value, const std::function<bool(int, int)>& test)
{
    int first = 0;
    int second = 0;
    return !twoNumbers(value, ',', first, second) || test(first, second);
}

}  // namespace

bool RookieGuide::validateCondition(const std::string& key, const std::string& value,
                                    const std::string& eventValue) const
{
    using Text = std::string;
    using Test = std::function<bool(const Text& value, const Text& event)>;
    static const std::unordered_map<std::string, Test> kTests = {
        {"CHECK_GUIDE_CONDITION_WITH_KEYWORD", [](const Text& v, const Text& e) { return e == v; }},
        {"OWN_SOLDIER_COUNT",
         [](const Text& v, const Text&) {
             return SoldierData::getInstance()->getCharacterSoldierCount() >= number(v);
         }},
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
             return twoPartCount(v, [](int type, int count) {
                 return static_cast<int>(
                            GoodsData::getInstance()
                                ->getCharacterGoodsByFirstType(static_cast<pb::FirstType_FirstTypeDef>(type), true)
                                .size()) >= count;
             });
         }},
        {"OWN_SECOND_TYPE_GOODS_COUNT",
         [](const Text& v, const Text&) {
             return twoPartCount(
                 v, [](int type, int count) { return static_cast<int>(goodsOfSecondType(type).size()) >= count; });
         }},
        {"OWN_SECOND_TYPE_GOODS_COUNT_WITH_SAME_TEMPLATE",
         [](const Text& v, const Text&) { return twoPartCount(v, hasSameTemplateCount); }},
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
         [](const Text& v, const Text&) {
             return GeneralData2::getInstance()->getCharacterGeneral(number(v)) != nullptr;
         }},
        {"IS_DRESS_FASHION",
         [](const Text& v, const Text&) {
             int templateId = 0;
             return !templateForGender(v, templateId) ||
                    ManufactureData::getInstance()->isSpecifiedCategoryFahionEquipped(templateId);
         }},
        {"!IS_DRESS_FASHION",
         [](const Text& v, const Text&) {
             int templateId = 0;
             return !templateForGender(v, templateId) ||
                    !ManufactureData::getInstance()->isSpecifiedCategoryFahionEquipped(templateId);
         }},
        {"IS_CHARACTER_ALL_EQUIP_STRENGTHEN_TO_LEVEL",
         [](const Text& v, const Text&) { return allStrengthenedTo(0, number(v), false, ""); }},
        {"!IS_CHARACTER_ALL_EQUIP_STRENGTHEN_TO_LEVEL",
         [](const Text& v, const Text&) { return !allStrengthenedTo(0, number(v), false, ""); }},
        {"IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL",
         [](const Text& v, const Text&) { return generalStrengthened(v, false); }},
        {"!IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL",
         [](const Text& v, const Text&) { return generalStrengthened(v, true); }},
        {"IS_ROLE_SKILL_ARRIVE_LEVEL",
         [](const Text& v, const Text&) {
             bool holds = false;
             return roleSkillIs(v, holds) && holds;
         }},
        {"!IS_ROLE_SKILL_ARRIVE_LEVEL",
         [](const Text& v, const Text&) {
             bool holds = false;
             return roleSkillIs(v, holds) && !holds;
         }},
        {"IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY",
         [](const Text& v, const Text&) {
             int band = 0;
             return wornFashionBand(v, band) && band >= 1;
         }},
        {"!IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY",
         [](const Text& v, const Text&) {
             int band = 0;
             return wornFashionBand(v, band) && band == 0;
         }},
        {"IS_GENERAL_ARRIVE_LEVEL",
         [](const Text& v, const Text&) {
             bool holds = false;
             return generalLevelAtLeast(v, holds) && holds;
         }},
        {"!IS_GENERAL_ARRIVE_LEVEL",
         [](const Text& v, const Text&) {
             bool holds = false;
             return generalLevelAtLeast(v, holds) && !holds;
         }},
        {"HAVE_GENERAL_CAN_ACTIVATION",
         [](const Text&, const Text&) { return AlertProxy::getInstance()->isAllActivateGeneral(); }},
        {"HAVE_SOLDIER_CAN_JOIN_BATTLE",
         [](const Text&, const Text&) { return CharacterProxy::getInstance()->getCanJoinBattleSoldierCount() != 0; }},
        {"ACTIVATE_MODULE", [](const Text& v, const Text& e) { return e == v; }},
        {"SWITCH_CHILD_TAB", [](const Text& v, const Text& e) { return e == v; }},
    };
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
