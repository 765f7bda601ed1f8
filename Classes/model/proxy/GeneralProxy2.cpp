/*
 * Sends the player's requests about generals to the server and applies the replies to the records
 * held by GeneralData2. The senders change no record; a handler parses the reply, writes the new
 * level, star, skill, hire time or aide, and only then refreshes the powers and reminders computed
 * from it. Some requests put up a blocking view, and their handlers take it down before parsing,
 * so that even an unreadable reply frees the screen. The attribute getters are separate from this
 * exchange and compute from a record and its template alone.
 */
#include "model/proxy/GeneralProxy2.h"

#include "cocoa/VLString.h"
#include "manager/ManagerNotices.h"
#include "model/GuideKeyword.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/PopupNotices.h"
#include "model/data/AbilityData.h"
#include "model/data/GeneralData2.h"
#include "model/data/LogManager.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginPlatform.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/GoodsProxy.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/innate_ability.pb.h"
#include "pb/messageId.pb.h"
#include "pb/skill.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"

namespace {

using BaseField = int32_t (pb::GeneralTemplateDef2::*)() const;
using IncField = float (pb::GeneralTemplateDef2::*)() const;

// One attribute of the general; 0 (logged) without the general or its template.
int attributeOf(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate, BaseField base,
                IncField inc)
{
    VL_RETURN_IF(!general || !generalTemplate, 0, "no %s", general ? "template" : "general");
    // The two member pointers pick the template's base and growth fields, so every attribute runs
    // through the same formula with the general's current level and star.
    return GeneralProxy2::getProperty((generalTemplate->*base)(), (generalTemplate->*inc)(), general->level(),
                                      general->starlevel());
}

// The template id that stands for the player's character when the holder of an aide is looked up;
// greater ids there belong to generals.
constexpr int kCharacterTemplateId = 1;
// The general whose activation is a client reports' funnel point.
constexpr int kFunnelGeneralTemplateId = 3101;
constexpr int kFunnelGeneralPoint = 15;
// Generals and the character have the same number of positions, counted from 1. The array in
// aidePosition must have as many entries, since the loops and the check of the reply run up to
// this number.
constexpr int kAidePositions = 5;

vela::VLString* idObject(const std::string& generalId)
{
    return vela::VLString::create(generalId);
}

// A change the player made to one general, with the attribute-change pop-up.
void refreshGeneral(const std::string& generalId, bool popChange, FightingRefreshType type)
{
    AbilityData::getInstance()->updateGeneralAbility(generalId, popChange, type);
}

// A general that rose in level: its equipment and its skill and star reminders.
void refreshRaisedGeneral(const std::string& generalId)
{
    // The level changes the general's own figures and not its pieces, so the equipment is left out
    // of the refresh; the pop-up shows the player the gain.
    refreshGeneral(generalId, true, FIGHTING_REFRESH_EXCEPT_EQUIP);
    AlertProxy* alerts = AlertProxy::getInstance();
    alerts->updateEquipStrengthenLevel(generalId, 0, "", 0);
    alerts->refreshGeneralSkillAndStar(generalId);
}

// Position `pos` (1-5) of a general or of the character record.
template <typename Owner>
std::string* aidePosition(Owner& owner, int pos)
{
    // In protobuf a mutable accessor marks a field with presence as set, so looking up one
    // position marks all five. Tell a free position by its empty string, not by a has_ call.
    std::string* positions[] = {owner.mutable_adjutant1ids(), owner.mutable_adjutant2ids(),
                                owner.mutable_adjutant3ids(), owner.mutable_adjutant4ids(),
                                owner.mutable_adjutant5ids()};
    // Position 1 is entry 0 and position 5 is entry 4. There is no range check here, so a caller
    // must pass 1 to 5.
    return positions[pos - 1];
}

// Empties the first of the owner's positions that holds the aide.
template <typename Owner>
void freeAide(Owner& owner, const std::string& aideId)
{
    for (int pos = 1; pos <= kAidePositions; ++pos) {
        // The id is compared before clearing, so an owner that does not hold the aide keeps its
        // positions as they are.
        std::string* position = aidePosition(owner, pos);
        if (*position == aideId) {
            position->clear();
            return;
        }
    }
}

}  // namespace

// Ties each message id to its handler. The senders use the same ids for their requests, while
// UPDATE_GENERAL has no sender here and arrives as a push. The subscriptions are kept in a member
// so that they last beyond the constructor.
GeneralProxy2::GeneralProxy2()
{
    NetConnection* connection = NetConnection::getInstance();
    replies = connection->observeMessages(
        this, {
                  {pb::ACTIVATION_GENERAL, VL_CALLFUNCO_SELECTOR(GeneralProxy2::onActivationGeneral)},
                  {pb::UPGRADE_GENERAL_STAR_LEVEL, VL_CALLFUNCO_SELECTOR(GeneralProxy2::onUpgradeStarLevel)},
                  {pb::SET_GENERAL_ADJUTANT, VL_CALLFUNCO_SELECTOR(GeneralProxy2::onUpgradeAideGeneralRes)},
                  {pb::UPGRADE_GENERAL_SKILL2, VL_CALLFUNCO_SELECTOR(GeneralProxy2::onUpgradeSkill)},
                  {pb::CHARACTER_GENERALS, VL_CALLFUNCO_SELECTOR(GeneralProxy2::onGetCharGenerals)},
                  {pb::UPGRADE_GENERAL, VL_CALLFUNCO_SELECTOR(GeneralProxy2::onUpgradeLevel)},
                  {pb::HIRE_GENERAL_TALENT, VL_CALLFUNCO_SELECTOR(GeneralProxy2::onHireInnateAbility)},
                  {pb::UPDATE_GENERAL, VL_CALLFUNCO_SELECTOR(GeneralProxy2::onUpdateGeneralInfo)},
              });
}

float GeneralProxy2::getStarLevelEffect(int starLevel)
{
    // The table holds percentages: 150 becomes a factor of 1.5.
    return GeneralData2::getInstance()->getStarLevelEffectInc(starLevel) / 100.0f;
}

int GeneralProxy2::getProperty(int base, float inc, int level, int starLevel)
{
    // The star factor scales the growth and not the base, and the fraction is cut once, at the
    // end. Base 100, growth 2.5, level 10 and factor 1.5 give 100 + 37.5 = 137.5, returned as 137.
    return static_cast<int>(static_cast<float>(base) + inc * static_cast<float>(level) * getStarLevelEffect(starLevel));
}

// This and the seven getters after it differ only in the pair of template fields they pass on. A
// null general or template gives 0, which reads the same as a real value of 0.
int GeneralProxy2::getAttack(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate)
{
    return attributeOf(general, generalTemplate, &pb::GeneralTemplateDef2::attack,
                       &pb::GeneralTemplateDef2::strengthenattackinc);
}

int GeneralProxy2::getDefence(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate)
{
    return attributeOf(general, generalTemplate, &pb::GeneralTemplateDef2::defence,
                       &pb::GeneralTemplateDef2::strengthendefenceinc);
}

int GeneralProxy2::getWalkSpeed(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate)
{
    return attributeOf(general, generalTemplate, &pb::GeneralTemplateDef2::walkspeed,
                       &pb::GeneralTemplateDef2::strengthenwalkspeedinc);
}

int GeneralProxy2::getConscribe(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate)
{
    return attributeOf(general, generalTemplate, &pb::GeneralTemplateDef2::conscribe,
                       &pb::GeneralTemplateDef2::strengthenconscribeinc);
}

int GeneralProxy2::getCrit(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate)
{
    return attributeOf(general, generalTemplate, &pb::GeneralTemplateDef2::crit,
                       &pb::GeneralTemplateDef2::strengthencritinc);
}

int GeneralProxy2::getAntiCrit(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate)
{
    return attributeOf(general, generalTemplate, &pb::GeneralTemplateDef2::anticrit,
                       &pb::GeneralTemplateDef2::strengthenanticritinc);
}

int GeneralProxy2::getHit(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate)
{
    return attributeOf(general, generalTemplate, &pb::GeneralTemplateDef2::hit,
                       &pb::GeneralTemplateDef2::strengthenhitinc);
}

int GeneralProxy2::getEvade(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate)
{
    return attributeOf(general, generalTemplate, &pb::GeneralTemplateDef2::evade,
                       &pb::GeneralTemplateDef2::strengthenevadeinc);
}

int GeneralProxy2::getNextStarLevelIncValue(float inc, int level, int starLevel)
{
    // The top star has no next one, so the lookup of starLevel + 1 below must not be reached.
    if (starLevel >= GeneralData2::kTopStarLevel) {
        return 0;
    }
    const float grown = inc * static_cast<float>(level);
    // Each side is truncated before the subtraction, so that the gain matches the difference
    // between two whole attribute values. With growth 7.5 and factors 1.0 and 1.5 the values are 7
    // and 11, a gain of 4, where truncating the difference of 3.75 would show 3.
    return static_cast<int>(grown * getStarLevelEffect(starLevel + 1)) -
           static_cast<int>(grown * getStarLevelEffect(starLevel));
}

void GeneralProxy2::sendGetCharGenerals()
{
    NetConnection::getInstance()->sendMessage(pb::CHARACTER_GENERALS);
}

// The blocking view stays up until onActivationGeneral runs, which keeps the player from sending a
// second request meanwhile.
void GeneralProxy2::sendActivationGeneral(int templateId)
{
    pb::msg_activationGeneralReq request;
    request.set_templateid(templateId);
    ModelViews::current().showBlockingView();
    NetConnection::getInstance()->sendMessage(pb::ACTIVATION_GENERAL, request);
}

// Shows no blocking view, and onUpgradeStarLevel accordingly hides none; adding one here means
// adding the removal there.
void GeneralProxy2::sendGeneralUpgradeStarLevel(const std::string& generalId)
{
    pb::msg_upgradeGeneralStarLevelReq request;
    request.set_generalid(generalId);
    NetConnection::getInstance()->sendMessage(pb::UPGRADE_GENERAL_STAR_LEVEL, request);
}

void GeneralProxy2::sendGeneralUpgradeSkill(const std::string& generalId)
{
    pb::msg_upgradeGeneralSkill2Req request;
    request.set_generalid(generalId);
    NetConnection::getInstance()->sendMessage(pb::UPGRADE_GENERAL_SKILL2, request);
    ModelViews::current().showBlockingView();
}

// An empty generalId addresses the character instead of a general; the reply handler reads an
// empty owner the same way. Positions run from 1 to 5.
void GeneralProxy2::sendAideGeneralReq(const std::string& generalId, const std::string& adjutantId, int pos)
{
    pb::msg_setGeneralAdjutantReq request;
    request.set_generalid(generalId);
    request.set_adjutantid(adjutantId);
    request.set_pos(pos);
    NetConnection::getInstance()->sendMessage(pb::SET_GENERAL_ADJUTANT, request);
    ModelViews::current().showBlockingView();
}

void GeneralProxy2::sendGeneralUpgradeLevel(const std::string& generalId, int propTemplateId, int propCount)
{
    // Returns before the blocking view goes up, since without a request no reply would come to
    // take it down.
    if (propCount == 0) {
        return;
    }
    pb::msg_upgradeGeneralReq request;
    request.set_generalid(generalId);
    request.set_templateid(propTemplateId);
    request.set_count(propCount);
    NetConnection::getInstance()->sendMessage(pb::UPGRADE_GENERAL, request);
    ModelViews::current().showBlockingView();
    vela::VLLog("GeneralProxy2::sendGeneralUpgradeLevel---->generalId:%s propTempateId:%d propCount:%d",
                generalId.c_str(), propTemplateId, propCount);
}

void GeneralProxy2::sendHireInnateAbility(int talentId, const char* generalId)
{
    pb::msg_hireGeneralTalentReq request;
    // A null id is sent as an empty string, because a protobuf string field cannot be set from a
    // null pointer.
    request.set_generalid(generalId ? generalId : "");
    request.set_talentid(talentId);
    NetConnection::getInstance()->sendMessage(pb::HIRE_GENERAL_TALENT, request);
}

void GeneralProxy2::onGetCharGenerals(vela::VLObject* object)
{
    pb::msg_charGenerals reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_characterGenerals")) {
        return;
    }
    GeneralData2* generals = GeneralData2::getInstance();
    // Set only after a successful parse, so an unreadable list does not count as received.
    generals->setGeneralsReceived(true);
    for (const pb::CharacterGeneralDef2& general : reply.generals()) {
        // A general already held takes the list's newer state.
        if (!generals->addCharacterGeneral(general)) {
            // Overwriting the held record in place, instead of replacing it, leaves pointers to it
            // valid.
            generals->getCharacterGeneral(general.generalid())->CopyFrom(general);
        }
        // No pop-up here: the list reports a state and not a change the player just made, and it
        // would pop once per general.
        refreshGeneral(general.generalid(), false, FIGHTING_REFRESH_ALL);
        AlertProxy::getInstance()->refreshGeneralSkillAndStar(general.generalid());
    }
    // From here on the work concerns all generals together, so it runs once after the loop, when
    // every record of the list is stored.
    ManagerNotices::kUpdateRemindFlagState.post();
    AbilityData::getInstance()->updateMaxGeneralPowerList();
    AlertProxy::getInstance()->updateEquipInfos();
    // Only the first list refreshes the character's own power here; later lists update the
    // generals and leave it alone.
    if (isFirstGeneralList) {
        AbilityData::getInstance()->refreshCharacterPowerDef(false, FIGHTING_REFRESH_EXCEPT_EQUIP);
        isFirstGeneralList = false;
    }
    // A bag list that came first handed its activation guide check to this list.
    if (generals->isActivationGuidePending()) {
        GoodsProxy::getInstance()->checkActivationGuide();
        generals->setActivationGuidePending(false);
    }
    ModelNotices::kUpdateAbilityPower.post(nullptr);
    ModelNotices::kUpdateCharacterGeneralInfo.post();
}

void GeneralProxy2::onActivationGeneral(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    // Cleared before the reply is read, so after a failed or unreadable one no result of an
    // earlier activation remains.
    GeneralData2::getInstance()->clearGeneralActivationInfo();
    pb::msg_activationGeneralRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_activationGeneralRes")) {
        return;
    }
    switch (reply.res()) {
    case pb::msg_activationGeneralRes::OK:
        // One reply can bring several generals, and each goes through the whole activation on its
        // own.
        for (const pb::CharacterGeneralDef2& general : reply.newgeneral()) {
            if (general.templateid() == kFunnelGeneralTemplateId) {
                LoginPlatform::current().reportRemain(kFunnelGeneralPoint);
            }
            vela::VLLog("GeneralProxy2::onActivationGeneral---->activatedbydrawcard:%d",
                        reply.activatedbydrawcard() ? 1 : 0);
            addActivatedGeneral(general, reply.activatedbydrawcard());
        }
        break;
    case pb::msg_activationGeneralRes::LACK_ITEM:
        ProxyReplies::showAlertOf("LACK_NEED_ITEM_FAILED");
        break;
    case pb::msg_activationGeneralRes::FAILED:
        ProxyReplies::showAlertOf("ACTIVATION_GENERAL_FAILED");
        break;
    }
}

void GeneralProxy2::addActivatedGeneral(const pb::CharacterGeneralDef2& general, bool byDrawCard)
{
    GeneralData2* generals = GeneralData2::getInstance();
    const int templateId = general.templateid();
    // A general already held is noted with false and goes no further: no pop-up, no notice, no
    // guide keyword and no refresh.
    if (!generals->addCharacterGeneral(general)) {
        generals->setGeneralActivatioinInfo(templateId, false);
        return;
    }
    generals->setGeneralActivatioinInfo(templateId, true);
    // Generals from a card draw get no activation pop-up here, but the notice and the refreshes
    // below run for them too.
    if (!byDrawCard) {
        PopupNotices::kShowGeneralActivated.post(templateId);
    }
    ModelNotices::kActivationGeneralSucceed.post(idObject(general.generalid()));
    postGuideKeyword("ACTIVATE_GENERAL");
    refreshGeneral(general.generalid(), false, FIGHTING_REFRESH_ALL);
    AlertProxy::getInstance()->refreshGeneralSkillAndStar(general.generalid());
    // The new general may complete the fates of others.
    for (int owner : generals->getGeneralIdByFate(templateId)) {
        // The fate lookup yields template ids, which may include generals the player does not
        // hold; those are skipped.
        if (const pb::CharacterGeneralDef2* held = generals->getCharacterGeneral(owner)) {
            refreshGeneral(held->generalid(), false, FIGHTING_REFRESH_EXCEPT_EQUIP);
        }
    }
}

void GeneralProxy2::onUpgradeLevel(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_upgradeGeneralRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_upgradeGeneralRes")) {
        return;
    }
    switch (reply.res()) {
    case pb::msg_upgradeGeneralRes::OK: {
        vela::VLLog("GeneralProxy2::onUpgradeLevel---->1111generalId:%s curexp:%d level:%d", reply.generalid().c_str(),
                    reply.curexp(), reply.level());
        pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(reply.generalid());
        // Without a record there is nothing to change, so neither the success nor the failure
        // notice is posted.
        if (!general) {
            return;
        }
        // Absent fields read as their default in protobuf, so each one is checked. Without the
        // checks, a reply carrying only experience would put a general of level 12 back to 0.
        if (reply.has_curexp()) {
            general->set_curexp(reply.curexp());
        }
        if (reply.has_level()) {
            general->set_level(reply.level());
        }
        vela::VLLog("GeneralProxy2::onUpgradeLevel---->2222generalId:%s curexp:%d level:%d",
                    general->generalid().c_str(), general->curexp(), general->level());
        // An own copy of the id stays valid through the notices and the refresh, whatever their
        // listeners do to the record.
        const std::string id = general->generalid();
        ManagerNotices::kGeneralUpgradeLevel.post(id.c_str());
        ModelNotices::kUpgradeGeneralLevelSucceed.post(idObject(id));
        refreshRaisedGeneral(id);
        break;
    }
    // Both refusals post the same failure notice with the general's id and show no alert of their
    // own.
    case pb::msg_upgradeGeneralRes::CHAR_LEVEL_NOT_SATISFIED:
        vela::VLLog("GeneralProxy2::onUpgradeLevel---->CHAR_LEVEL_NOT_SATISFIED");
        ModelNotices::kUpgradeGeneralLevelFailed.post(reply.generalid().c_str());
        break;
    case pb::msg_upgradeGeneralRes::FAILED:
        vela::VLLog("GeneralProxy2::onUpgradeLevel---->FAILED");
        ModelNotices::kUpgradeGeneralLevelFailed.post(reply.generalid().c_str());
        break;
    }
}

void GeneralProxy2::onUpdateGeneralInfo(vela::VLObject* object)
{
    pb::msg_updateGeneral push;
    if (!ProxyReplies::parseReply(object, push, "msg_updateGeneral")) {
        return;
    }
    if (pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(push.generalid())) {
        // Must be compared before set_level, after which the two levels would be equal. Held 7 and
        // pushed 8 counts as a rise; pushed 7 with more experience is stored without a refresh.
        const bool rose = push.level() > general->level();
        general->set_level(push.level());
        general->set_curexp(push.curexp());
        if (rose) {
            refreshRaisedGeneral(push.generalid());
        }
    }
    // Written for a general the player does not hold as well, so the log shows each push that
    // could be read.
    LogManager::instance()->writeLog("GeneralProxy2::onUpdateGeneralInfo---->generalId:%s level:%d exp:%d",
                                     push.generalid().c_str(), push.level(), push.curexp());
}

void GeneralProxy2::onUpgradeStarLevel(vela::VLObject* object)
{
    pb::msg_upgradeGeneralStarLevelRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_upgradeGeneralStarLevelRes")) {
        return;
    }
    switch (reply.res()) {
    case pb::msg_upgradeGeneralStarLevelRes::OK: {
        pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(reply.generalid());
        if (!general) {
            return;
        }
        // Keeps the star within the range the star lookups work with; a reply beyond it changes
        // nothing and is only logged.
        VL_RETURN_IF(general->starlevel() >= GeneralData2::kTopStarLevel, , "general %s is at the top star already",
                     reply.generalid().c_str());
        // The new star is counted up here and not read from the reply, so 3 becomes 4 on each OK.
        // Handling one reply twice would therefore raise the general twice.
        general->set_starlevel(general->starlevel() + 1);
        ManagerNotices::kGeneralUpgradeStarLevel.post(idObject(reply.generalid()));
        refreshGeneral(reply.generalid(), true, FIGHTING_REFRESH_EXCEPT_EQUIP);
        AlertProxy::getInstance()->updateGeneralUpgradeStarCount();
        break;
    }
    case pb::msg_upgradeGeneralStarLevelRes::LACK_ITEM:
        ProxyReplies::showAlertOf("LACK_NEED_ITEM_FAILED");
        break;
    case pb::msg_upgradeGeneralStarLevelRes::FAILED:
        ProxyReplies::showAlertOf("UPGRADE_STAR_FAILED");
        break;
    }
}

void GeneralProxy2::onUpgradeSkill(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_upgradeGeneralSkill2Res reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_upgradeGeneralSkill2Res")) {
        return;
    }
    switch (reply.res()) {
    case pb::msg_upgradeGeneralSkill2Res::OK: {
        pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(reply.generalid());
        // The skill is replaced only when the reply names one; otherwise the id would be
        // overwritten with the field's default. The role skill notice below goes out on OK in
        // either case.
        if (general && reply.has_newskillid()) {
            general->set_skillid(reply.newskillid());
            ManagerNotices::kGeneralUpgradeSkill.post(idObject(reply.generalid()));
            refreshGeneral(reply.generalid(), true, FIGHTING_REFRESH_EXCEPT_EQUIP);
            AlertProxy::getInstance()->updateGeneralUpgradeSkillCount();
        }
        ModelNotices::kUpdateRoleSkillInfo.post();
        break;
    }
    case pb::msg_upgradeGeneralSkill2Res::LACK_ITEM:
        ProxyReplies::showAlertOf("LACK_NEED_ITEM_FAILED");
        break;
    case pb::msg_upgradeGeneralSkill2Res::FAILED:
        ProxyReplies::showAlertOf("UPGRADE_SKILL_FAILED");
        break;
    }
}

void GeneralProxy2::onHireInnateAbility(vela::VLObject* object)
{
    pb::msg_hireGeneralTalentRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_hireInnateAbilityRes")) {
        return;
    }
    switch (reply.res()) {
    case pb::msg_hireGeneralTalentRes::OK: {
        // Both values are needed: the talent picks the field and the time goes into it. An absent
        // time would be stored as 0.
        VL_RETURN_IF(!reply.has_talentid() || !reply.has_hiretime(), , "the hire reply lacks its talent or time");
        const GeneralData2* generals = GeneralData2::getInstance();
        pb::CharacterGeneralDef2* general = generals->getCharacterGeneral(reply.generalid());
        // The template is needed because the record has five hire times but the reply gives only a
        // talent id; the template tells which slot that talent has. A null here skips the storing.
        const pb::GeneralTemplateDef2* config = general ? generals->getGeneralTemplate(general->templateid()) : nullptr;
        if (config) {
            using Setter = void (pb::CharacterGeneralDef2::*)(int64_t);
            // Pairs each slot's talent id with the setter of its hire time. If the template lists
            // 11, 12, 13, 14 and 15, a reply for talent 13 sets talent3hiretime.
            const std::pair<int, Setter> slots[] = {
                {config->innateability1id(), &pb::CharacterGeneralDef2::set_talent1hiretime},
                {config->innateability2id(), &pb::CharacterGeneralDef2::set_talent2hiretime},
                {config->innateability3id(), &pb::CharacterGeneralDef2::set_talent3hiretime},
                {config->innateability4id(), &pb::CharacterGeneralDef2::set_talent4hiretime},
                {config->innateability5id(), &pb::CharacterGeneralDef2::set_talent5hiretime},
            };
            for (const auto& [talentId, set] : slots) {
                if (talentId == reply.talentid()) {
                    (general->*set)(reply.hiretime());
                    break;
                }
            }
        }
        // Lives only to the end of this case and is posted by address, so a listener that needs it
        // later has to copy it.
        pb::HireInnateAbilityInfo hire;
        hire.set_generalid(reply.generalid());
        hire.set_innateabilityid(reply.talentid());
        hire.set_starhiretime(reply.hiretime());
        ModelNotices::kGeneralHireInnateAbilitySuccess.post(&hire);
        refreshGeneral(reply.generalid(), true, FIGHTING_REFRESH_EXCEPT_EQUIP);
        break;
    }
    case pb::msg_hireGeneralTalentRes::FAILED:
        ProxyReplies::showAlertOf("HIRE_INNATE_ABILITY_FAILED");
        break;
    }
}

void GeneralProxy2::onUpgradeAideGeneralRes(vela::VLObject* object)
{
    ModelViews::current().hideBlockingView();
    pb::msg_setGeneralAdjutantRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_setGeneralAdjutantRes")) {
        return;
    }
    switch (reply.res()) {
    case pb::msg_setGeneralAdjutantRes::OK: {
        const std::string& owner = reply.generalid();
        const std::string& aide = reply.adjutantid();
        const int pos = reply.pos();
        // aidePosition indexes its array without a check, so a position outside 1 to 5 has to be
        // stopped here.
        VL_RETURN_IF(!reply.has_adjutantid() || pos < 1 || pos > kAidePositions, ,
                     "aide reply without an aide or with position %d", pos);
        // An empty owner is the character and passes. An id without a held general must not,
        // because assignAide falls back to the character when it finds no general and would put
        // the aide there.
        VL_RETURN_IF(!owner.empty() && !GeneralData2::getInstance()->getCharacterGeneral(owner), ,
                     "aide reply for general %s the player does not have", owner.c_str());
        // The positions are written first, since the power refresh and the listeners of the notice
        // work from them.
        assignAide(owner, aide, pos);
        SetAideInfo info{owner, aide, pos};
        if (!owner.empty()) {
            refreshGeneral(owner, true, FIGHTING_REFRESH_EXCEPT_EQUIP);
        } else {
            AbilityData::getInstance()->refreshCharacterPowerDef(true, FIGHTING_REFRESH_EXCEPT_EQUIP);
        }
        ModelNotices::kUpdateGeneralAideItem.post(&info);
        break;
    }
    case pb::msg_setGeneralAdjutantRes::FAILED:
        ProxyReplies::showAlertOf("SET_AIDE_FAILD");
        break;
    }
}

// Moves an aide in three steps: it gives up its own aides, leaves the position it held, and takes
// the new one. The caller has checked the owner and the position.
void GeneralProxy2::assignAide(const std::string& ownerId, const std::string& aideId, int pos)
{
    GeneralData2* generals = GeneralData2::getInstance();
    pb::CharDef& character = *PlayerInfoData::getInstance()->mutableCharDef();
    // An aide id without a held general skips the freeing and is simply written to the position,
    // so an empty id empties it.
    if (pb::CharacterGeneralDef2* aide = generals->getCharacterGeneral(aideId)) {
        // A general that becomes an aide cannot keep aides itself, so all five of its positions
        // are cleared.
        for (int own = 1; own <= kAidePositions; ++own) {
            aidePosition(*aide, own)->clear();
        }
        // The old position must be freed before the new one is written. If one owner moves an aide
        // from position 4 to 2 and the write came first, freeAide would find it at 2, clear that
        // and leave it at 4.
        const int holder = generals->getGeneralTempId(aide->templateid());
        if (holder == kCharacterTemplateId) {
            freeAide(character, aideId);
        } else if (pb::CharacterGeneralDef2* host =
                       holder > kCharacterTemplateId ? generals->getCharacterGeneral(holder) : nullptr) {
            // Reached only for a holder id above the character's that leads to a held general;
            // with no such holder nothing is freed.
            freeAide(*host, aideId);
        }
    }
    // An empty owner id is meant to find no general here, which sends the aide to the character's
    // position instead.
    pb::CharacterGeneralDef2* owner = generals->getCharacterGeneral(ownerId);
    *(owner ? aidePosition(*owner, pos) : aidePosition(character, pos)) = aideId;
}
