/*
 * Manages the player's own character as a general without an id: its attributes, stars, skills,
 * hired abilities and battle formations. Requests go to the server, and the handlers write
 * confirmed results into the shared character record or CharacterData before they post notices and
 * refresh the power values, so that listeners find the new state. Saving a formation is the
 * exception: it is stored and announced at once, with no handler for a reply. The current
 * formation's soldier and generals are a separate working copy, filled by setCurrentFormationId.
 */
#include "model/proxy/CharacterProxy.h"

#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/data/AbilityData.h"
#include "model/data/CharacterData.h"
#include "model/data/GeneralData2.h"
#include "model/data/ModelLookups.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/GeneralProxy2.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "pb/skill.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"

#include <algorithm>
#include <cmath>

namespace {

// The row of the general table that supplies the character's base values and growth.
constexpr int kCharacterTemplateId = 1;

// A confirmed change of the leader: the character's record with the attribute-change pop-up.
void refreshCharacterPower()
{
    AbilityData::getInstance()->refreshCharacterPowerDef(true, FIGHTING_REFRESH_EXCEPT_EQUIP);
}

// Called after the formation records are stored, both for a local save and for the server's list,
// so the two lists are never refreshed before the change is in place.
void refreshFormationLists()
{
    AbilityData::getInstance()->updateCommonGeneralPowerList();
    AbilityData::getInstance()->updateSportsGeneralPowerList();
}

}  // namespace

// The handlers are registered on construction, not at a login, and stay for the proxy's lifetime.
CharacterProxy::CharacterProxy()
{
    NetConnection* connection = NetConnection::getInstance();
    replies = connection->observeMessages(
        this, {
                  {pb::UPGRADE_CHARACTER_STAR_LEVEL, VL_CALLFUNCO_SELECTOR(CharacterProxy::onUpgradeStarLevel)},
                  {pb::SET_CHARACTER_WAR_SKILL, VL_CALLFUNCO_SELECTOR(CharacterProxy::onSetWarSkill)},
                  {pb::UPGRADE_CHARACTER_SKILL, VL_CALLFUNCO_SELECTOR(CharacterProxy::onUpgradeSkill)},
                  {pb::GET_HIRE_INNATE_ABILITY_INFO, VL_CALLFUNCO_SELECTOR(CharacterProxy::onGetHireInnateAbilityInfo)},
                  {pb::HIRE_INNATE_ABILITY, VL_CALLFUNCO_SELECTOR(CharacterProxy::onHireInnateAbility)},
                  {pb::REFURBISH_PLAYER_INNATE_ABILITY,
                   VL_CALLFUNCO_SELECTOR(CharacterProxy::onRefurbishPlayerInnateAbility)},
                  {pb::GET_BATTLE_FORMATION_CONFIGS, VL_CALLFUNCO_SELECTOR(CharacterProxy::onGetBattleFormationConfig)},
              });
}

// Drops what belongs to one player but keeps the subscriptions, since only the constructor makes
// them. The next getCharacterTemplate call looks the template up again.
void CharacterProxy::clearPlayerState()
{
    // The template pointer goes too: tests replace the general table.
    characterTemplate = nullptr;
    CharacterData::getInstance()->clearPlayerState();
    currentWarGeneralIds.clear();
    currentWarSoldierTemplateId = 0;
    currentFormationId = 0;
}

pb::HireInnateAbilityInfo* CharacterProxy::getCharacterHireInnateAbility(int innateAbilityId) const
{
    // The empty general id stands for the character; its hires share one store with those of the
    // generals.
    return getGeneralHireInnateAbility("", innateAbilityId);
}

std::vector<pb::HireInnateAbilityInfo*> CharacterProxy::getCharacterHireInnateAbilitys() const
{
    return getGeneralHireInnateAbilitys("");
}

pb::HireInnateAbilityInfo* CharacterProxy::getGeneralHireInnateAbility(const char* generalId, int innateAbilityId) const
{
    return CharacterData::getInstance()->getHireInnateAbility(generalId, innateAbilityId);
}

std::vector<pb::HireInnateAbilityInfo*> CharacterProxy::getGeneralHireInnateAbilitys(const char* generalId) const
{
    return CharacterData::getInstance()->getHireInnateAbilitys(generalId);
}

bool CharacterProxy::isHireInnateExpire(int64_t hireTime)
{
    return CharacterData::isHireInnateExpire(hireTime);
}

// Returns the stored record, not the one passed in, or null when there is none to store. The power
// refresh runs for the character's own hires alone; for a general's hire the caller decides, as
// onGetHireInnateAbilityInfo does with one update after its loop.
pb::HireInnateAbilityInfo* CharacterProxy::setHireInnateAbility(const pb::HireInnateAbilityInfo* info)
{
    VL_RETURN_NULL_IF(!info, "no hire record");
    pb::HireInnateAbilityInfo* stored = CharacterData::getInstance()->storeHireInnateAbility(*info);
    if (stored->generalid().empty()) {
        // False here, unlike in refreshCharacterPower: records also come in bulk from the server's
        // list, where a pop-up for each would be wrong.
        AbilityData::getInstance()->refreshCharacterPowerDef(false, FIGHTING_REFRESH_EXCEPT_EQUIP);
    }
    return stored;
}

pb::BattleFormationConfigDef* CharacterProxy::getBattleFormationConfig(int formationId) const
{
    return CharacterData::getInstance()->getBattleFormationConfig(formationId);
}

pb::BattleFormationConfigDef* CharacterProxy::storeBattleFormationConfig(const pb::BattleFormationConfigDef& config)
{
    return CharacterData::getInstance()->storeBattleFormationConfig(config);
}

void CharacterProxy::setCurrentFormationId(int formationId)
{
    currentFormationId = formationId;
    // Cleared before the lookup, so that a formation without a record leaves an empty squad
    // instead of the previous one.
    currentWarSoldierTemplateId = 0;
    currentWarGeneralIds.clear();
    const pb::BattleFormationConfigDef* config = getBattleFormationConfig(formationId);
    // An unknown formation borrows the squad of formation 1, but currentFormationId keeps the id
    // asked for: with 3 not stored, the id is 3 and the squad is that of 1. Id 0 gets no such
    // fallback.
    if (!config && formationId != 0) {
        config = getBattleFormationConfig(1);
    }
    if (!config) {
        return;
    }
    currentWarSoldierTemplateId = config->warsoldiertemplateid();
    for (const std::string* id :
         {&config->wargeneral1id(), &config->wargeneral2id(), &config->wargeneral3id(), &config->wargeneral4id()}) {
        // Free slots are skipped, so a position in the list is not a slot number: with slots 1 and
        // 3 filled the list has two entries, at 0 and 1.
        if (!id->empty()) {
            currentWarGeneralIds.push_back(*id);
        }
    }
}

// Compares the text of the ids, not the pointers. The id must not be null.
bool CharacterProxy::isCurrentWarGeneral(const char* generalId) const
{
    return std::find(currentWarGeneralIds.begin(), currentWarGeneralIds.end(), generalId) != currentWarGeneralIds.end();
}

// Changes the working list alone; the stored formation stays as it is until
// sendSaveBattleFormationConfig. An empty id or one already listed is ignored, but a null pointer
// is not allowed, as its first character is read.
void CharacterProxy::addCurrentWarGeneral(const char* generalId)
{
    if (generalId[0] != '\0' && !isCurrentWarGeneral(generalId)) {
        currentWarGeneralIds.emplace_back(generalId);
    }
}

// Removes the first match and does nothing for an id not in the list.
void CharacterProxy::removeCurrentWarGeneral(const char* generalId)
{
    const auto found = std::find(currentWarGeneralIds.begin(), currentWarGeneralIds.end(), generalId);
    if (found != currentWarGeneralIds.end()) {
        currentWarGeneralIds.erase(found);
    }
}

int CharacterProxy::getCanJoinBattleSoldierCount() const
{
    const pb::CharDef& character = PlayerInfoData::getInstance()->getCharDef();
    int count = 0;
    for (const pb::SoldierTemplateDef* kind : ModelLookups::current().soldierKinds()) {
        // The current war soldier is left out because it already has its place; the count is of
        // the other kinds the player could choose. Both needs are inclusive: a kind needing level
        // 20 counts from level 20 on, provided the VIP level is reached too.
        if (kind && kind->templateid() != currentWarSoldierTemplateId &&
            kind->needcharacterlevel() <= character.level() && kind->needviplevel() <= character.viplevel()) {
            ++count;
        }
    }
    return count;
}

const pb::GeneralTemplateDef2* CharacterProxy::getCharacterTemplate()
{
    // Looked up once and kept. A failed lookup leaves the pointer null, so the next call tries
    // again, which helps when the table loads later.
    if (!characterTemplate) {
        characterTemplate = GeneralData2::getInstance()->getGeneralTemplate(kCharacterTemplateId);
    }
    return characterTemplate;
}

float CharacterProxy::getStarLevelEffect(int starLevel)
{
    return GeneralProxy2::getStarLevelEffect(starLevel);
}

// Shared by the attribute getters below. The two arguments are pointers to the template's getters,
// called on the leader's row, and the result grows with the character's present level and star.
// Without the template every attribute is 0.
int CharacterProxy::characterAttribute(BaseField base, IncField inc)
{
    const pb::GeneralTemplateDef2* leader = getCharacterTemplate();
    VL_RETURN_IF(!leader, 0, "no general template %d for the character", kCharacterTemplateId);
    const pb::CharDef& character = PlayerInfoData::getInstance()->getCharDef();
    return GeneralProxy2::getProperty((leader->*base)(), (leader->*inc)(), character.level(), character.starlevel());
}

// This getter and those after it differ only in their pair of fields. Both must belong to the same
// attribute; a mixed pair would still compile.
int CharacterProxy::getCharacterAttack()
{
    return characterAttribute(&pb::GeneralTemplateDef2::attack, &pb::GeneralTemplateDef2::strengthenattackinc);
}

int CharacterProxy::getCharacterDefence()
{
    return characterAttribute(&pb::GeneralTemplateDef2::defence, &pb::GeneralTemplateDef2::strengthendefenceinc);
}

int CharacterProxy::getCharacterWalkSpeed()
{
    return characterAttribute(&pb::GeneralTemplateDef2::walkspeed, &pb::GeneralTemplateDef2::strengthenwalkspeedinc);
}

int CharacterProxy::getCharacterConscribe()
{
    return characterAttribute(&pb::GeneralTemplateDef2::conscribe, &pb::GeneralTemplateDef2::strengthenconscribeinc);
}

int CharacterProxy::getCharacterCrit()
{
    return characterAttribute(&pb::GeneralTemplateDef2::crit, &pb::GeneralTemplateDef2::strengthencritinc);
}

int CharacterProxy::getCharacterAntiCrit()
{
    return characterAttribute(&pb::GeneralTemplateDef2::anticrit, &pb::GeneralTemplateDef2::strengthenanticritinc);
}

int CharacterProxy::getCharacterHit()
{
    return characterAttribute(&pb::GeneralTemplateDef2::hit, &pb::GeneralTemplateDef2::strengthenhitinc);
}

int CharacterProxy::getCharacterEvade()
{
    return characterAttribute(&pb::GeneralTemplateDef2::evade, &pb::GeneralTemplateDef2::strengthenevadeinc);
}

double CharacterProxy::getNextStarLevelIncValue(double inc) const
{
    const pb::CharDef& character = PlayerInfoData::getInstance()->getCharDef();
    const int star = character.starlevel();
    // The top star has no next one, so there is no gain, and the effect of a star beyond it is
    // never asked for.
    if (star >= GeneralData2::kTopStarLevel) {
        return 0.0;
    }
    const double grown = inc * character.level();
    // Each star's growth is cut to a whole number before the subtraction, so the result is the
    // step between two whole values. If inc times level is 16.5 and the effects are 1.0 and 1.1,
    // the parts are 16 and 18 and the gain is 2; cutting the difference of 1.65 would give 1.
    return std::trunc(grown * getStarLevelEffect(star + 1)) - std::trunc(grown * getStarLevelEffect(star));
}

// The star is not raised here but in onUpgradeStarLevel, once the server agrees.
void CharacterProxy::sendUpgradeStarLevel()
{
    NetConnection::getInstance()->sendMessage(pb::UPGRADE_CHARACTER_STAR_LEVEL);
}

void CharacterProxy::sendSetWarSkill(int skillId)
{
    pb::msg_setCharacterWarSkillReq request;
    request.set_skillid(skillId);
    NetConnection::getInstance()->sendMessage(pb::SET_CHARACTER_WAR_SKILL, request);
}

void CharacterProxy::sendUpgradeSkill(int skillId)
{
    pb::msg_upgradeCharacterSkillReq request;
    request.set_skillid(skillId);
    NetConnection::getInstance()->sendMessage(pb::UPGRADE_CHARACTER_SKILL, request);
    // Keeps the player from acting until the reply; onUpgradeSkill takes the view away.
    ModelViews::current().showBlockingView();
}

void CharacterProxy::sendGetHireInnateAbilityInfo()
{
    NetConnection::getInstance()->sendMessage(pb::GET_HIRE_INNATE_ABILITY_INFO);
}

void CharacterProxy::sendHireInnateAbility(int innateAbilityId, const char* generalId)
{
    pb::msg_hireInnateAbilityReq request;
    // Null is accepted and means the character, like the empty id.
    request.set_generalid(generalId ? generalId : "");
    request.set_innateabilityid(innateAbilityId);
    NetConnection::getInstance()->sendMessage(pb::HIRE_INNATE_ABILITY, request);
}

void CharacterProxy::sendRefurbishPlayerInnateAbility(int innateAbilityId)
{
    pb::msg_refurbishPlayerInnateAbilityReq request;
    request.set_innateabilityid(innateAbilityId);
    NetConnection::getInstance()->sendMessage(pb::REFURBISH_PLAYER_INNATE_ABILITY, request);
}

void CharacterProxy::sendGetBattleFormationConfig()
{
    NetConnection::getInstance()->sendMessage(pb::GET_BATTLE_FORMATION_CONFIGS);
}

// Writes the local record first and sends a full copy of it. The success notice follows at once,
// without waiting for the server. The current squad is not touched; setCurrentFormationId has to
// be called for the saved one to take effect there.
void CharacterProxy::sendSaveBattleFormationConfig(int formationId, int warSoldierTemplateId, const char* general1,
                                                   const char* general2, const char* general3, const char* general4)
{
    pb::BattleFormationConfigDef* config = getBattleFormationConfig(formationId);
    if (!config) {
        pb::BattleFormationConfigDef empty;
        empty.set_formationid(formationId);
        // From here on the pointer leads to the stored record, not to the local one, which ends
        // with this block. The setters below must reach the store, or the save would be lost
        // locally.
        config = storeBattleFormationConfig(empty);
    }
    // A null id becomes the empty text, which setCurrentFormationId reads as a free slot.
    const auto slot = [](const char* id) { return std::string(id ? id : ""); };
    config->set_warsoldiertemplateid(warSoldierTemplateId);
    config->set_wargeneral1id(slot(general1));
    config->set_wargeneral2id(slot(general2));
    config->set_wargeneral3id(slot(general3));
    config->set_wargeneral4id(slot(general4));
    pb::msg_saveCharacterBattleConfigReq request;
    *request.mutable_saveconfig() = *config;
    NetConnection::getInstance()->sendMessage(pb::SAVE_BATTLE_FORMATION_CONFIG, request);
    ModelNotices::kChangeSquadSuccess.post();
    refreshFormationLists();
}

void CharacterProxy::onUpgradeStarLevel(vela::VLObject* object)
{
    pb::msg_upgradeCharacterStarLevelRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_upgradeCharacterStarLevelRes")) {
        return;
    }
    switch (reply.res()) {
    case pb::msg_upgradeCharacterStarLevelRes::OK: {
        pb::CharDef& character = *PlayerInfoData::getInstance()->mutableCharDef();
        // The macro's second argument is the value to return; it is left empty in a method that
        // returns nothing. A success reply at the top star is logged and changes nothing, which
        // keeps the star within the range getNextStarLevelIncValue relies on.
        VL_RETURN_IF(character.starlevel() >= GeneralData2::kTopStarLevel, ,
                     "the character is at the top star already");
        character.set_starlevel(character.starlevel() + 1);
        // Posted after the star is written, so a listener that reads the character sees the new
        // star. The power refresh and the alert count need the new star as well.
        ModelNotices::kUpgradeCharacterStarLevelSucceed.post();
        refreshCharacterPower();
        AlertProxy::getInstance()->updateGeneralUpgradeStarCount();
        break;
    }
    case pb::msg_upgradeCharacterStarLevelRes::LACK_ITEM:
        ProxyReplies::showAlertOf("LACK_NEED_ITEM_FAILED");
        break;
    case pb::msg_upgradeCharacterStarLevelRes::FAILED:
        ProxyReplies::showAlertOf("UPGRADE_STAR_FAILED");
        break;
    }
}

void CharacterProxy::onSetWarSkill(vela::VLObject* object)
{
    pb::msg_setCharacterWarSkillRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_setCharacterWarSkillRes")) {
        return;
    }
    switch (reply.res()) {
    case pb::msg_setCharacterWarSkillRes::OK:
        // An absent id would read as the field's default and replace the skill in use, so such a
        // reply is dropped with a message.
        VL_RETURN_IF(!reply.has_skillid(), , "the war skill reply names no skill");
        PlayerInfoData::getInstance()->mutableCharDef()->set_currentuseskillid(reply.skillid());
        ModelNotices::kSetCharacterWarSkillSucceed.post();
        refreshCharacterPower();
        // The empty id names the character.
        AlertProxy::getInstance()->refreshGeneralSkillAndStar("");
        break;
    case pb::msg_setCharacterWarSkillRes::NOT_EXIST:
        ProxyReplies::showAlertOf("SET_WAR_SKILL_NOT_EXIST");
        break;
    case pb::msg_setCharacterWarSkillRes::FAILED:
        ProxyReplies::showAlertOf("SET_WAR_SKILL_FAILED");
        break;
    }
}

void CharacterProxy::onUpgradeSkill(vela::VLObject* object)
{
    // Comes before the parsing, so that an unreadable reply cannot leave the player behind the
    // blocking view.
    ModelViews::current().hideBlockingView();
    pb::msg_upgradeCharacterSkillRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_upgradeCharacterSkillRes")) {
        return;
    }
    switch (reply.res()) {
    case pb::msg_upgradeCharacterSkillRes::OK: {
        VL_RETURN_IF(!reply.has_oldskillid() || !reply.has_newskillid(), , "the skill upgrade reply lacks a skill");
        pb::CharDef& character = *PlayerInfoData::getInstance()->mutableCharDef();
        int slot = 0;
        // Finds the slot of the old skill: with skills 11, 21, 31 and 21 replaced by 22, the slot
        // is 1 and the list becomes 11, 22, 31. If the old skill is not there, the slot ends equal
        // to the list's size.
        while (slot < character.skills_size() && character.skills(slot) != reply.oldskillid()) {
            ++slot;
        }
        if (slot < character.skills_size()) {
            character.set_skills(slot, reply.newskillid());
        }
        // The skill in use is held by id apart from the list, so it has to follow the change or it
        // would name a skill the character no longer has. The power is refreshed in this case
        // only.
        if (reply.oldskillid() == character.currentuseskillid()) {
            character.set_currentuseskillid(reply.newskillid());
            refreshCharacterPower();
        }
        // Carries the slot changed. Listeners must expect the list's size as well, for an old
        // skill that was not found.
        ModelNotices::kUpgradeCharacterSkillSucceed.post(slot);
        AlertProxy::getInstance()->updateGeneralUpgradeSkillCount();
        ModelNotices::kUpdateRoleSkillInfo.post();
        break;
    }
    case pb::msg_upgradeCharacterSkillRes::LACK_ITEM:
        ProxyReplies::showAlertOf("LACK_NEED_ITEM_FAILED");
        break;
    case pb::msg_upgradeCharacterSkillRes::FAILED:
        ProxyReplies::showAlertOf("UPGRADE_SKILL_FAILED");
        break;
    }
}

void CharacterProxy::onGetHireInnateAbilityInfo(vela::VLObject* object)
{
    pb::msg_getHireInnateAbilityInfoRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_getHireInnateAbilityInfoRes")) {
        return;
    }
    for (const pb::HireInnateAbilityInfo& hire : reply.hirelist()) {
        setHireInnateAbility(&hire);
    }
    // One update after the last record, instead of one for each hire, covers the generals' hires,
    // which setHireInnateAbility stores without a refresh.
    AbilityData::getInstance()->updateAllGeneralPowerlist();
}

void CharacterProxy::onHireInnateAbility(vela::VLObject* object)
{
    pb::msg_hireInnateAbilityRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_hireInnateAbilityRes")) {
        return;
    }
    switch (reply.res()) {
    case pb::msg_hireInnateAbilityRes::OK: {
        VL_RETURN_IF(!reply.has_hireinfo(), , "the hire reply carries no hire");
        pb::HireInnateAbilityInfo* stored = setHireInnateAbility(&reply.hireinfo());
        // Hands on the stored record; the one inside the reply ends with this handler.
        ModelNotices::kHireInnateAbilitySucceed.post(stored);
        break;
    }
    case pb::msg_hireInnateAbilityRes::LACK_MONEY:
        ProxyReplies::showAlertOf("HIRE_INNATE_ABILITY_LACK_MONEY");
        break;
    case pb::msg_hireInnateAbilityRes::FAILED:
        ProxyReplies::showAlertOf("HIRE_INNATE_ABILITY_FAILED");
        break;
    }
}

void CharacterProxy::onRefurbishPlayerInnateAbility(vela::VLObject* object)
{
    pb::msg_refurbishPlayerInnateAbilityRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_refurbishPlayerInnateAbilityRes")) {
        return;
    }
    switch (reply.res()) {
    case pb::msg_refurbishPlayerInnateAbilityRes::OK: {
        // Both ids are needed: an absent old id would read as its default and match the slots that
        // hold that value, and an absent new one would overwrite a slot with it.
        VL_RETURN_IF(!reply.has_oldinnateabilityid() || !reply.has_newinnateabilityid(), ,
                     "the re-roll reply lacks an ability");
        pb::CharDef& character = *PlayerInfoData::getInstance()->mutableCharDef();
        using Getter = int32_t (pb::CharDef::*)() const;
        using Setter = void (pb::CharDef::*)(int32_t);
        // The five abilities are separate fields of the record, one per star, so pairs of getter
        // and setter let one loop treat them alike. Each pair must name the same star, or one
        // star's match would overwrite another's ability.
        const std::pair<Getter, Setter> slots[] = {
            {&pb::CharDef::star1innateabilityid, &pb::CharDef::set_star1innateabilityid},
            {&pb::CharDef::star2innateabilityid, &pb::CharDef::set_star2innateabilityid},
            {&pb::CharDef::star3innateabilityid, &pb::CharDef::set_star3innateabilityid},
            {&pb::CharDef::star4innateabilityid, &pb::CharDef::set_star4innateabilityid},
            {&pb::CharDef::star5innateabilityid, &pb::CharDef::set_star5innateabilityid},
        };
        // Does not stop at a match: if two stars hold the old ability, both get the new one. With
        // no match the record stays unchanged, yet the notice still goes out.
        for (const auto& [get, set] : slots) {
            if ((character.*get)() == reply.oldinnateabilityid()) {
                (character.*set)(reply.newinnateabilityid());
            }
        }
        // The listeners get the reply itself, which ends with this handler, so they must copy the
        // ids they want to keep.
        ModelNotices::kRefurbishPlayerInnateAbilitySucceed.post(&reply);
        refreshCharacterPower();
        break;
    }
    case pb::msg_refurbishPlayerInnateAbilityRes::LACK_MONEY:
        ProxyReplies::showAlertOf("REFURBISH_INNATE_ABILITY_LACK_MONEY");
        break;
    case pb::msg_refurbishPlayerInnateAbilityRes::FAILED:
        ProxyReplies::showAlertOf("REFURBISH_INNATE_ABILITY_FAILED");
        break;
    }
}

void CharacterProxy::onGetBattleFormationConfig(vela::VLObject* object)
{
    pb::msg_getBattleFormationConfigsRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_getCharacterBattleConfigsRes")) {
        return;
    }
    for (const pb::BattleFormationConfigDef& config : reply.configs()) {
        storeBattleFormationConfig(config);
    }
    // Runs once, after all formations are stored, so the lists are not built from a half-filled
    // store.
    refreshFormationLists();
}
