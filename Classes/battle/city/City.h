#pragma once

#include "battle/city/CityDataDef.h"
#include "battle/player/SkillState.h"
#include "pb/battle.pb.h"

#include <memory>
#include <string>
#include <vector>

class CBattleGeneral;
class CCity;
class CGameTick;
class CityView;
class CSoldier;
class CSoldierOptMsg;
class HarmNumeral;

// A send plan of the relayed battle mode: a fixed number of waves of a fixed
// size to one target, one wave per send interval.
struct AutoSendtroopParams {
    CCity* target = nullptr;  // not retained
    int waves = 0;
    int soldiers = 0;
    bool takeFromCity = true;
};

// One city of the battle map: an ordinary city, a tower, a pit trap, a boss
// or dynamic city, told apart by the type of its template row (CityConfig).
// It has an owner or none, a garrison that its owner's conscription raises
// to a maximum (a neutral one regrows slowly, a taken one is repaired
// first), and it carries out its owner's send-troops orders as waves of
// armies, one per send interval. All of it runs in its logic step, in logic
// time only; its view (CityView) is told, never asked.
//
// The city carries skills and skill states (CSkillStateOwner): their sums
// raise its values and maximum, their flags may forbid it to attack, be
// attacked, reinforce, be reinforced, send troops, conscript or fire, and
// its sends raise their send points.
//
//     CCity* city = CCity::create(map, 1, 101);
//     city->init(x, y);
//     map->addCity(city);
//     city->addToWorld();
//     city->playerEnter(player, 0);
class CCity : public CSkillStateOwner {
public:
    // Autoreleased; null when the template id has no row.
    static CCity* create(CMapLayer* map, unsigned int mapCityId, unsigned int cityTemplateId);
    ~CCity() override;

    // Places the city at the map data's (x, y), makes its view and its first
    // garrison, and dresses it as neutral. Always true: a view that cannot
    // draw the city leaves it working.
    bool init(double x, double y);
    void clear();

    void syncUpdate(double step) override;
    void handleMessage(CBaseMessage* message) override;
    void onAdded() override;
    void writeState(CStateWriter& writer) const override;

    unsigned int getMapCityId() const { return mapCityId; }
    const pb::CityDef* getInfo() const { return info; }
    int getType() const { return info->citytype(); }
    bool isBossType() const;
    bool isSkillCity() const;
    // Fires as a tower: an attack general city, or a tower type.
    bool isTowerCity() const;
    int getOwnerLevel() const;
    CityView& getView() const { return *view; }
    void playAttackAnim();
    // A script hides the holder's head picture.
    void hideHead();
    // Set by the city's owner change (to 0); nothing reads it back.
    void setSendtropsCount(int count) { sendtropsCount = count; }
    int getSendtropsCount() const { return sendtropsCount; }

    // Combat values: the owner's plus the city's own, raised by the owner's
    // synthesize cities.
    double getAttack() override;
    double getDefence() override;
    double getConscribe() override;
    double getWalkSpeed() override;
    double getCrit() override;
    double getAntiCrit() override;
    double getHit() override;
    double getEvade() override;
    double getAttackInterval() override { return 1.0; }
    double getCityAttack();
    double getCityDefence();
    double getCityConscribe();
    double getCityWalkSpeed();
    double getCityCrit();
    double getCityAntiCrit();
    double getCityHit();
    double getCityEvade();
    double getCritMultiples();
    double getCityCritMultiples() { return getSkillCritMultiples(); }

    // The garrison, never below 0 nor above kMaxSoldierCount (a NaN counts
    // as 0); `conscribed` marks a change by conscription, which the view is
    // told at most every 0.1 s.
    double getCurSoldiers() const { return curSoldiers; }
    void setCurSoldiers(double value, bool conscribed);
    // The maximum with skill bonuses (a boss city's has none).
    double getMaxSoldiers();
    void setMaxSoldiers(double value) { baseMaxSoldiers = value; }
    // The base maximum from the city's conscription value.
    void setCityMaxSoldiers();
    // A player's starting city: taken, with `soldiers` (0: a full garrison;
    // negative: the garrison stays).
    void playerEnter(CBattlePlayer* player, double soldiers);
    // The change of owner: the old owner's general and home city go, the
    // owners' city lists follow, a boss city taken gets its own skill back,
    // and the city's skills hear of it. The view follows: the holder's
    // picture, background, team and number (a city without owner loses its
    // head and name).
    void setCurCityOwner(CBattlePlayer* player);
    // The background behind the city by its new holder (none for pit traps).
    void onOwnerChangeCityBackAnim(const CBattlePlayer* player);
    // Shows or hides the garrison's number by the holder's side and the
    // battle mode: the local player's always shows, the others' hide but
    // in the robot mode (where a neutral one shows) and the story mode
    // (unless its script hides enemy numbers).
    void checkShowCityNum();
    // The picture of the holder: the row's resource without one (or for
    // another player's city in the robot mode), else its base (a new
    // tower's "tower2") in the map's style, level and team.
    void changeTeamCity();
    // The picture `name` (with `frame` appended unless -1) in the map's
    // style, the holder's level and the team: 0 for the local player's own
    // (`own`), else the holder's. "style2/level1/team3/windmill4"
    void setCityRes(const std::string& name, bool own, int frame);
    // The skill and state of the city's type (a boss city loses them when it
    // falls).
    void installOwnerSkill();
    // A boss city's attack skill fired: its attack plays and, unless its row
    // says not, the map shakes.
    void onTriggerSkill(CSkill* skill) override;
    void unInstallOwnerSkill();
    // The owner's innate abilities on its home city (never a boss city), and
    // their removal with the owner's skill.
    void installCharacterSkill();
    void unInstallCharacterSkill();

    // Defence. A unit's hit: the city's loss first, then its counter-hit on
    // the unit; a side that misses raises no trigger of either party. A
    // neutral city takes and deals fixed amounts. A garrison below one
    // soldier falls, after the city's skills heard the hit: the city is left
    // without an owner.
    void onBeSoldierAttack(CSoldier* unit, HarmNumeral* onCity, HarmNumeral* onUnit);
    void onBeAttack(CSoldier* unit, HarmNumeral* harm);
    // After the city's own hit: nothing hears it. After the unit's hit: the
    // city's skills hear it with the hit in hand, then a garrison below one
    // soldier falls.
    void onAfterToAttack(CSoldier*, HarmNumeral*) {}
    void onAfterBeAttack(CSoldier* unit, HarmNumeral* harm);
    void onSoldierDestroyCity(CSoldier* unit);
    void onLeaveCity();
    void setBossCityDestroyState();
    // A unit of the owner's team reinforces; any other enters an empty city
    // (a boss city only at 0) and takes it. A unit carrying a prop it picked
    // up does neither. Either way an award waiting here goes to the unit's
    // side.
    bool isCanEnter(CSoldier* unit) const;
    void soldierEnter(CSoldier* unit);
    // A mystery award placed here, shown with its goods until a unit with an
    // owner arrives.
    void addMysteryAward(int awardId, int gold, int money, int goodsTemplateId, int count);
    int getMysteryAwardId() const { return mysteryAwardId; }
    // The units hitting the city (retained), in order of arrival.
    unsigned int startAttack(CSoldier* unit);
    void stopAttack(CSoldier* unit);
    const std::vector<CSoldier*>& getAttackers() const { return attackers; }
    // The local player's units at another player's city (true), or other
    // players' units at an owned city (false).
    int encircleSoldierCount(bool ofSelf) const;

    // Tower fire: once per fire interval at the first unit in range that the
    // target rule allows, in eye-list order.
    bool isCanFire() const { return statesAllow(&CSkillState::getUnable_Fire); }
    // True while the interval runs (and always for an interval of 0).
    bool isTowerAttackInterval(double step);
    bool isTargetForce(CSoldier* unit) const;
    // The unit carries a state the tower's row makes it immune by.
    bool isTargetHasStateID(CSoldier* unit) const;
    void towerFire(CSoldier* unit);

    // Conscription and the timed states.
    bool isCanConscribe();
    void conscribeSoldiers2(double step);
    void updateNeutralCityState(double step);
    void fixCity();
    void updateFixCity(double step);
    bool isFixed() const { return fixed; }
    double getTorchRadius() const;

    // Orders.
    void handleSendtroopsMessage(CSoldierOptMsg* message);
    // 1 when an order may go to `target`, else the refusal's code.
    int isCanSendTroopsTo(CCity* target);
    bool luaIsCanOperate() const;
    bool isCanToAttack() const { return statesAllow(&CSkillState::getUnable_toattack); }
    bool isCanBeAttack() const { return !destroyed && statesAllow(&CSkillState::getUnable_Beattack); }
    bool isCanToReinforce() const { return statesAllow(&CSkillState::getUnable_Toreinforce); }
    bool isCanBeReinforce() const { return !destroyed && statesAllow(&CSkillState::getUnable_Bereinforce); }
    void autoSendtroops(double step);
    void autoSendtroops2(double step);
    void storySendtroops(CCity* target, int count, bool deduct);
    CCity* getSendTarget() const { return sendTarget; }

    void updateSynthesizeAnim(double step);
    int getWindmillFrame() const { return windmillFrame; }

    // The script's view of the city. A hidden city is one whose active flag
    // is clear; it steps only in the relayed battle mode.
    CBattlePlayer* luaGetOwner() const { return getOwner(); }
    // A home city first stops being one.
    void luaSetOwner(CBattlePlayer* player);
    void luaHideCity(bool playLeaving);
    void luaShowCity();
    bool luaIsHideCity() const { return !active; }
    bool luaIsCanEnterGeneral() const { return info->iscanentergeneral(); }
    bool luaIsDestroyed() const { return destroyed; }
    int luaGetCityType() const { return getType(); }
    unsigned int luaGetMapCityId() const { return mapCityId; }
    // The owner's own character is based here.
    bool isMasterCity() const { return masterCity; }
    // The side leaves the battle: its home city here stops being one; the
    // city keeps its owner.
    void playerExit(CBattlePlayer* player);
    // The owner's character moves in (true) or out: this becomes or stops
    // being its home city, with the character's head, name and team on it
    // while it is. A city without an owner is never a home city.
    void setMasterCity(bool master);
    // Set by the scripts: no general may be stationed here.
    bool isDisableGeneralEnter() const { return disableGeneralEnterFlag; }
    void setDisableGeneralEnter(bool disabled) { disableGeneralEnterFlag = disabled; }
    // The general stationed here (retained), or null.
    CBattleGeneral* luaGetWarGeneral() const { return warGeneral; }
    bool luaIsMasterCity() const { return masterCity; }
    void luaGeneralEnter(CBattleGeneral* general) { generalEnter(general, false); }
    void luaGeneralLeave() { generalLeave(); }
    // Its holding decides the battle: the view marks it.
    void showOccupyWinIco();
    double luaGetCityCurSoldiers() const { return curSoldiers; }
    void luaSetCityCurSoldiers(double value) { setCurSoldiers(value, false); }
    // The base maximum: skill bonuses still apply on top.
    double luaGetCityMaxSoldiers() const { return baseMaxSoldiers; }
    void luaSetCityMaxSoldiers(double value) { baseMaxSoldiers = value; }

    // Generals. The caller makes an earlier general leave first; the city
    // ignores a general when its row forbids them (whatever the disable
    // flag, which only the menu, the scripts and the automatic entry read).
    // `quiet` leaves the head picture out of the log.
    void generalEnter(CBattleGeneral* general, bool quiet);
    void generalLeave();
    // 1.8 s of logic time after the entry the city takes the general's kind.
    void delayGeneralEnterCity(double step);
    bool isGeneralChangePending() const { return generalChangePending; }
    // Turns the city into the general cities of that id in the three tables.
    void changeCity(int cityId);
    void changeAttackCity(const AttackGeneralCityDef* row);
    void changeConscribeCity(const ConscribeGeneralCityDef* row);
    void changeSynthesizeCity(const SynthesizeGeneralCityDef* row);
    // Undoes every general-city change.
    void recoverCity();
    void installGeneralSkill();
    void unInstallGeneralSkill();
    void disableGeneralEnter() { disableGeneralEnterFlag = true; }
    void enableGeneralEnter() { disableGeneralEnterFlag = false; }
    // Arrivals call it; the computer's generals enter by their side's orders.
    void generalAIEnter() {}

    const AttackGeneralCityDef* getAttackGeneralCityInfo() const { return attackGeneral; }
    const ConscribeGeneralCityDef* getConscribeGeneralCityInfo() const { return conscribeGeneral; }
    const SynthesizeGeneralCityDef* getSynthesizeGeneralCityInfo() const { return synthesizeGeneral; }
    // Set by a general's entry (its own code); null turns the city back.
    void setConscribeGeneralCityInfo(const ConscribeGeneralCityDef* def) { conscribeGeneral = def; }
    void setSynthesizeGeneralCityInfo(const SynthesizeGeneralCityDef* def);

private:
    CCity(CMapLayer* map, unsigned int mapCityId, const pb::CityDef* info);

    enum Attribute { kAttack, kDefence, kConscribe, kWalkSpeed, kCrit, kAntiCrit, kHit, kEvade };
    // The sums of the city's skill states for an attribute.
    double skillSum(Attribute attribute) const;
    double skillMaxSoldiers() const { return getSkillMaxSoldiers(); }
    double skillMaxSoldiersRate() const { return getSkillMaxSoldiersRate(); }
    double skillConscribeSpeedRate() const { return getSkillConscribeSpeedRate(); }
    bool statesAllowSendtroops() const { return statesAllow(&CSkillState::getUnable_Sendtroops); }
    bool statesAllowConscribe() const { return statesAllow(&CSkillState::getUnable_Constribe); }
    // The send points, with the units just sent in the temporary army.
    void triggerSendSkills(CCity* target);
    void syncTowerUpdate(double step);
    // The trap cycle of a pit trap, in place of the whole step.
    void syncSkillCityUpdate(double step);
    // The general-city picture by the owner: another player's city keeps its
    // own in the robot battle mode.
    void showGeneralCityPicture(const char* name);
    // Lets go of the general without undoing anything (the battle's end).
    void dropGeneral();
    // The level of the holder's pictures: the character's quality on a home
    // city, the stationed general's style level, else 1.
    int pictureLevel() const;
    // Stops being a home city: flag, head, the owner's entry, its skills.
    void endMasterCity(CBattlePlayer* owner);

    double cityAttribute(Attribute attribute) const;
    double unitAttribute(Attribute attribute) const;
    bool sameTeam(const CCity* other) const;
    bool sendWave(CCity* target, double soldiers, bool takeFromCity);
    void clearSendOrder();
    void showStyle(bool low);
    double sendRate(const CSoldierOptMsg& message) const;
    void releaseAttackers();
    // The star counters and achievement of a unit of `taker` taking the city
    // while it has no owner.
    void countCapture(CBattlePlayer* taker);
    void reinforceBy(CSoldier* unit);
    void captureBy(CSoldier* unit);
    void handOverMysteryAward(CSoldier* unit);
    // The states of the owner's innate abilities, in the record's order.
    std::vector<unsigned int> characterStates() const;
    void removeSkillOfId(int id);
    // The first unit of the eye list the city may fire at within `radius`.
    CSoldier* towerTarget(double radius);

    unsigned int mapCityId;
    const pb::CityDef* info;
    std::unique_ptr<CityView> view;
    double curSoldiers = 0;
    double baseMaxSoldiers;
    bool fixed = false;
    double fixElapsed = 0;
    double fixDuration = 0;
    double neutralTimer = 0;
    bool destroyed = false;
    bool active = true;
    bool masterCity = false;
    bool disableGeneralEnterFlag = false;
    CBattleGeneral* warGeneral = nullptr;
    bool generalChangePending = false;
    float generalChangeTimer = 0;
    int windmillFrame = 0;
    float windmillTimer = 0;
    int mysteryAwardId = 0;
    int sendtropsCount = 0;
    const AttackGeneralCityDef* attackGeneral = nullptr;
    const ConscribeGeneralCityDef* conscribeGeneral = nullptr;
    const SynthesizeGeneralCityDef* synthesizeGeneral = nullptr;
    // The pending order.
    CCity* sendTarget = nullptr;
    float sendTimer = 0;
    double sendRemaining = 0;
    bool armyCountMode = false;
    int wavesLeft = 0;
    int soldiersPerWave = 0;
    bool takeFromCity = true;
    std::vector<AutoSendtroopParams> sendPlans;
    // Lets conscription tell the view at most every 0.1 s.
    double towerTimer = 0;
    std::vector<CSoldier*> attackers;
    int pitState = 0;  // kPitArmed, kPitSprung or kPitCooling
    double pitTimer = 0;
    CBattlePlayer* lastOwner = nullptr;
    CGameTick* viewTick;
    double conscribeTimer = 0;
};
