// Who holds a city and what follows from it: the change of owner, the home
// city where a side's own character sits, and what the view shows of the
// holder (picture, background, head, name, team and number).
#include "battle/BattleTemplates.h"
#include "battle/city/City.h"
#include "battle/city/CityView.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/BattleKinds.h"
#include "battle/include/CityConfig.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattleGeneral.h"
#include "battle/player/BattlePlayer.h"
#include "pb/general.pb.h"
#include "platform/VLCommon.h"

#include <string>

namespace {

constexpr int kPlayerGeneralTemplate = 1;

// The backgrounds behind a city by its holder (besides the holder's team).
constexpr int kBackgroundSelf = 0;
// An opposing holder's background is its team number itself, so these values share one range with
// the teams: a team numbered 7 would look neutral.
constexpr int kBackgroundNeutral = 7;
constexpr int kBackgroundBoss = 8;
constexpr int kBackgroundTeamMate = 9;

// Only sex 1 gives the boy's picture; every other value gives the girl's.
const char* avatarOf(const CBattlePlayer& player)
{
    return player.getSex() == 1 ? "Common/boy_avatar_ico.png" : "Common/girl_avatar_ico.png";
}

// The panels' team index: -1 no owner, 0 the local player.
int teamIndexOf(const CBattlePlayer* player)
{
    if (player == nullptr) {
        return -1;
    }
    return player->isSelf() ? 0 : player->getTeam();
}

}  // namespace

// Hands the city over in three stages: the old owner's ties are undone while it still holds the
// city, the owner is switched, then the view and the counts are rebuilt for the new one. A null
// player makes the city neutral.
void CCity::setCurCityOwner(CBattlePlayer* player)
{
    // Stands before the early return, so the name is hidden even when the owner does not change.
    if (info->ishidenameui()) {
        view->setCityNameVisible(false);
    }
    CBattlePlayer* old = getOwner();
    // Only a repeated real owner stops here; going from no owner to no owner runs the whole
    // refresh.
    if (old != nullptr && old == player) {
        return;
    }
    // All of this must come before setOwner: playerExit compares its player with getOwner(), and
    // the removal of character skills reads the owner's data. After the switch the home city would
    // not be ended.
    if (old != nullptr) {
        old->onLostCity(this);
        generalLeave();
        playerExit(old);
    }
    setOwner(player);
    conscribeTimer = 0;
    if (player != nullptr) {
        vela::VLLog("CCity::setCurCityOwner chaid=%s, %u", player->getCharId().c_str(), mapCityId);
        player->onOccupyCity(this);
        // A boss city that gains an owner counts as standing again and gets the skill and state of
        // its type.
        if (isBossType()) {
            destroyed = false;
            installOwnerSkill();
        }
        if (getMapLayer()->getSwitches().immediateSendtroops) {
            view->setHead(avatarOf(*player));
            view->setCityName(player->luaGetCharName());
        }
    } else {
        if (battle::BattleDebugFlag::getInstance()->m_bLogSync) {
            battle::BattleDebugFlag::SyncLog("String - set_owner_null : city(%u) last owner(%s)", mapCityId,
                                             old != nullptr ? old->getCharId().c_str() : "");
        }
        view->setCityName("");
        view->setHead(nullptr);
        view->showCityNum();
    }
    onOwnerPlayerChange();
    onOwnerChangeCityBackAnim(player);
    setSendtropsCount(0);
    setCityMaxSoldiers();
    view->setTorchLit(player != nullptr && player->isSelfTeam());
    view->checkDenseFog();
    // recoverCity may have drawn the city for the old owner above, so the picture is chosen again
    // for the new one.
    changeTeamCity();
    view->setTeam(teamIndexOf(player));
    // Comes last because it may hide the number that the neutral branch has just shown.
    checkShowCityNum();
}

void CCity::onOwnerChangeCityBackAnim(const CBattlePlayer* player)
{
    if (isSkillCity()) {
        return;
    }
    // The value left when no case below applies: a holder on the local player's side who is not
    // the local player. The order decides the rest, so a held boss city shows 8 whoever holds it,
    // and an opponent of team 3 shows 3.
    int background = kBackgroundTeamMate;
    if (player == nullptr) {
        background = kBackgroundNeutral;
    } else if (isBossType()) {
        background = kBackgroundBoss;
    } else if (player->isSelf()) {
        background = kBackgroundSelf;
    } else if (!player->isSelfTeam()) {
        background = player->getTeam();
    }
    view->playCityBackGroudAnim(background);
}

// The number is shown on the local player's cities and, in robot sports, on neutral ones. Outside
// story battles the rest are hidden. In a story battle the view is left as it was, except where
// the script's switch hides enemies.
void CCity::checkShowCityNum()
{
    const CBattlePlayer* owner = getOwner();
    const int mode = getMapLayer()->getBattleMode();
    if ((owner != nullptr && owner->isSelf()) || (owner == nullptr && mode == battle::kModeRobotSports)) {
        view->showCityNum();
    } else if (mode != battle::kModeStory) {
        view->hideCityNum();
    } else if (getMapLayer()->getSwitches().hideEnemySoldierNum && CBattlePlayer::isEnemyOfSelf(owner)) {
        // A story battle shows the others' numbers unless its script hides the enemies'.
        view->hideCityNum();
    }
}

// A home city takes its level from the owner's quality: up to 3 gives 1, 4 gives 2 and 5 gives 3.
// Otherwise the stationed general's style level counts, or 1 without a general.
int CCity::pictureLevel() const
{
    if (masterCity && getOwner() != nullptr) {
        const int quality = getOwner()->getCharacterQuality();
        return quality < 3 ? 1 : quality - 2;
    }
    return warGeneral != nullptr ? warGeneral->getStyleLevel() : 1;
}

// Builds the picture's path from style, level and team. In style 2 at level 1, an own "tower" with
// frame -1 gives "style2/level1/team0/tower"; with frame 3 the name would end in "tower3". An
// unowned city also uses team 0.
void CCity::setCityRes(const std::string& name, bool own, int frame)
{
    const std::string picture = frame == -1 ? name : name + std::to_string(frame);
    const int team = own || getOwner() == nullptr ? 0 : getOwner()->getTeam();
    const std::string path = "style" + std::to_string(getMapLayer()->getStyle()) + "/level" +
                             std::to_string(pictureLevel()) + "/team" + std::to_string(team) + "/" + picture;
    view->replaceStaticCityResource(path.c_str());
}

void CCity::changeTeamCity()
{
    const CBattlePlayer* owner = getOwner();
    const bool own = owner != nullptr && owner->isSelf();
    const bool tower = getType() == battle::kCityNewTower;
    // Neutral cities, and the others' cities in robot sports, keep the picture of their own row.
    if (owner == nullptr || (!own && getMapLayer()->getBattleMode() == battle::kModeRobotSports)) {
        view->replaceStaticCityResource(info->resource().c_str());
    } else {
        setCityRes(tower ? "tower2" : "base", own, -1);
    }
    // The range circle stays only for the tower type and for a city that a general has made a
    // tower.
    if (!tower && attackGeneral == nullptr) {
        view->setTowerFireRange(0, false);
    }
}

void CCity::hideHead()
{
    if (view) {
        view->setHead("");
    }
}

// The flag goes first and the character's skills last, so that an NPC's
// leave trigger sees a city that is no longer its home.
void CCity::endMasterCity(CBattlePlayer* owner)
{
    masterCity = false;
    view->setHead(nullptr);
    // The owner may already have its home elsewhere, so the link is cleared only if it still
    // points here.
    if (owner != nullptr && owner->getEnterCity() == this) {
        owner->setEnterCity(nullptr);
    }
    // Needs the owner still set, as it takes the skill and state ids from it.
    unInstallCharacterSkill();
    recoverCity();
}

// Ends the home only if this player holds the city now, so it must be called before the owner is
// switched.
void CCity::playerExit(CBattlePlayer* player)
{
    if (player != nullptr && getOwner() == player && masterCity) {
        setMasterCity(false);
    }
}

// Makes the city its owner's home or ends that. Without an owner a request to begin is treated as
// one to end.
void CCity::setMasterCity(bool master)
{
    CBattlePlayer* owner = getOwner();
    if (owner == nullptr || !master) {
        endMasterCity(owner);
        return;
    }
    // A repeated call stops here, so the character's states are not added twice.
    if (masterCity) {
        return;
    }
    const pb::BattlePlayerDef& character = owner->getInfo();
    if (!character.isnpc()) {
        view->setHead(avatarOf(*owner));
    } else if (!character.npcheadresource().empty()) {
        view->setHead(("Common/" + character.npcheadresource() + (isBossType() ? "ico.png" : "ico2.png")).c_str());
    } else {
        view->setHead(nullptr);
    }
    // Set before the steps below that depend on it: installCharacterSkill returns at once without
    // it, and the picture drawn by changeCity takes its level from the owner's quality only on a
    // home city.
    masterCity = true;
    view->setCityName(character.charname().c_str());
    view->setTeam(owner->isSelf() ? 0 : owner->getTeam());
    installCharacterSkill();
    owner->setEnterCity(this);
    // The home city takes the kind of the character's general: an NPC's own,
    // every player's the first.
    const int templateId = character.isnpc() ? character.npcgeneralid() : kPlayerGeneralTemplate;
    // The kind changes at once here, without the delay a stationed general has.
    if (const pb::GeneralTemplateDef2* general = BattleTemplates::current().getGeneralTemplate(templateId)) {
        changeCity(general->cityid());
    }
}
