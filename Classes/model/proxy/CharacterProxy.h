#pragma once

#include "cocoa/VLObject.h"
#include "pb/battle.pb.h"
#include "pb/general.pb.h"
#include "pb/innate_ability.pb.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <cstdint>
#include <string>
#include <vector>

// The leader's and the formations' requests to the game server with their
// reply handlers, which apply a confirmed change to the hire records and
// formations (kept by CharacterData, reached here too), rebuild the
// character's power record and post what the views observe; the editing
// state of the formation panel and the leader's eight attributes. Main
// thread only: the handlers run from the game connection's posts.
//
//     CharacterProxy* proxy = CharacterProxy::getInstance();
//     proxy->setCurrentFormationId(1);
//     proxy->addCurrentWarGeneral("g7");
class CharacterProxy : public vela::VLObject, public Singleton<CharacterProxy> {
    friend Singleton<CharacterProxy>;

public:
    // Forgets the hires, formations (CharacterData's) and editing state (a fresh login, tests).
    void clearPlayerState();

    // Hire records (CharacterData's).
    // The leader's record of the ability; a general's record of the same ability does not count.
    pb::HireInnateAbilityInfo* getCharacterHireInnateAbility(int innateAbilityId) const;
    std::vector<pb::HireInnateAbilityInfo*> getCharacterHireInnateAbilitys() const;
    pb::HireInnateAbilityInfo* getGeneralHireInnateAbility(const char* generalId, int innateAbilityId) const;
    std::vector<pb::HireInnateAbilityInfo*> getGeneralHireInnateAbilitys(const char* generalId) const;
    // CharacterData::isHireInnateExpire.
    static bool isHireInnateExpire(int64_t hireTime);
    // Copies `info` over the stored record of the same owner and ability, or
    // stores a new copy; the stored record, or null for a null `info`. A
    // leader's hire rebuilds the character's power record.
    pb::HireInnateAbilityInfo* setHireInnateAbility(const pb::HireInnateAbilityInfo* info);

    // Formations and the formation being edited.
    pb::BattleFormationConfigDef* getBattleFormationConfig(int formationId) const;
    // Copies it over the record held under its formationId, which keeps its
    // address, or stores a new copy; the stored record.
    pb::BattleFormationConfigDef* storeBattleFormationConfig(const pb::BattleFormationConfigDef& config);
    // Starts editing: a missing formation (other than 0) shows formation 1.
    void setCurrentFormationId(int formationId);
    int getCurrentFormationId() const { return currentFormationId; }
    void setCurrentWarSoldierTemplateId(int templateId) { currentWarSoldierTemplateId = templateId; }
    int getCurrentWarSoldierTemplateId() const { return currentWarSoldierTemplateId; }
    bool isCurrentWarGeneral(const char* generalId) const;
    // Nothing for an empty id or one already listed; the callers keep the list at four.
    void addCurrentWarGeneral(const char* generalId);
    void removeCurrentWarGeneral(const char* generalId);
    int getCurrentWarGeneralCount() const { return static_cast<int>(currentWarGeneralIds.size()); }
    std::vector<std::string> getCurrentWarGeneralIds() const { return currentWarGeneralIds; }
    // The other soldier kinds the character's level and VIP level open.
    int getCanJoinBattleSoldierCount() const;

    // Leader attributes, from general template 1 and the character record.
    // Null while the general table lacks template 1 (looked up again next time).
    const pb::GeneralTemplateDef2* getCharacterTemplate();
    static float getStarLevelEffect(int starLevel);
    int getCharacterAttack();
    int getCharacterDefence();
    int getCharacterWalkSpeed();
    int getCharacterConscribe();
    int getCharacterCrit();
    int getCharacterAntiCrit();
    int getCharacterHit();
    int getCharacterEvade();
    // The growth of one attribute of increment `inc` at the next star; 0 at the top star.
    double getNextStarLevelIncValue(double inc) const;

    // Requests.
    void sendUpgradeStarLevel();
    void sendSetWarSkill(int skillId);
    // Shows the blocking view until the reply.
    void sendUpgradeSkill(int skillId);
    void sendGetHireInnateAbilityInfo();
    void sendHireInnateAbility(int innateAbilityId, const char* generalId);
    void sendRefurbishPlayerInnateAbility(int innateAbilityId);
    void sendGetBattleFormationConfig();
    // Stores the formation at once (creating it), sends it and posts
    // "ChangeSquadSuccess"; the server's answer is not awaited. Null generals are free slots.
    void sendSaveBattleFormationConfig(int formationId, int warSoldierTemplateId, const char* general1,
                                       const char* general2, const char* general3, const char* general4);

    // Reply handlers.
    void onUpgradeStarLevel(vela::VLObject* object);
    void onSetWarSkill(vela::VLObject* object);
    void onUpgradeSkill(vela::VLObject* object);
    void onGetHireInnateAbilityInfo(vela::VLObject* object);
    void onHireInnateAbility(vela::VLObject* object);
    void onRefurbishPlayerInnateAbility(vela::VLObject* object);
    void onGetBattleFormationConfig(vela::VLObject* object);

private:
    // Registers the reply handlers with the game connection.
    CharacterProxy();

    using BaseField = int32_t (pb::GeneralTemplateDef2::*)() const;
    using IncField = float (pb::GeneralTemplateDef2::*)() const;
    // base + inc x level x the star effect of template 1, truncated; 0 without it.
    int characterAttribute(BaseField base, IncField inc);

    const pb::GeneralTemplateDef2* characterTemplate = nullptr;
    std::vector<std::string> currentWarGeneralIds;
    int32_t currentWarSoldierTemplateId = 0;
    int32_t currentFormationId = 0;
    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
