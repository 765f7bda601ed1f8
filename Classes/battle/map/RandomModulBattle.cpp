#include "battle/map/RandomModulBattle.h"

#include "battle/map/MapLayer.h"

// The remainder past the interval is dropped, not carried into the next one.
void RandomModulBattle::syncUpdate(float step)
{
    elapsed += step;
    if (elapsed >= interval) {
        map->onUpdateBattleGoods();
        elapsed = 0;
    }
}
