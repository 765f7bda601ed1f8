#pragma once

#include "cocoa/VLObject.h"
#include "pb/general.pb.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <cstdint>
#include <string>
#include <vector>

// The record "UpdateGeneralAideItem" carries, valid during the post: the
// owner (empty for the character), the aide (empty: the position freed) and
// the position.
struct SetAideInfo {
    std::string generalId;
    std::string adjutantId;
    int32_t pos = 0;
};

// The general requests to the game server and their reply handlers, which
// apply a confirmed change to the player's generals and aide positions,
// have the power model recompute and post what the views observe; and a
// general's eight attributes from its template, level and star level, with
// the gain of the next star (pure functions of their arguments and the
// star-level table). Main thread only: the handlers run from the game
// connection's posts.
//
//     GeneralProxy2::getInstance()->sendGetCharGenerals();  // at each login
//     GeneralProxy2::getInstance()->sendAideGeneralReq("g1", "g7", 2);
class GeneralProxy2 : public vela::VLObject, public Singleton<GeneralProxy2> {
    friend Singleton<GeneralProxy2>;

public:
    // The next general list is the first again (a fresh login, tests).
    void clearPlayerState() { isFirstGeneralList = true; }

    // Requests; the blocking view shows for activation (before sending),
    // skill upgrade, aide assignment and level-up (after sending).
    void sendGetCharGenerals();
    void sendActivationGeneral(int templateId);
    void sendGeneralUpgradeStarLevel(const std::string& generalId);
    void sendGeneralUpgradeSkill(const std::string& generalId);
    // An empty owner is the character; an empty aide frees the position.
    void sendAideGeneralReq(const std::string& generalId, const std::string& adjutantId, int pos);
    // Nothing for a count of 0.
    void sendGeneralUpgradeLevel(const std::string& generalId, int propTemplateId, int propCount);
    void sendHireInnateAbility(int talentId, const char* generalId);

    // Reply handlers.
    void onGetCharGenerals(vela::VLObject* object);
    void onActivationGeneral(vela::VLObject* object);
    void onUpgradeLevel(vela::VLObject* object);
    void onUpdateGeneralInfo(vela::VLObject* object);
    void onUpgradeStarLevel(vela::VLObject* object);
    void onUpgradeSkill(vela::VLObject* object);
    void onHireInnateAbility(vela::VLObject* object);
    void onUpgradeAideGeneralRes(vela::VLObject* object);

    // The star level's increment over 100 (1 for a star level without a row).
    static float getStarLevelEffect(int starLevel);
    // base + inc x level x the star effect, in float, truncated toward zero.
    static int getProperty(int base, float inc, int level, int starLevel);
    static int getAttack(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate);
    static int getDefence(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate);
    static int getWalkSpeed(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate);
    static int getConscribe(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate);
    static int getCrit(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate);
    static int getAntiCrit(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate);
    static int getHit(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate);
    static int getEvade(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate);
    // The growth of one attribute of increment `inc` at the next star; 0 at the top star.
    static int getNextStarLevelIncValue(float inc, int level, int starLevel);

private:
    // Registers the reply handlers with the game connection.
    GeneralProxy2();

    void addActivatedGeneral(const pb::CharacterGeneralDef2& general, bool byDrawCard);
    // Moves aide A to position P of owner O (A emptied first: an aide has no aides).
    void assignAide(const std::string& ownerId, const std::string& aideId, int pos);

    bool isFirstGeneralList = true;
    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
