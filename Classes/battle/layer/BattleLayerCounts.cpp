// The battle root layer's part in the story script's display switches: the
// soldier counts over the cities and units on the map, the cities' heads and
// their shading.
#include "battle/base/LinkedList.h"
#include "battle/city/City.h"
#include "battle/layer/BattleLayer.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/soldier/Soldier.h"
#include "battle/soldier/SoldierView.h"
#include "battle/view/BattleFigures.h"
#include "battle/view/CityGraphic.h"

namespace {

// Null when there is no map yet, when the map has no city of that id or when the city has no
// figure; the switches below test for it, so a script call that comes too early or names an
// unknown city does nothing.
CCityGraphic* graphicOf(const CMapLayer* map, unsigned int mapCityId)
{
    const CCity* city = map != nullptr ? map->getCity(mapCityId) : nullptr;
    return city != nullptr ? BattleFigures::graphicOf(*city) : nullptr;
}

}  // namespace

void CBattleLayer::hideCityHead(unsigned int mapCityId)
{
    if (CCityGraphic* graphic = graphicOf(mapLayer, mapCityId)) {
        graphic->hideCityHead();
    }
}

void CBattleLayer::hideCityNum(unsigned int mapCityId)
{
    if (CCityGraphic* graphic = graphicOf(mapLayer, mapCityId)) {
        graphic->hideCityNum();
    }
}

void CBattleLayer::disableCityBloodNum(unsigned int mapCityId)
{
    if (CCityGraphic* graphic = graphicOf(mapLayer, mapCityId)) {
        graphic->setDisableBloodNum();
    }
}

void CBattleLayer::setCityShadow(unsigned int mapCityId, bool on)
{
    if (CCityGraphic* graphic = graphicOf(mapLayer, mapCityId)) {
        graphic->setShadow(on);
    }
}

// Reaches just the units on the map at the time of the call; one that joins later is not touched
// by it. The cities' counts go through hideCityNum instead.
void CBattleLayer::showSoldierNums(bool show, bool enemyOnly)
{
    if (mapLayer == nullptr) {
        return;
    }
    forEachContent<CSoldier>(mapLayer->getSoldiers(), [show, enemyOnly](CSoldier* unit) {
        SoldierView* view = unit->getView();
        // enemyOnly narrows hiding as well as showing: with show false and enemyOnly true, enemy
        // units lose their counts and the others stay as they were. The return skips this one
        // unit, not the rest of the list.
        if (view == nullptr || (enemyOnly && !CBattlePlayer::isEnemyOfSelf(unit->getOwner()))) {
            return;
        }
        if (show) {
            view->showSoldierNum();
        } else {
            view->hideSoldierNum();
        }
    });
}
