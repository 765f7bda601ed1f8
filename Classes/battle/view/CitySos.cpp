/*
 * Compares the soldiers marching on a city with its garrison and tells the city's graphic what to
 * play. updateCitySosAnim fetches the local player once, has citySosOf classify each city that has
 * a graphic, and turns the result into one call on it. Nothing is remembered between calls, so
 * every result follows from the current map alone.
 */
#include "battle/view/CitySos.h"

#include "battle/BattleDataManager.h"
#include "battle/base/LinkedList.h"
#include "battle/city/City.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/Soldier.h"
#include "battle/view/BattleFigures.h"
#include "battle/view/CityGraphic.h"

namespace battle {
namespace {

// The soldiers of other teams' armies marching on the city, summed in
// single precision as the display has always counted them.
float threatTo(const CMapLayer& map, const CCity& city, const CBattlePlayer& self)
{
    float threat = 0;
    forEachContent<CSoldier>(map.getSoldiers(), [&](CSoldier* unit) {
        const CBattlePlayer* owner = unit->getOwner();
        const CArmy* army = unit->getArmy();
        if (army != nullptr && owner != nullptr && owner != &self && owner->getTeam() != self.getTeam() &&
            army->getToCity() == &city) {
            // Each sum is rounded back to float, so large totals lose small additions: 16777216
            // plus 1 stays 16777216.
            threat = static_cast<float>(static_cast<double>(threat) + unit->getCurSoldiers());
        }
    });
    return threat;
}

}  // namespace

CitySos citySosOf(const CMapLayer& map, const CCity& city, const CBattlePlayer* self)
{
    const CBattlePlayer* owner = city.getOwner();
    if (owner == nullptr) {
        return CitySos::kNone;
    }
    // With no local player every owned city ends here, which also ensures that self is not null
    // where it is dereferenced below.
    if (owner != self) {
        return CitySos::kOtherGarrison;
    }
    // Only a strictly larger threat counts: 50 against a garrison of 50 is still kOwnGarrison, 51
    // is not.
    if (static_cast<double>(threatTo(map, city, *self)) > city.getCurSoldiers()) {
        return city.encircleSoldierCount(false) > 0 ? CitySos::kEncircled : CitySos::kCallForHelp;
    }
    return CitySos::kOwnGarrison;
}

void updateCitySosAnim(const CMapLayer& map)
{
    const CBattlePlayer* self = CBattleDataManager::sharedBattleDataManager()->getSelfBattlePlayer();
    for (const CCity* city : map.getCitys()) {
        CCityGraphic* graphic = BattleFigures::graphicOf(*city);
        if (graphic == nullptr) {
            continue;
        }
        // Cut to a whole number for display only: 12.9 shows as 12, while citySosOf compares the
        // uncut value.
        const int soldiers = static_cast<int>(city->getCurSoldiers());
        switch (citySosOf(map, *city, self)) {
        case CitySos::kCallForHelp:
            graphic->playCitySosAnim();
            break;
        case CitySos::kOwnGarrison:
            graphic->playCitySosPeopleAnim(soldiers, true);
            break;
        case CitySos::kOtherGarrison:
            graphic->playCitySosPeopleAnim(soldiers, false);
            break;
        case CitySos::kEncircled:
        case CitySos::kNone:
            graphic->stopCitySosAnim();
            break;
        }
    }
}

}  // namespace battle
