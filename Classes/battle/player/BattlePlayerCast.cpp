// A side's skill cast (an order through the relay, the cast at the agreed
// frame, the execution 1.4 s later) and what the battle scripts ask of it.
#include "battle/BattleDataManager.h"
#include "battle/BattleGlobalInfo.h"
#include "battle/BattleOrders.h"
#include "battle/BattleScriptHooks.h"
#include "battle/BattleTemplates.h"
#include "battle/SkillPresentation.h"
#include "battle/base/LinkedList.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/include/BattleDebugTest.h"
#include "battle/map/MapLayer.h"
#include "battle/player/AngerSkill.h"
#include "battle/player/BattleGeneral.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/Skill.h"
#include "battle/player/SkillCastShow.h"
#include "battle/soldier/Soldier.h"
#include "pb/battle_mode.pb.h"
#include "pb/general.pb.h"
#include "pb/skill.pb.h"

#include <algorithm>
#include <cstdio>

namespace {

// Null while no map is running, so every caller in this file tests the result before using it.
CMapLayer* battleMap()
{
    return CMapLayer::current();
}

// The format must hold exactly one %s, since one value is passed. A result over 511 characters is
// cut, not overrun, because snprintf is given the buffer's size.
std::string formatted(const char* format, const std::string& value)
{
    char text[512];
    std::snprintf(text, sizeof text, format, value.c_str());
    return text;
}

// The scripts' hook of a local cast, outside relayed battles.
void tellScriptsOfCast(const std::string& charId, const std::string& generalId, unsigned int skillId)
{
    CMapLayer* map = battleMap();
    // With no map there is no relayed battle either, so the hook runs in that case too; only a map
    // that reports a server run keeps the scripts out.
    if (map == nullptr || !map->isServerRun()) {
        BattleScriptHooks::current().luaTriggerSkill(charId, generalId, skillId);
    }
}

// The banner of a computer side's or a general's pictures, by resource;
// `shifted` for a caster that is not the local side.
void showPictureBanner(const std::string& resource, bool shifted)
{
    SkillPresentation::current().showPictureBanner(formatted("Common/%ssmall.png", resource),
                                                   formatted("Common/%sskill_name.png", resource), shifted);
}

}  // namespace

// The last part of the text names both the folder and the file: "fire/blaze" gives
// "battle/skill/fire/blaze/blaze.ExportJson" with the animation name "blaze". A text without a
// slash, the empty one included, shows nothing.
void showCastTriggerAnim(const std::string& text)
{
    const std::string::size_type slash = text.rfind('/');
    if (slash == std::string::npos) {
        return;
    }
    const std::string name = text.substr(slash + 1);
    char file[512];
    std::snprintf(file, sizeof file, "battle/skill/%s/%s.ExportJson", text.c_str(), name.c_str());
    SkillPresentation::current().showTriggerAnim(file, name);
}

// The shared start of a side's and a general's cast. The delay begins and the morale is paid
// whoever casts; what lies between is presentation and differs by side. Keep those two outside the
// isSelf branches, or the two sides of a battle would be computed by different rules.
void castAtFrame(SideSkill& cast, CBattlePlayer& side, const std::string& generalId, const std::string& resource)
{
    BattleDebugTest::ElapsedCalc& probe = BattleDebugTest::getInstance()->elapsed[BattleDebugTest::kSkillCasts];
    probe.begin();
    // From here isPending is true, so isCanTriggerSkill refuses a second cast until execute ends
    // the delay.
    cast.beginDelay();
    const pb::BattlePlayerDef& info = side.getInfo();
    if (!side.isSelf()) {
        // Another human player's cast shows no banner from here; a computer side's does, in the
        // shifted place.
        if (info.isnpc()) {
            showPictureBanner(resource, true);
        }
    } else {
        tellScriptsOfCast(info.charid(), generalId, cast.getSkillId());
        // An empty general id means the side's own skill, which shows the player's avatar; any
        // other id is a general's, shown by its resource pictures.
        if (generalId.empty()) {
            SkillPresentation::current().showAvatarBanner(info.charid(), &info.avatarinfo(), info.sex(),
                                                          cast.getPictureType());
        } else {
            showPictureBanner(resource, false);
        }
        CBattleDataManager::sharedBattleDataManager()->playSound("sound/trigger_skill.mp3");
        cast.showTriggerAnim();
    }
    side.triggerSkillConsumeMoraleValue();
    probe.ended();
}

// A dead side, a cast still waiting or morale below the cost all refuse. The definition is tested
// for null before its cost is read, so the order of the conditions matters. Passing true to
// isReady also refuses an anger skill that is still running.
bool CBattlePlayer::isCanTriggerSkill() const
{
    const BattleDef* def = CBattleDataManager::sharedBattleDataManager()->getBattleDef();
    if (dead || cast.isPending() || def == nullptr || morale < def->Conf_TriggerSkillConsumeMoraleValue) {
        return false;
    }
    return cast.isReady(true);
}

// Only sends the order: no morale is taken and no delay begins until onTriggerSkill runs. Two
// quick calls can therefore both pass this check, and the second is refused when it comes due,
// because the first has made the cast pending.
void CBattlePlayer::triggerSkill()
{
    if (!isCanTriggerSkill()) {
        return;
    }
    pb::CityOpt order;
    order.set_charid(info.charid());
    // The empty id marks the side's own skill, the same convention castAtFrame follows.
    order.set_generalid("");
    order.set_isskill(true);
    BattleOrders::current().sendCityOpt(order);
}

void CBattlePlayer::onTriggerSkill()
{
    // Asked again although triggerSkill already asked: between the order and its frame the side
    // may have died, spent its morale or begun another cast.
    if (!cast.exists() || !isCanTriggerSkill()) {
        return;
    }
    castAtFrame(cast, *this, "", info.npcheadresource());
}

// Offers a free city to the local side and sends at most one order per call: for the player first,
// otherwise for the first general in list order that is in no city and has no cooldown. Nothing
// changes here until the order is carried out, and if everybody is busy nothing is sent.
void CBattlePlayer::autoEnterCity(CCity* city)
{
    CMapLayer* map = battleMap();
    // The null test must stay first, as the other conditions call into the city. A city that
    // already has a general is left alone.
    if (city == nullptr || city->isDisableGeneralEnter() || !city->luaIsCanEnterGeneral() || city->isMasterCity() ||
        city->luaGetWarGeneral() != nullptr) {
        return;
    }
    const int mode = map != nullptr ? map->getBattleMode() : 0;
    const BattleTemplates& tables = BattleTemplates::current();
    // Automatic play enters cities for the player, except in the battles
    // against others and on a corpse level.
    const bool corpseLevel = map != nullptr && map->isCorpseLevel();
    // The excluded modes limit only this half of the decision. With m_bAutoEnterCity set, the
    // order is sent in those modes as well, unless the map's switch disables it.
    const bool byAI = mode != pb::ELITE_MATCH && mode != pb::MATCH_SPORTS && mode != pb::ROBOT_SPORTS &&
                      mode != pb::LIVE && mode != pb::RANK_SPORTS && !corpseLevel &&
                      (tables.isSendtroopsByAI() || tables.isTriggerSkillByAI());
    const bool disabled = map != nullptr && map->getSwitches().disableGeneralAutoEnterCity;
    if (!(CBattleDataManager::sharedBattleDataManager()->m_bAutoEnterCity || byAI) || !isSelf() || disabled) {
        return;
    }
    pb::CityOpt order;
    order.set_charid(info.charid());
    order.set_cityid(static_cast<int>(city->getMapCityId()));
    // No general id is set on this order, which makes it the player's own entry; the loop below
    // adds one for a general.
    if (enteredCity == nullptr && getEnterCityCooldown() == 0) {
        BattleOrders::current().sendCityOpt(order);
        return;
    }
    for (CBattleGeneral* general : warGenerals) {
        if (general->getCity() == nullptr && general->getEnterCityCooldown() == 0) {
            order.set_generalid(general->getGeneralId());
            BattleOrders::current().sendCityOpt(order);
            return;
        }
    }
}

const char* CBattlePlayer::luaGetAvatarPath() const
{
    return info.sex() == 2 ? "Common/avatar_girl.png" : "Common/avatar_boy.png";
}

CBattleGeneral* CBattlePlayer::luaGetGeneralByIndex(unsigned int index) const
{
    return index < warGenerals.size() ? warGenerals[index] : nullptr;
}

CBattleGeneral* CBattlePlayer::luaGetGeneralByTemplateId(unsigned int templateId) const
{
    for (CBattleGeneral* general : warGenerals) {
        if (static_cast<unsigned int>(general->getInfo().templateid()) == templateId) {
            return general;
        }
    }
    return nullptr;
}

CBattleGeneral* CBattlePlayer::luaGetGeneralById(const char* generalId) const
{
    for (CBattleGeneral* general : warGenerals) {
        // The null test comes before the comparison because comparing a std::string with a null
        // pointer is undefined; a null id simply finds nobody.
        if (generalId != nullptr && general->getInfo().generalid() == generalId) {
            return general;
        }
    }
    return nullptr;
}

CCity* CBattlePlayer::luaGetCityByIndex(unsigned int index) const
{
    return index < occupiedCities.size() ? occupiedCities[index] : nullptr;
}

// Walks the map's whole soldier list on each call, so the cost grows with both sides' soldiers,
// not just this side's. Without a map the count is 0.
unsigned int CBattlePlayer::luaGetWalkSoldierCount() const
{
    unsigned int count = 0;
    if (CMapLayer* map = battleMap()) {
        forEachContent<CSoldier>(map->getSoldiers(), [&](CSoldier* soldier) {
            if (soldier->getOwner() == this) {
                ++count;
            }
        });
    }
    return count;
}

unsigned int CBattlePlayer::luaGetMoraleValue() const
{
    // Negative morale reads as 0, since the unsigned result cannot hold it.
    return morale > 0 ? static_cast<unsigned int>(morale) : 0;
}

void CBattlePlayer::luaRemoveWarGeneral(int templateId)
{
    for (auto it = warGenerals.begin(); it != warGenerals.end(); ++it) {
        if ((*it)->getGeneralTemplateId() == templateId) {
            // The pointer is saved first because erase invalidates the iterator, and the return
            // follows for the same reason. Only the first general of that template goes.
            // autorelease puts off the release, so a script still holding the general in this
            // frame does not lose it at once.
            CBattleGeneral* general = *it;
            warGenerals.erase(it);
            general->autorelease();
            return;
        }
    }
}

// Builds a level 1 general from its template alone; an unknown template adds nothing.
void CBattlePlayer::luaAddWarGeneral(int templateId)
{
    const pb::GeneralTemplateDef2* generalTemplate = BattleTemplates::current().getGeneralTemplate(templateId);
    if (generalTemplate == nullptr) {
        return;
    }
    pb::BattlePlayerGeneralDef def;
    // The template id doubles as the general id: template 1203 gets the id "1203", which is what
    // luaGetGeneralById has to be given.
    def.set_generalid(std::to_string(templateId));
    def.set_templateid(templateId);
    def.set_generalname(generalTemplate->name());
    def.set_resource(generalTemplate->resource());
    def.set_skillid(generalTemplate->skillid());
    def.set_level(1);
    def.set_starlevel(1);
    def.set_suitlevel(1);
    addGeneral(def);
}

void CBattlePlayer::luaSetAttach(unsigned int property, double value)
{
    // The index is unsigned, so this one comparison covers both ends: 0 to 7 are stored, anything
    // else is dropped silently. The value replaces the old one and is not added to it.
    if (property < 8) {
        attachments[property] = value;
    }
}

void CBattlePlayer::luaSetAttachRate(unsigned int rate, double value)
{
    // Same rule as luaSetAttach, with indexes 0 to 5.
    if (rate < 6) {
        rateAttachments[rate] = value;
    }
}

// The base is 2000 per level at exactly 20, 30, 40 and 50, and 20000 at every other level, 35
// included. killedArmies acts as a percentage: level 30 with a rate of 1 and 50 killed gives 60000
// * 1 * 50 / 100 = 30000. The cast drops any fraction.
int CBattlePlayer::luaGetAwardGolds(int needLevel) const
{
    int base = 20000;
    if (needLevel == 20 || needLevel == 30 || needLevel == 40 || needLevel == 50) {
        base = needLevel * 2000;
    }
    const float rate = BattleGlobalInfo::getInstance()->getGoldAwardRate();
    return static_cast<int>(static_cast<float>(base) * rate * static_cast<float>(killedArmies) / 100.0f);
}
