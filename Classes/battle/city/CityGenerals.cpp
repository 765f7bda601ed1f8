// A general stationed in a city: its head and name on the city, its innate
// abilities' states on the city, and 1.8 s after entering the city's change
// into the general's kind (tower, storehouse or windmill), all undone when
// it leaves.
#include "battle/BattleDataManager.h"
#include "battle/BattlePresentation.h"
#include "battle/BattleScriptHooks.h"
#include "battle/BattleStarConditions.h"
#include "battle/BattleTemplates.h"
#include "battle/city/City.h"
#include "battle/city/CityRules.h"
#include "battle/city/CityView.h"
#include "battle/include/BattleKinds.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattleGeneral.h"
#include "battle/player/BattlePlayer.h"
#include "pb/general.pb.h"
#include "pb/innate_ability.pb.h"
#include "platform/VLCommon.h"

#include <string>

using namespace city_rules;

namespace {
// The float 1.8, as the timer is a float.
constexpr float kGeneralChangeDelay = 1.8f;
}  // namespace

// Seats the general in the city and sets up what must exist at once: ownership, head, name, states
// and sounds. The change of the city's kind is only scheduled here; delayGeneralEnterCity carries
// it out later. A null general, or a city whose row admits none, leaves everything untouched.
void CCity::generalEnter(CBattleGeneral* general, bool quiet)
{
    if (general == nullptr || !info->iscanentergeneral()) {
        return;
    }
    // The new general is retained before the old one is released, so the same general entering
    // twice cannot drop to zero references in between.
    general->retain();
    if (warGeneral != nullptr) {
        warGeneral->release();
    }
    warGeneral = general;
    CBattlePlayer* owner = getOwner();
    const bool own = owner != nullptr && owner->isSelf();
    if (own) {
        CBattleStarConditions* stars = CBattleStarConditions::sharedStarConditions();
        stars->addGeneralEnter(general->getGeneralType());
        stars->updateBattleStar();
    }
    general->onEnterCity(this);
    const std::string& resource = general->getInfo().resource();
    // Boss cities use the "ico.png" head and the others "ico2.png": a resource named "abc" gives
    // "Common/abcico2.png" on an ordinary city.
    const std::string head = "Common/" + resource + (isBossType() ? "ico.png" : "ico2.png");
    view->setHead(head.c_str());
    if (!quiet) {
        vela::VLLog("generalEnter->>sethead->%s", head.c_str());
    }
    view->setCityName(general->getInfo().generalname().c_str());
    view->setTeam(owner == nullptr || own ? 0 : owner->getTeam());
    // The states go on before the enter trigger runs, so the trigger and the script hook after it
    // find them in place.
    installGeneralSkill();
    onSkillGeneralEnterCity();
    BattleScriptHooks::current().luaGeneralEnterCity(general, this);
    general->playEnterCitySound();
    view->showGeneralEnterAnim(("Common/" + resource + "avatar.png").c_str(), general->getIgnorePause());
    // Entering again within the delay starts the count anew, so the latest general gets the full
    // 1.8 s.
    generalChangePending = true;
    generalChangeTimer = 0;
}

void CCity::showOccupyWinIco()
{
    view->showWinnerIco();
}

// Undoes generalEnter in an order that matters: the trigger and the removal of states both need
// warGeneral still set, and recoverCity needs it already cleared. With no general in the city it
// does nothing.
void CCity::generalLeave()
{
    if (warGeneral == nullptr) {
        return;
    }
    CBattleGeneral* general = warGeneral;
    if (!isRemove()) {
        general->playLeaveCitySound();
    }
    // The leave trigger runs while the general's states are still on the city;
    // unInstallGeneralSkill takes them off next.
    onSkillGeneralLeaveCity();
    unInstallGeneralSkill();
    view->setHead(nullptr);
    general->onLevelCity();
    BattleScriptHooks::current().luaGeneralLeaveCity(general, this);
    // Cleared before the release, as that may destroy the general, and before recoverCity, whose
    // picture would otherwise use the departing general's style level in pictureLevel.
    warGeneral = nullptr;
    general->release();
    recoverCity();
}

// Lets go of the general without triggers, script hook, sounds or view changes, unlike
// generalLeave; the city's kind and states stay as they are.
void CCity::dropGeneral()
{
    if (warGeneral != nullptr) {
        // The general holds the city too: both let go.
        CBattleGeneral* general = warGeneral;
        warGeneral = nullptr;
        general->onLevelCity();
        general->release();
    }
}

// Counts the steps since the general entered and changes the city once. With steps of 0.5 s the
// timer reads 0.5, 1.0, 1.5 and 2.0, so the fourth call makes the change.
void CCity::delayGeneralEnterCity(double step)
{
    // generalLeave does not clear the pending flag, so it is the null test that stops the change
    // for a general who left early.
    if (warGeneral == nullptr || !generalChangePending) {
        return;
    }
    generalChangeTimer += static_cast<float>(step);
    if (generalChangeTimer < kGeneralChangeDelay) {
        return;
    }
    // Cleared before the template lookup: a general without a template leaves the city as it is,
    // and the lookup is not tried again.
    generalChangePending = false;
    generalChangeTimer = 0;
    if (const pb::GeneralTemplateDef2* generalTemplate = warGeneral->getTemplate()) {
        changeCity(generalTemplate->cityid());
    }
}

// Looks the id up in three separate tables, so one id may match several rows; all of them are then
// stored and the last picture set stands. An id found in none changes no kind but still plays the
// enter animation. Boss cities keep their own look and values.
void CCity::changeCity(int cityId)
{
    if (isBossType()) {
        return;
    }
    const CBattleDataManager* tables = CBattleDataManager::sharedBattleDataManager();
    if (const AttackGeneralCityDef* row = tables->getAttackGeneralCity(cityId)) {
        changeAttackCity(row);
    }
    if (const ConscribeGeneralCityDef* row = tables->getConscribeGeneralCity(cityId)) {
        changeConscribeCity(row);
    }
    const SynthesizeGeneralCityDef* synthesize = tables->getSynthesizeGeneralCity(cityId);
    if (synthesize != nullptr) {
        changeSynthesizeCity(synthesize);
    }
    view->playEnterPlayerAnim(synthesize != nullptr);
}

// The local player's picture comes from team 0, another holder's from its own team. In robot
// sports the others' cities keep the picture they have. The frame -1 means no number after the
// name.
void CCity::showGeneralCityPicture(const char* name)
{
    CBattlePlayer* owner = getOwner();
    if (owner != nullptr && owner->isSelf()) {
        setCityRes(name, true, -1);
    } else if (getMapLayer()->getBattleMode() != battle::kModeRobotSports) {
        setCityRes(name, false, -1);
    }
}

void CCity::changeAttackCity(const AttackGeneralCityDef* row)
{
    showGeneralCityPicture("tower");
    // From here on the tower code takes its interval, target rule, radius and bullet from this row
    // instead of the city's own.
    attackGeneral = row;
    view->setTowerFireRange(row->AttackRadius, false);
    // towerTarget only looks through the eye list, so the eye must reach as far as the fire does.
    setEyeRadius(row->AttackRadius);
    view->updateTorchRadius();
    view->setConscribeProgress(0);
    view->updateWinnerIco();
}

void CCity::changeConscribeCity(const ConscribeGeneralCityDef* row)
{
    showGeneralCityPicture("storehouse");
    // Stored before the maximum is worked out again; recoverCity likewise clears the rows before
    // its own call.
    conscribeGeneral = row;
    setCityMaxSoldiers();
    view->updateTorchRadius();
    view->setTowerFireRange(0, false);
    view->updateWinnerIco();
}

// Both setting and clearing the row go through here, so that CBattlePlayer hears of each change.
void CCity::setSynthesizeGeneralCityInfo(const SynthesizeGeneralCityDef* def)
{
    synthesizeGeneral = def;
    CBattlePlayer::noteSynthesizeChange();
}

void CCity::changeSynthesizeCity(const SynthesizeGeneralCityDef* row)
{
    showGeneralCityPicture("windmill1");
    CBattlePlayer* owner = getOwner();
    if (owner != nullptr && owner->isSelf()) {
        // The local player's first windmill picture stands in the map's style alone.
        view->replaceStaticCityResource(
            ("style" + std::to_string(getMapLayer()->getStyle()) + "/team0/windmill1").c_str());
    }
    setSynthesizeGeneralCityInfo(row);
    // Matches the "windmill1" picture shown above; recoverCity puts it back to 0.
    windmillFrame = 1;
    view->updateTorchRadius();
    view->setConscribeProgress(0);
    view->setTowerFireRange(0, false);
    BattlePresentation::current().updateEffectView();
    BattlePresentation::current().updateSoldierMoraleAnim(*this);
    view->updateWinnerIco();
}

// Returns the city to its plain kind for generalLeave and endMasterCity. It clears all three rows
// whichever was set, so it also serves a city whose general left before the change.
void CCity::recoverCity()
{
    CBattlePlayer* owner = getOwner();
    // Without an owner there is no team to choose a picture by, so the city's own resource is
    // shown.
    if (owner == nullptr) {
        view->replaceStaticCityResource(info->resource().c_str());
    } else {
        showGeneralCityPicture("base");
    }
    setEyeRadius(0);
    attackGeneral = nullptr;
    conscribeGeneral = nullptr;
    setSynthesizeGeneralCityInfo(nullptr);
    setCityMaxSoldiers();
    windmillFrame = 0;
    windmillTimer = 0;
    view->setTowerFireRange(0, false);
    view->updateTorchRadius();
    BattlePresentation::current().updateEffectView();
}

// Puts on the state of each innate ability of the general. Ids without a record, and abilities
// whose state id is 0 or less, are passed over. Boss cities take none.
void CCity::installGeneralSkill()
{
    if (warGeneral == nullptr || isBossType()) {
        return;
    }
    for (int id : warGeneral->getInfo().innateabilityids()) {
        const pb::InnateAbilityDef* ability = BattleTemplates::current().getInnateAbility(id);
        if (ability != nullptr && ability->skillstateid() > 0) {
            addSkillState(static_cast<unsigned int>(ability->skillstateid()), 0.0, nullptr);
        }
    }
}

// Reads the ids from warGeneral, so it must run before that field is cleared. It applies the same
// test to each ability as the install does.
void CCity::unInstallGeneralSkill()
{
    if (warGeneral == nullptr) {
        return;
    }
    removeSkill(static_cast<unsigned int>(warGeneral->getInfo().skillid()));
    for (int id : warGeneral->getInfo().innateabilityids()) {
        const pb::InnateAbilityDef* ability = BattleTemplates::current().getInnateAbility(id);
        if (ability != nullptr && ability->skillstateid() > 0) {
            removeSkillStateById(static_cast<unsigned int>(ability->skillstateid()), true);
        }
    }
}
