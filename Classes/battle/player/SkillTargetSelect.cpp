/*
 * Turns one target group and a firing skill into two lists of units. A group with neither a
 * first-target mask nor a range type scans the whole map into the primary list. Otherwise the
 * first targets are gathered, used as the exclusion list of a search around the skill's owner that
 * fills the secondary list, and then copied to the primary list if the group includes them. Last,
 * random draws cut both lists together to the group's maximum. The order in which units enter the
 * lists matters, because the draws pick by index.
 */
#include "battle/player/SkillTargetSelect.h"

#include "battle/BattleDataManager.h"
#include "battle/base/LinkedList.h"
#include "battle/base/collision/CollisionUtils.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/Skill.h"
#include "battle/soldier/Soldier.h"
#include "cocoa/VLArray.h"

#include <cstdint>

namespace {

constexpr unsigned int kTrimCallId = 10;
constexpr const char* kNewHandlerCharId = "11014";

bool listed(vela::VLArray* list, vela::VLObject* unit)
{
    return list->containsObject(unit);
}

// A candidate of the second selection: not chosen yet, not a first target,
// of an accepted side.
bool isCandidate(vela::VLArray* out, vela::VLArray* first, CBaseGameUnit* unit, CBattlePlayer* side, int force)
{
    // The test against the output list is also what makes repeated calls of nearest return a new
    // unit each time.
    return !listed(out, unit) && !listed(first, unit) &&
           CSkillTargetSelect::isTargetForce(side, unit->getOwner(), static_cast<unsigned int>(force));
}

// Skill cities and hidden cities are never found around an owner.
bool isSkipped(const CCity* city)
{
    return city->isSkillCity() || city->luaIsHideCity();
}

// Lets the nearest template call isSkipped for either kind of unit; no soldier is skipped.
bool isSkipped(const CSoldier*)
{
    return false;
}

// The nearest candidate of `units`: strictly nearer replaces, and a best
// distance of exactly 0 counts as none chosen yet.
template <typename Unit, typename Range>
Unit* nearest(const Range& units, vela::VLArray* out, vela::VLArray* first, CSkillOwner* owner, CBattlePlayer* side,
              int force)
{
    Unit* best = nullptr;
    float bestDistance = 0;
    for (Unit* unit : units) {
        if (isSkipped(unit) || !isCandidate(out, first, unit, side, force)) {
            continue;
        }
        const float distance = static_cast<float>(owner->getPosition().dist(unit->getPosition()));
        // On equal distances the earlier unit stays: for 7, 4, 4 the first 4 wins. The result
        // therefore depends on the order of the units, which must be the same on every client.
        if (bestDistance == 0 || distance < bestDistance) {
            best = unit;
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<CSoldier*> soldiersOf(CMapLayer* map)
{
    // Copies the pointers into a vector so that nearest can loop over soldiers as it does over
    // cities. The vector holds no references, so it is for use within the current step.
    std::vector<CSoldier*> soldiers;
    forEachContent<CSoldier>(map->getSoldiers(), [&](CSoldier* soldier) { soldiers.push_back(soldier); });
    return soldiers;
}

CBattlePlayer* sideOf(CSkill* skill)
{
    // The owner unit's player takes precedence, even when it is null for a neutral unit; the
    // skill's own player counts only if there is no owner unit.
    return skill->getOwner() != nullptr ? skill->getOwner()->getOwner() : skill->getOwnerPlayer();
}

}  // namespace

CMapLayer* currentBattleMap()
{
    return CMapLayer::current();
}

void CSkillTargetSelect::selectTarget(SkillTarget* group, CSkill* skill, vela::VLArray* primary,
                                      vela::VLArray* secondary, CSkillOwner* source)
{
    // A skill needs an owner unit or an owner player; with neither there is no side to judge
    // targets by, and the lists are left as they were.
    if (group == nullptr || skill == nullptr || (skill->getOwner() == nullptr && skill->getOwnerPlayer() == nullptr)) {
        return;
    }
    // Here includeFirst has no effect, and the secondary list gains nothing.
    if (group->firstTargetMask == 0 && group->rangeType.empty()) {
        selectWholeMap(primary, group, skill);
    } else {
        vela::VLArray* first = vela::VLArray::create();
        // Gathered even if the group does not include them, since both searches below leave these
        // units out and find nothing when there are none. So a range type with a mask of 0 selects
        // no unit at all.
        selectFirstTarget(first, group, skill, source);
        if (group->rangeType == "range") {
            selectRangeTarget(secondary, group, skill, first);
        } else if (group->rangeType == "distance") {
            selectDistanceTarget(secondary, group, skill, first);
        }
        if (group->isIncludeFirst) {
            primary->addObjectsFromArray(first);
        }
    }
    // The default INT_MAX is in effect no limit, and a negative maximum becomes a huge unsigned
    // number with the same result. Zero empties both lists.
    const auto most = static_cast<unsigned int>(group->maxCount);
    while (primary->count() + secondary->count() > most) {
        // Primary entries are dropped before any secondary one: 3 primary and 4 secondary with a
        // maximum of 5 leave 1 and 4. The chosen list cannot be empty here, because the total is
        // above the maximum.
        vela::VLArray* list = primary->count() > 0 ? primary : secondary;
        const unsigned int count = list->count();
        const unsigned int index = CBattleDataManager::sharedBattleDataManager()->randomUint(kTrimCallId, count);
        // An index outside the list ends the cutting, and the lists keep what they still hold.
        if (index >= count) {
            return;
        }
        list->removeObjectAtIndex(index);
    }
}

void CSkillTargetSelect::selectWholeMap(vela::VLArray* primary, SkillTarget* group, CSkill* skill)
{
    // A skill held by a player rather than a unit has no map of its own, so the running battle's
    // map is used.
    CMapLayer* map = skill->getOwner() != nullptr ? skill->getOwner()->getMapLayer() : currentBattleMap();
    CBattlePlayer* side = sideOf(skill);
    if (map == nullptr || side == nullptr) {
        return;
    }
    const auto force = static_cast<unsigned int>(group->targetForce);
    // The kinds are bits, so 3 takes soldiers and then cities. Unlike the search around an owner,
    // this scan does not pass over skill cities or hidden cities.
    if (group->targetType & 1) {
        forEachContent<CSoldier>(map->getSoldiers(), [&](CSoldier* soldier) {
            if (isTargetForce(side, soldier->getOwner(), force)) {
                primary->addObject(soldier);
            }
        });
    }
    if (group->targetType & 2) {
        for (CCity* city : map->getCitys()) {
            if (isTargetForce(side, city->getOwner(), force)) {
                primary->addObject(city);
            }
        }
    }
}

bool CSkillTargetSelect::isTargetForce(CBattlePlayer* side, CBattlePlayer* other, unsigned int force)
{
    CMapLayer* map = currentBattleMap();
    // Under this switch, a unit whose player has another char id is refused before the force bits
    // are looked at. Neutral units are not affected.
    if (map != nullptr && map->getSwitches().newHandlerStory && other != nullptr &&
        other->getCharId() != kNewHandlerCharId) {
        return false;
    }
    if ((force & 1) && other == nullptr) {
        return true;
    }
    // Past this point both sides are needed: a null side can target neutral units and nothing
    // else.
    if (other == nullptr || side == nullptr) {
        return false;
    }
    // Sides are the same when their char ids match, whatever the team. Self is excluded from the
    // ally and enemy bits, so a force of 12 (4 + 8) hits allies and enemies but not the owner's
    // own units, while 6 (2 + 4) hits own and allied units.
    const bool same = side->getCharId() == other->getCharId();
    return ((force & 2) && same) || ((force & 4) && !same && side->getTeam() == other->getTeam()) ||
           ((force & 8) && !same && side->getTeam() != other->getTeam());
}

void CSkillTargetSelect::selectFirstTarget(vela::VLArray* out, SkillTarget* group, CSkill* skill, CSkillOwner* source)
{
    // The bits are tested one by one, so a mask of 3 adds the city and then the soldiers. This
    // fixed order sets the indexes the later draws refer to.
    if (group->firstTargetMask & 1) {
        selectCurCity(out, group, skill, source);
    }
    if (group->firstTargetMask & 2) {
        selectCurSoldier(out, group, skill, source);
    }
    if (group->firstTargetMask & 8) {
        selectTargetCity(out, group, skill, source);
    }
    if (group->firstTargetMask & 16) {
        selectTargetSoldier(out, group, skill, source);
    }
}

void CSkillTargetSelect::selectCurCity(vela::VLArray* out, SkillTarget*, CSkill* skill, CSkillOwner*)
{
    CSkillOwner* owner = skill->getOwner();
    // With no owner unit both casts give null and nothing is added.
    if (auto* city = dynamic_cast<CCity*>(owner)) {
        out->addObject(city);
    } else if (auto* soldier = dynamic_cast<CSoldier*>(owner)) {
        if (CCity* from = soldier->luaGetFromCity()) {
            out->addObject(from);
        }
    }
}

void CSkillTargetSelect::selectCurSoldier(vela::VLArray* out, SkillTarget*, CSkill* skill, CSkillOwner*)
{
    CSkillOwner* owner = skill->getOwner();
    if (auto* soldier = dynamic_cast<CSoldier*>(owner)) {
        out->addObject(soldier);
    }
    // Applies to any kind of owner: a city adds the units it has just sent out, though it is no
    // soldier itself.
    if (owner != nullptr) {
        out->addObjectsFromArray(owner->getTempArmy());
    }
}

void CSkillTargetSelect::selectTargetCity(vela::VLArray* out, SkillTarget*, CSkill* skill, CSkillOwner* source)
{
    if (auto* city = dynamic_cast<CCity*>(source)) {
        out->addObject(city);
    } else if (auto* soldier = dynamic_cast<CSoldier*>(source)) {
        CCity* from = soldier->luaGetFromCity();
        // When the skill's owner is a soldier, the source soldier's city is left out; a source
        // that is itself a city is still added above.
        if (from != nullptr && dynamic_cast<CSoldier*>(skill->getOwner()) == nullptr) {
            out->addObject(from);
        }
    }
}

void CSkillTargetSelect::selectTargetSoldier(vela::VLArray* out, SkillTarget*, CSkill*, CSkillOwner* source)
{
    if (auto* soldier = dynamic_cast<CSoldier*>(source)) {
        out->addObject(soldier);
    }
}

void CSkillTargetSelect::selectRangeTarget(vela::VLArray* out, SkillTarget* group, CSkill* skill, vela::VLArray* first)
{
    CSkillOwner* owner = skill->getOwner();
    CBattlePlayer* side = owner != nullptr ? owner->getOwner() : nullptr;
    CMapLayer* map = owner != nullptr ? owner->getMapLayer() : nullptr;
    // An owner without a player, or an empty first list, gives no targets. The first targets only
    // open the search and are left out of it; its centre is the owner, not them.
    if (side == nullptr || map == nullptr || first->count() == 0) {
        return;
    }
    const double x = owner->getXPos();
    const double y = owner->getYPos();
    // The parameter passes through an unsigned type, so a negative one becomes a very large
    // radius: -1 reads as 4294967295.
    const auto radius = static_cast<double>(static_cast<uint32_t>(group->rangeParam1));
    auto inRange = [&](CBaseGameUnit* unit) {
        // The cheaper list and side tests come before the collision test. The unit's own collision
        // radius is passed too, so the test is not on its centre point alone.
        return isCandidate(out, first, unit, side, group->targetForce) &&
               CollisionUtils::isEllipse2EllipseCollision(unit->getXPos(), unit->getYPos(), unit->getCollisionRadius(),
                                                          x, y, radius);
    };
    if (group->targetType & 1) {
        forEachContent<CSoldier>(map->getSoldiers(), [&](CSoldier* soldier) {
            if (inRange(soldier)) {
                out->addObject(soldier);
            }
        });
    }
    if (group->targetType & 2) {
        for (CCity* city : map->getCitys()) {
            if (!isSkipped(city) && inRange(city)) {
                out->addObject(city);
            }
        }
    }
    // Zero means no limit for this search. With 5 units found and a limit of 3, two are drawn out
    // here, before selectTarget applies the group's maximum to both lists.
    if (group->rangeParam2 != 0) {
        trim(out, static_cast<unsigned int>(group->rangeParam2));
    }
}

void CSkillTargetSelect::selectDistanceTarget(vela::VLArray* out, SkillTarget* group, CSkill* skill,
                                              vela::VLArray* first)
{
    CSkillOwner* owner = skill->getOwner();
    CBattlePlayer* side = owner != nullptr ? owner->getOwner() : nullptr;
    CMapLayer* map = owner != nullptr ? owner->getMapLayer() : nullptr;
    if (side == nullptr || map == nullptr || first->count() == 0) {
        return;
    }
    // In this mode the first parameter is a number of units per kind, not a radius: 2 with target
    // type 3 yields up to 2 soldiers and 2 cities.
    const auto passes = static_cast<unsigned int>(group->rangeParam1);
    if (group->targetType & 1) {
        const std::vector<CSoldier*> soldiers = soldiersOf(map);
        for (unsigned int pass = 0; pass < passes; ++pass) {
            // Each pass scans all soldiers again and takes the nearest one not yet in the output.
            // Once a pass finds none, later ones would not either, so the loop ends and a large
            // count costs no extra passes.
            CSoldier* best = nearest<CSoldier>(soldiers, out, first, owner, side, group->targetForce);
            if (best == nullptr) {
                break;
            }
            out->addObject(best);
        }
    }
    if (group->targetType & 2) {
        for (unsigned int pass = 0; pass < passes; ++pass) {
            CCity* best = nearest<CCity>(map->getCitys(), out, first, owner, side, group->targetForce);
            if (best == nullptr) {
                break;
            }
            out->addObject(best);
        }
    }
}

void CSkillTargetSelect::trim(vela::VLArray* list, unsigned int most)
{
    // One draw per removed entry, over the current size: cutting 5 entries to 3 draws with 5 and
    // then with 4. Changing the number of draws would put the random sequence out of step between
    // clients.
    while (list->count() > most) {
        const unsigned int count = list->count();
        const unsigned int index = CBattleDataManager::sharedBattleDataManager()->randomUint(kTrimCallId, count);
        if (index >= count) {
            return;
        }
        list->removeObjectAtIndex(index);
    }
}
