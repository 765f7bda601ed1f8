#pragma once

#include "seams/InstalledSeam.h"

#include <string>

namespace pb {
class AvatarInfo;
class msg_PlayerReportBattleResultReq;
class PD_GameAwardInfo;
}  // namespace pb

// What the battle root layer asks of the battle's controller, which starts
// the battle with the server, relays its orders and ends it (the battle's
// network code, a layer above): the battle's kind, the players whose
// loading timed out, the models' answers for the result report, and the
// result and the giving up. The controller installs itself; while nothing
// is installed a battle is no newbie battle, nobody timed out, and the
// result and the leaving go nowhere. Main thread only.
class BattleController : public InstalledSeam<BattleController> {
public:
    virtual ~BattleController() = default;

    // The first tutorial battle, which starts without the opening.
    virtual bool isNewbie() const { return false; }
    // A player whose loading timed out counts neither as alive nor as dead.
    virtual bool isLoadingTimeout(const std::string& /*charId*/) const { return false; }
    // The current PVE section is a corpse level: the own side plays without
    // the automatic play of the local settings.
    virtual bool isCorpseMode() const { return false; }
    // The current PVE chapter is a mystery scene: a time-over is won by team 1.
    virtual bool isMysteryMode() const { return false; }
    // The need level of the current PVE section (0 without one).
    virtual int pveNeedLevel() const { return 0; }
    // The boss soldiers of the current boss-rush map (0: as the map has them).
    virtual int bossRushBossSoldiers() const { return 0; }
    // What a boss-rush battle's boss city kept, sent with its result.
    virtual void setBossRushBossCitySoldier(unsigned int /*soldiers*/) {}
    virtual unsigned int getGeneralModeTemplateId() const { return 0; }
    // The arena rank of a character.
    virtual int playerRank(const std::string& /*charId*/) const { return 0; }
    // The owned general's id of a template, or empty when the player has none.
    virtual std::string ownedGeneralId(int /*templateId*/) const { return std::string(); }
    // The goods, gold and money of a mystery award a side collected; false
    // for an award the PVE model does not know.
    virtual bool mysteryAward(int /*awardId*/, pb::PD_GameAwardInfo& /*award*/) const { return false; }
    // The opposing player's gender (0 unknown) and avatar record (null
    // without one), for his portrait over a city.
    virtual int getEnemySex() const { return 0; }
    virtual const pb::AvatarInfo* getEnemyAvatarInfo() const { return nullptr; }

    virtual void sendBattleResult(const pb::msg_PlayerReportBattleResultReq& /*report*/) {}
    // The own player flees (the pause layer's flee), in every mode: the leave
    // request with the reason "flee", then the controller leaves the battle
    // at the cost of its mode.
    virtual void sendFlee() {}
    // The own player gives up a player match: the leave request with the
    // reason "give up", then the controller leaves the battle.
    virtual void giveUp() {}
};
